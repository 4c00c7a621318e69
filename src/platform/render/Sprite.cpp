// Sprites from shape descriptions: each shape is a signed distance field (negative inside, in
// world units) sampled at pixel centres, so edges get one pixel of anti-aliasing at any size
// and the outline is the band of the given width just inside the edge. Written by hand: no
// Debian package rasterises these few shapes into an RGBA buffer without a display.
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"

namespace sy {

// --- Sprite ---

std::shared_ptr<Sprite> Sprite::fromImage(std::string id, Image image, PixelMapping mapping) {
    auto s = std::make_shared<Sprite>();
    s->id = std::move(id);
    s->texture = Texture::create(std::move(image));
    if (!(mapping.pixelsPerUnit > 0) || !std::isfinite(mapping.pixelsPerUnit)) mapping.pixelsPerUnit = 100;
    s->mapping = mapping;
    return s;
}

namespace {

constexpr int kMaxPixels = 4096;  // per side of a rasterised sprite

enum class ShapeKind { Circle, Capsule, RoundedBox, Polygon };

struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 size{1, 1};
    Vec2 center{0, 0};
    float radius = 0;
    std::vector<Vec2> points;
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
};

// --- distance fields (world units, relative to the shape's centre) ---

float sdEllipse(Vec2 p, Vec2 half) {
    // Scaled circle: exact for circles, close enough near the edge of mild ellipses.
    const float r = std::min(half.x, half.y);
    const Vec2 q{p.x / half.x, p.y / half.y};
    return (std::sqrt(q.x * q.x + q.y * q.y) - 1.0f) * r;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = pa - ba * h;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

float sdCapsule(Vec2 p, Vec2 half) {
    if (half.x >= half.y) return sdSegment(p, {-(half.x - half.y), 0}, {half.x - half.y, 0}) - half.y;
    return sdSegment(p, {0, -(half.y - half.x)}, {0, half.y - half.x}) - half.x;
}

float sdRoundedBox(Vec2 p, Vec2 half, float r) {
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    const Vec2 q{std::abs(p.x) - half.x + r, std::abs(p.y) - half.y + r};
    const float ox = std::max(q.x, 0.0f), oy = std::max(q.y, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, sdSegment(p, v[j], v[i]));
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float distance(const Shape& s, Vec2 p) {
    p -= s.center;
    const Vec2 half = s.size * 0.5f;
    switch (s.kind) {
        case ShapeKind::Circle: return sdEllipse(p, half);
        case ShapeKind::Capsule: return sdCapsule(p, half);
        case ShapeKind::RoundedBox: return sdRoundedBox(p, half, s.radius);
        case ShapeKind::Polygon: return sdPolygon(p, s.points);
    }
    return 1e30f;
}

// Straight-alpha "over" of colour c with coverage alpha a onto pixel d.
void blendOver(std::uint8_t* d, Color c, float a) {
    if (a <= 0) return;
    const float da = d[3] / 255.0f;
    const float oa = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        return oa > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / oa : 0.0f;
    };
    const float r = mix(c.r, d[0]), g = mix(c.g, d[1]), b = mix(c.b, d[2]);
    d[0] = std::uint8_t(std::lround(std::clamp(r, 0.0f, 1.0f) * 255));
    d[1] = std::uint8_t(std::lround(std::clamp(g, 0.0f, 1.0f) * 255));
    d[2] = std::uint8_t(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
    d[3] = std::uint8_t(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
}

void rasterise(const Shape& s, Image& img, float ppu) {
    const float halfW = float(img.width) / ppu * 0.5f, halfH = float(img.height) / ppu * 0.5f;
    const bool outlined = s.outlineWidth > 0 && s.outline.a > 0;
    for (int j = 0; j < img.height; ++j) {
        const float y = halfH - (float(j) + 0.5f) / ppu;
        for (int i = 0; i < img.width; ++i) {
            const float x = (float(i) + 0.5f) / ppu - halfW;
            const float d = distance(s, {x, y});
            const float cover = std::clamp(0.5f - d * ppu, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color c = s.fill;
            if (outlined) {
                // 1 deep inside, 0 in the outline band, blended over one pixel at the border.
                const float inner = std::clamp(0.5f - (d + s.outlineWidth) * ppu, 0.0f, 1.0f);
                c = {s.outline.r + (s.fill.r - s.outline.r) * inner, s.outline.g + (s.fill.g - s.outline.g) * inner,
                     s.outline.b + (s.fill.b - s.outline.b) * inner, s.outline.a + (s.fill.a - s.outline.a) * inner};
            }
            blendOver(img.at(i, j), c, cover * c.a);
        }
    }
}

// --- JSON ---

struct Fault {
    std::string what;
};
[[noreturn]] void fault(const std::string& where, const std::string& what) { throw Fault{where + ": " + what}; }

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

Color color(const Json& j, const std::string& where) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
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
    fault(where, "expected a colour \"#rrggbb\" or [r, g, b, a]");
}

void checkKeys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) fault(where + "/" + it.key(), "unknown key");
    }
}

Shape readShape(const Json& j, const std::string& where, Vec2 defaultSize) {
    if (!j.is_object()) fault(where, "expected a shape object");
    checkKeys(j, where, {"shape", "size", "center", "radius", "points", "fill", "outline", "pivot", "pixelsPerUnit", "shapes"});
    Shape s;
    if (!j.contains("shape")) fault(where, "missing \"shape\" (circle, capsule, roundedBox or polygon)");
    const Json& kind = j["shape"];
    const std::string k = kind.is_string() ? kind.get<std::string>() : "";
    if (k == "circle") s.kind = ShapeKind::Circle;
    else if (k == "capsule") s.kind = ShapeKind::Capsule;
    else if (k == "roundedBox") s.kind = ShapeKind::RoundedBox;
    else if (k == "polygon") s.kind = ShapeKind::Polygon;
    else fault(where + "/shape", "must be circle, capsule, roundedBox or polygon");
    s.size = j.contains("size") ? vec2(j["size"], where + "/size", 1e-3f, 1000) : defaultSize;
    if (j.contains("center")) s.center = vec2(j["center"], where + "/center", -1000, 1000);
    if (j.contains("radius")) s.radius = number(j["radius"], where + "/radius", 0, 1000);
    if (j.contains("fill")) s.fill = color(j["fill"], where + "/fill");
    if (j.contains("outline")) {
        const Json& o = j["outline"];
        const std::string w = where + "/outline";
        if (!o.is_object()) fault(w, "expected {\"color\": ..., \"width\": ...}");
        checkKeys(o, w, {"color", "width"});
        s.outline = o.contains("color") ? color(o["color"], w + "/color") : Color{0.106f, 0.106f, 0.122f, 1};
        s.outlineWidth = o.contains("width") ? number(o["width"], w + "/width", 0, 1000) : 0.06f;
    }
    if (s.kind == ShapeKind::Polygon) {
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            fault(where + "/points", "a polygon needs at least 3 points [[x, y], ...]");
        for (size_t i = 0; i < j["points"].size(); ++i)
            s.points.push_back(vec2(j["points"][i], where + "/points/" + std::to_string(i), -1000, 1000));
    }
    return s;
}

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
        if (name.find("..") != std::string::npos) fault(where + ": /image", "must stay inside the sprites folder");
        Image img;
        std::string error;
        if (!loadPicture(source.parent_path() / name, img, error)) fault(where + ": /image", error);
        return Sprite::fromImage(id, std::move(img), mapping);
    }

    std::vector<Shape> shapes;
    Vec2 size;
    if (j.contains("shapes")) {
        checkKeys(j, where + ": ", {"shapes", "size", "pivot", "pixelsPerUnit"});
        if (!j.contains("size")) fault(where + ": /size", "a sprite of several shapes needs the picture's size");
        size = vec2(j["size"], where + ": /size", 1e-3f, 1000);
        const Json& list = j["shapes"];
        if (!list.is_array() || list.empty()) fault(where + ": /shapes", "expected a non-empty list of shapes");
        for (size_t i = 0; i < list.size(); ++i) shapes.push_back(readShape(list[i], where + ": /shapes/" + std::to_string(i), size));
    } else {
        shapes.push_back(readShape(j, where + ": ", {1, 1}));
        size = shapes[0].size;
    }
    const int w = int(std::lround(size.x * mapping.pixelsPerUnit)), h = int(std::lround(size.y * mapping.pixelsPerUnit));
    if (w > kMaxPixels || h > kMaxPixels)
        fault(where + ": /size", "the picture would be larger than " + std::to_string(kMaxPixels) + " pixels a side");
    Image img(std::max(w, 1), std::max(h, 1));
    for (const Shape& s : shapes) rasterise(s, img, mapping.pixelsPerUnit);
    return Sprite::fromImage(id, std::move(img), mapping);
}

bool validId(const std::string& id) {
    return !id.empty() && id.find("..") == std::string::npos && id.front() != '/' && id.find('\\') == std::string::npos;
}

}  // namespace

std::shared_ptr<Sprite> spriteFromJson(const std::string& id, const std::string& jsonText,
                                       const std::filesystem::path& source, std::string& error) {
    try {
        return build(id, parseJsonText(jsonText, source.string()), source);
    } catch (const Fault& f) {
        error = f.what;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

void registerSpriteAssets(Assets& assets) {
    assets.registerKind(Sprite::assetKind, [](Assets& a, const std::string& id, std::string& error) -> std::shared_ptr<const void> {
        if (!validId(id)) {
            error = "sprite '" + id + "': not a valid sprite id";
            return nullptr;
        }
        const auto json = a.pathOf("sprites/" + id + ".json");
        const auto png = a.pathOf("sprites/" + id + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(json, ec)) {
            try {
                return build(id, readJsonFile(json), json);
            } catch (const Fault& f) {
                error = f.what;
            } catch (const std::exception& e) {
                error = e.what();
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
