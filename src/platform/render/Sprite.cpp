// Sprites from shape descriptions: the JSON is read and checked here, the shapes are drawn by
// SpriteRaster.cpp (signed distance fields sampled at pixel centres).
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Json.h"
#include "platform/core/TextEscape.h"
#include "platform/render/SpriteRaster.h"

namespace sy {

// --- Sprite ---

std::shared_ptr<Sprite> Sprite::fromImage(std::string id, Image image, PixelMapping mapping) {
    auto s = std::make_shared<Sprite>();
    s->id = std::move(id);
    s->texture = Texture::create(std::move(image));
    // The negated test also catches NaN, which compares false with everything. A bad scale is
    // replaced rather than reported, so the divisions in Sprite::size() get a positive, finite
    // number.
    if (!(mapping.pixelsPerUnit > 0) || !std::isfinite(mapping.pixelsPerUnit)) mapping.pixelsPerUnit = 100;
    s->mapping = mapping;
    return s;
}

namespace {

constexpr int kMaxPixels = 4096;  // per side of a rasterised sprite
constexpr std::size_t kMaxShapes = 1000;
constexpr std::size_t kMaxPolygonPoints = 10000;
// Drawing a shape costs about its picture's pixels plus a scan of its points on each row; a
// sprite may cost this much in all (the largest shipped one costs a thirtieth of it).
constexpr double kMaxRasterWork = double(1 << 28);

// --- JSON ---

struct Fault {
    // Thrown by the checks below and turned into the `error` text by spriteFromJson and the asset
    // loader. It does not derive from std::exception, so each of them needs a catch clause for it.
    std::string what;
};
// Keys and names from the file are escaped, so a NUL or a newline cannot cut the message.
[[noreturn]] void fault(const std::string& where, const std::string& what) { throw Fault{escapeForMessage(where + ": " + what)}; }

// Both bounds are allowed. The range is tested on the double, before narrowing, so a huge value is
// reported instead of overflowing the float.
float number(const Json& j, const std::string& where, float lo, float hi) {
    if (!j.is_number()) fault(where, "expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        fault(where, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return float(v);
}

Vec2 vec2(const Json& j, const std::string& where, float lo, float hi) {
    if (!j.is_array() || j.size() != 2) fault(where, "expected [x, y]");
    return {number(j[0], where + "/0", lo, hi), number(j[1], where + "/1", lo, hi)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Text colours are hexadecimal bytes, while array colours are fractions from 0 to 1. A string that
// starts well but has a bad digit or the wrong length ends in the same fault.
Color color(const Json& j, const std::string& where) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and is overwritten only by the fourth pair of a nine-character
            // string.
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // k counts digits after the '#', so k = 2 reads s[3] and s[4] into ch[1]. For
            // "#ff8000" that pair is 80, which gives 128 / 255, about 0.502. Both accepted lengths
            // are odd, so s[k + 2] stays in range.
            for (size_t k = 0; k + 1 < s.size(); k += 2) {
                const int hi = hexDigit(s[k + 1]), lo = hexDigit(s[k + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else ch[k / 2] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {ch[0], ch[1], ch[2], ch[3]};
        }
        fault(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        Color c;
        c.r = number(j[0], where + "/0", 0, 1), c.g = number(j[1], where + "/1", 0, 1);
        c.b = number(j[2], where + "/2", 0, 1);
        if (j.size() == 4) c.a = number(j[3], where + "/3", 0, 1);
        return c;
    }
    // fault never returns, so this path needs no return value.
    fault(where, "expected a colour \"#rrggbb\" or [r, g, b, a]");
}

// Rejects misspelt keys that would otherwise be silently ignored. Callers make sure first that j
// is an object, since only objects have keys.
void checkKeys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) fault(where + "/" + it.key(), "unknown key");
    }
}

SpriteShape readShape(const Json& j, const std::string& where, Vec2 defaultSize) {
    if (!j.is_object()) fault(where, "expected a shape object");
    // A file with a single shape passes its top-level object here, so "pivot" and "pixelsPerUnit"
    // must be accepted even though build has already read them.
    checkKeys(j, where, {"shape", "size", "center", "radius", "points", "fill", "outline", "pivot", "pixelsPerUnit", "shapes"});
    SpriteShape s;
    if (!j.contains("shape")) fault(where, "missing \"shape\" (circle, capsule, roundedBox or polygon)");
    const Json& kind = j["shape"];
    const std::string k = kind.is_string() ? kind.get<std::string>() : "";
    if (k == "circle") s.kind = SpriteShapeKind::Circle;
    else if (k == "capsule") s.kind = SpriteShapeKind::Capsule;
    else if (k == "roundedBox") s.kind = SpriteShapeKind::RoundedBox;
    else if (k == "polygon") s.kind = SpriteShapeKind::Polygon;
    else fault(where + "/shape", "must be circle, capsule, roundedBox or polygon");
    s.size = j.contains("size") ? vec2(j["size"], where + "/size", 1e-3f, 1000) : defaultSize;
    if (j.contains("center")) s.center = vec2(j["center"], where + "/center", -1000, 1000);
    // May exceed the box: the rasteriser clamps it to half the shorter side. Only a roundedBox is
    // drawn differently by it.
    if (j.contains("radius")) s.radius = number(j["radius"], where + "/radius", 0, 1000);
    if (j.contains("fill")) s.fill = color(j["fill"], where + "/fill");
    // An empty outline object still asks for an outline, with the defaults below: #1b1b1f, 0.06
    // units wide, which is 6 pixels at 100 pixels per unit. The band lies inside the shape's edge,
    // and a width of 0 turns it off.
    if (j.contains("outline")) {
        const Json& o = j["outline"];
        const std::string w = where + "/outline";
        if (!o.is_object()) fault(w, "expected {\"color\": ..., \"width\": ...}");
        checkKeys(o, w, {"color", "width"});
        s.outline = o.contains("color") ? color(o["color"], w + "/color") : Color{0.106f, 0.106f, 0.122f, 1};
        s.outlineWidth = o.contains("width") ? number(o["width"], w + "/width", 0, 1000) : 0.06f;
    }
    if (s.kind == SpriteShapeKind::Polygon) {
        // `contains` comes first so that a missing key is never indexed.
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            fault(where + "/points", "a polygon needs at least 3 points [[x, y], ...]");
        if (j["points"].size() > kMaxPolygonPoints)
            fault(where + "/points", "a polygon has at most " + std::to_string(kMaxPolygonPoints) + " points");
        // Points are not scaled by `size`. For a lone polygon `size` only sets the picture, so
        // with size [1, 1] and no centre offset, whatever lies beyond 0.5 units from the middle is
        // cut off.
        for (size_t i = 0; i < j["points"].size(); ++i)
            s.points.push_back(vec2(j["points"][i], where + "/points/" + std::to_string(i), -1000, 1000));
    }
    return s;
}

// Handles three forms of file: "image", "shapes", or one shape at the top level. The key checks
// refuse mixtures of them. Failures leave as exceptions, so callers must catch; a normal return is
// never null.
std::shared_ptr<Sprite> build(const std::string& id, const Json& j, const std::filesystem::path& source) {
    const std::string where = source.string();
    if (!j.is_object()) fault(where, "expected a sprite object");
    PixelMapping mapping;
    if (j.contains("pivot")) mapping.pivot = vec2(j["pivot"], where + ": /pivot", -10, 10);
    if (j.contains("pixelsPerUnit")) mapping.pixelsPerUnit = number(j["pixelsPerUnit"], where + ": /pixelsPerUnit", 1, 2000);

    if (j.contains("image")) {
        checkKeys(j, where + ": ", {"image", "pivot", "pixelsPerUnit"});
        if (!j["image"].is_string()) fault(where + ": /image", "expected a file name");
        const std::string name = j["image"].get<std::string>();
        // The name is joined to the description's folder below, where an absolute path would
        // replace that folder and ".." could climb out of it. The ".." test is purely textual, so
        // "a..b.png" is refused as well. The empty test precedes front(), which needs a character.
        if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' || name.find('\0') != std::string::npos)
            fault(where + ": /image", "must name a file inside the sprites folder");
        Image img;
        std::string error;
        if (!loadPicture(source.parent_path() / name, img, error)) fault(where + ": /image", error);
        return Sprite::fromImage(id, std::move(img), mapping);
    }

    std::vector<SpriteShape> shapes;
    Vec2 size;
    if (j.contains("shapes")) {
        checkKeys(j, where + ": ", {"shapes", "size", "pivot", "pixelsPerUnit"});
        if (!j.contains("size")) fault(where + ": /size", "a sprite of several shapes needs the picture's size");
        // Also the default for each listed shape, so a shape without its own size fills the
        // picture.
        size = vec2(j["size"], where + ": /size", 1e-3f, 1000);
        const Json& list = j["shapes"];
        if (!list.is_array() || list.empty()) fault(where + ": /shapes", "expected a non-empty list of shapes");
        if (list.size() > kMaxShapes) fault(where + ": /shapes", "a sprite has at most " + std::to_string(kMaxShapes) + " shapes");
        for (size_t i = 0; i < list.size(); ++i) shapes.push_back(readShape(list[i], where + ": /shapes/" + std::to_string(i), size));
    } else {
        shapes.push_back(readShape(j, where + ": ", {1, 1}));
        size = shapes[0].size;
    }
    // The earlier limits keep each product near 1000 * 2000 = 2,000,000 at most, which fits an
    // int. A tiny size can round to 0 pixels, hence the minimum of 1 when the image is made.
    const int w = int(std::lround(size.x * mapping.pixelsPerUnit)), h = int(std::lround(size.y * mapping.pixelsPerUnit));
    if (w > kMaxPixels || h > kMaxPixels)
        fault(where + ": /size", "the picture would be larger than " + std::to_string(kMaxPixels) + " pixels a side");
    // Summed in double because the total can pass the range of int. At 4096 x 4096 a circle costs
    // 16,777,216, so sixteen reach the limit exactly and pass, while a seventeenth fails. Polygons
    // of 10,000 points cost 57,737,216 each there, so only four fit. This runs before the image is
    // allocated.
    double work = 0;
    for (const SpriteShape& s : shapes) work += (double(w) + double(s.points.size())) * double(h);
    if (work > kMaxRasterWork)
        fault(where + ": /shapes", "drawing the shapes at this size would take too long (" + std::to_string(shapes.size()) +
                                       " shapes over " + std::to_string(w) + " x " + std::to_string(h) + " pixels)");
    Image img(std::max(w, 1), std::max(h, 1));
    for (const SpriteShape& s : shapes) rasteriseShape(s, img, mapping.pixelsPerUnit);
    return Sprite::fromImage(id, std::move(img), mapping);
}

// The id becomes part of a file path, so it must not be absolute or climb upwards. Inner slashes
// are allowed and select subfolders.
bool validId(const std::string& id) {
    return !id.empty() && id.find("..") == std::string::npos && id.front() != '/' && id.find('\\') == std::string::npos &&
           escapeForMessage(id) == id;  // no NUL, which would cut the file name short, nor other control bytes
}

}  // namespace

std::shared_ptr<Sprite> spriteFromJson(const std::string& id, const std::string& jsonText,
                                       const std::filesystem::path& source, std::string& error) {
    try {
        return build(id, parseJsonText(jsonText, source.string()), source);
    } catch (const Fault& f) {
        // Already escaped when thrown, so it is copied as it is. Only the last handler has to add
        // the source name.
        error = f.what;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = escapeForMessage(source.string()) + ": " + e.what();
    }
    return nullptr;
}

void registerSpriteAssets(Assets& assets) {
    assets.registerKind(Sprite::assetKind, [](Assets& a, const std::string& id, std::string& error) -> std::shared_ptr<const void> {
        if (!validId(id)) {
            error = "sprite '" + escapeForMessage(id) + "': not a valid sprite id";
            return nullptr;
        }
        const auto json = a.pathOf("sprites/" + id + ".json");
        const auto png = a.pathOf("sprites/" + id + ".png");
        // With an error code, is_regular_file returns false instead of throwing when a path is
        // missing or cannot be examined, and the search moves on.
        std::error_code ec;
        // The description takes precedence over a PNG of the same id. Once it exists, a failure in
        // it is final: the PNG is not tried, so a broken description cannot be hidden by a
        // picture.
        if (std::filesystem::is_regular_file(json, ec)) {
            try {
                return build(id, readJsonFile(json), json);
            } catch (const Fault& f) {
                error = f.what;
            } catch (const LoadError& e) {
                error = e.what();
            } catch (const std::exception& e) {
                error = escapeForMessage(json.string()) + ": " + e.what();
            }
            return nullptr;
        }
        if (std::filesystem::is_regular_file(png, ec)) {
            Image img;
            if (!loadPicture(png, img, error)) return nullptr;
            return Sprite::fromImage(id, std::move(img));
        }
        error = "sprite '" + id + "': neither " + json.string() + " nor " + png.string() + " exists";
        return nullptr;
    });
}

}  // namespace sy
