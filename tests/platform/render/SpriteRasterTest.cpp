// The fast sprite rasteriser must draw exactly what the per-pixel definition draws.
//
// Two guards:
//  - fixtures/sprite_checksums.json holds a checksum of every shipped sprite and of a few hundred
//    generated layered pictures, made with the per-pixel rasteriser before the fast path existed.
//    A shipped sprite whose file has changed since is left out (its bytes no longer say anything
//    about the rasteriser) and listed in the test's output.
//    To remake the table after a deliberate change of the drawing rule, run from the repository
//      STICKYARD_WRITE_SPRITE_CHECKSUMS=tests/fixtures/sprite_checksums.json
//      build/<dir>/tests/render_tests --gtest_filter='SpriteChecksums.*'
//    (the variable set for the test program).
//  - 1,500 more generated pictures compared byte for byte between the fast path and the
//    per-pixel definition, tuned to the places a shortcut could go wrong: edges on pixel centres,
//    outlines wider than the shape, shapes hanging off the picture or far away from it,
//    translucent layers, concave and self-crossing polygons, repeated corners, huge coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRaster.h"

using namespace sy;

namespace {

const std::filesystem::path kTable = std::filesystem::path(STICKYARD_TEST_FIXTURES) / "sprite_checksums.json";
constexpr int kTableCases = 400;  // generated pictures in the table
constexpr int kFuzzCases = 1500;  // generated pictures compared between both rasterisers

// --- checksums ---

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint8_t b) { h = (h ^ b) * 1099511628211ull; }
    void add(const std::string& s) {
        for (char c : s) add(std::uint8_t(c));
    }
    void add32(std::uint32_t v) {
        for (int k = 0; k < 4; ++k) add(std::uint8_t(v >> (8 * k)));
    }
    std::string hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

std::string checksum(const Image& img) {
    Fnv f;
    f.add32(std::uint32_t(img.width));
    f.add32(std::uint32_t(img.height));
    for (std::uint8_t b : img.pixels) f.add(b);
    return f.hex();
}

// --- generated pictures ---

// A small generator of our own, so the pictures are the same with every standard library.
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint32_t next() {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        return std::uint32_t(s >> 32);
    }
    float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int pick(int n) { return int(next() % std::uint32_t(n)); }
    bool chance(int oneIn) { return pick(oneIn) == 0; }
};

struct Picture {
    int width = 1, height = 1;
    float ppu = 100;
    std::vector<SpriteShape> shapes;
};

// Onto the grid of pixel centres (or pixel edges), so that edges and corners fall exactly on
// the points where the distance is sampled.
float snap(float v, float ppu, float offset) { return (std::round(v * ppu - offset) + offset) / ppu; }

Color randomColor(Rng& rng) {
    Color c{rng.unit(), rng.unit(), rng.unit(), 1};
    const int a = rng.pick(6);
    if (a == 0) c.a = rng.unit();
    else if (a == 1) c.a = 0;
    return c;
}

SpriteShape randomShape(Rng& rng, const Picture& pic) {
    const float ppu = pic.ppu, halfW = float(pic.width) / ppu * 0.5f, halfH = float(pic.height) / ppu * 0.5f;
    const float extent = std::max(halfW, halfH);
    SpriteShape s;
    s.kind = SpriteShapeKind(rng.pick(4));
    const int scale = rng.pick(10);
    if (scale == 0) s.size = {rng.range(0.2f, 3.0f) / ppu, rng.range(0.2f, 3.0f) / ppu};  // smaller than a few pixels
    else s.size = {rng.range(0.05f, 2.4f) * halfW, rng.range(0.05f, 2.4f) * halfH};
    s.center = {rng.range(-1.1f, 1.1f) * halfW, rng.range(-1.1f, 1.1f) * halfH};
    if (rng.chance(24)) {
        // Huge and far away, its edge crossing the picture: coordinates in the hundreds of units.
        const float big = rng.range(200.0f, 900.0f);
        s.size = {big, big * rng.range(0.5f, 1.0f)};
        s.center = {(rng.chance(2) ? 1.0f : -1.0f) * (s.size.x * 0.5f + rng.range(-0.5f, 0.5f) * halfW), 0};
    }
    if (rng.chance(3)) {
        const float offset = rng.chance(2) ? 0.5f : 0.0f;
        s.size = {std::max(snap(s.size.x, ppu, 0) , 1 / ppu), std::max(snap(s.size.y, ppu, 0), 1 / ppu)};
        s.center = {snap(s.center.x, ppu, offset), snap(s.center.y, ppu, offset)};
    }
    const float shortHalf = std::min(s.size.x, s.size.y) * 0.5f;
    s.radius = rng.chance(4) ? 0 : rng.range(0, 1.3f) * shortHalf;
    if (s.kind == SpriteShapeKind::Polygon) {
        const int n = 3 + rng.pick(12);
        const int mode = rng.pick(4);
        const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
        for (int k = 0; k < n; ++k) {
            Vec2 p;
            if (mode == 0) {
                p = {rng.range(-hx, hx), rng.range(-hy, hy)};  // crossing itself, most likely
            } else {
                const float a = 6.2831853f * float(k) / float(n);
                const float r = mode == 1 ? 1.0f : (k % 2 ? rng.range(0.2f, 0.6f) : 1.0f);  // convex, or a star
                p = {std::cos(a) * hx * r, std::sin(a) * hy * r};
            }
            if (mode == 3) p = {snap(p.x, ppu, 0.5f), snap(p.y, ppu, 0.5f)};  // flat edges on pixel rows
            s.points.push_back(p);
            if (rng.chance(8)) s.points.push_back(p);  // a repeated corner: an edge of length 0
        }
        // Corners may also lie outside the picture.
        if (rng.chance(6)) s.points.push_back({rng.range(-2, 2) * extent, rng.range(-2, 2) * extent});
    }
    s.fill = randomColor(rng);
    if (!rng.chance(3)) {
        s.outline = randomColor(rng);
        const int w = rng.pick(5);
        if (w == 0) s.outlineWidth = 0;
        else if (w == 1) s.outlineWidth = rng.range(0.5f, 2.0f) * shortHalf;  // wider than the shape
        else s.outlineWidth = rng.range(0.1f, 9.0f) / ppu;
    }
    return s;
}

Picture randomPicture(std::uint64_t seed) {
    Rng rng(seed);
    Picture pic;
    const float ppus[] = {1, 3.7f, 23.3f, 48, 100, 100, 161.7f, 2000};
    pic.ppu = ppus[rng.pick(8)];
    const bool big = rng.chance(16);
    pic.width = big ? 200 + rng.pick(220) : 1 + rng.pick(96);
    pic.height = big ? 150 + rng.pick(150) : 1 + rng.pick(96);
    const int count = 1 + rng.pick(big ? 3 : 5);
    for (int k = 0; k < count; ++k) pic.shapes.push_back(randomShape(rng, pic));
    return pic;
}

using Rasterise = void (*)(const SpriteShape&, Image&, float);

Image draw(const Picture& pic, Rasterise rasterise) {
    Image img(pic.width, pic.height);
    for (const SpriteShape& s : pic.shapes) rasterise(s, img, pic.ppu);
    return img;
}

// --- shipped sprites ---

struct ShippedSprite {
    std::string id;
    std::string source;  // checksum of the file's bytes
    Image image;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<ShippedSprite> shippedSprites() {
    const std::filesystem::path root = std::filesystem::path(STICKYARD_SOURCE_ASSETS) / "sprites";
    std::vector<ShippedSprite> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(e.path(), root);
        rel.replace_extension();
        const std::string text = readFile(e.path());
        std::string error;
        auto sprite = spriteFromJson(rel.generic_string(), text, e.path(), error);
        EXPECT_TRUE(sprite) << error;
        if (!sprite) continue;
        Fnv f;
        f.add(text);
        out.push_back({rel.generic_string(), f.hex(), sprite->image()});
    }
    return out;
}

// --- the table ---

nlohmann::json readTable() {
    std::ifstream in(kTable);
    EXPECT_TRUE(in) << "cannot open " << kTable;
    return nlohmann::json::parse(in, nullptr, false);
}

// With STICKYARD_WRITE_SPRITE_CHECKSUMS set, writes the table from the per-pixel rasteriser and
// returns true (the calling test then skips: a table just written proves nothing).
bool writeTableIfAsked() {
    const char* path = std::getenv("STICKYARD_WRITE_SPRITE_CHECKSUMS");
    if (!path || !*path) return false;
    nlohmann::json table;
    table["about"] = "Checksums (FNV-1a 64 of width, height and RGBA bytes) of sprite pictures drawn by the "
                     "per-pixel rasteriser; see tests/platform/render/SpriteRasterTest.cpp.";
    for (ShippedSprite& s : shippedSprites())
        table["sprites"][s.id] = {{"source", s.source}, {"size", {s.image.width, s.image.height}}, {"pixels", checksum(s.image)}};
    for (int k = 0; k < kTableCases; ++k) table["generated"].push_back(checksum(draw(randomPicture(k), rasteriseShapeEveryPixel)));
    std::ofstream(path) << table.dump(1) << "\n";
    return true;
}

TEST(SpriteChecksums, ShippedSpritesDrawAsBeforeTheFastPath) {
    if (writeTableIfAsked()) GTEST_SKIP() << "wrote the table";
    const nlohmann::json table = readTable();
    ASSERT_TRUE(table.is_object() && table.contains("sprites")) << kTable << " is not a checksum table";
    const nlohmann::json& known = table["sprites"];
    int compared = 0;
    std::string changed;
    for (const ShippedSprite& s : shippedSprites()) {
        if (!known.contains(s.id) || known[s.id]["source"] != s.source) {
            changed += " " + s.id;
            continue;
        }
        const nlohmann::json& entry = known[s.id];
        EXPECT_EQ(s.image.width, entry["size"][0].get<int>()) << s.id;
        EXPECT_EQ(s.image.height, entry["size"][1].get<int>()) << s.id;
        EXPECT_EQ(checksum(s.image), entry["pixels"].get<std::string>()) << s.id << " draws differently";
        ++compared;
    }
    if (!changed.empty()) std::printf("Sprites new or edited since the table was made (not compared):%s\n", changed.c_str());
    EXPECT_GT(compared, 0) << "no shipped sprite is in the table any more: remake it (see the top of this file)";
}

TEST(SpriteChecksums, GeneratedPicturesDrawAsBeforeTheFastPath) {
    if (writeTableIfAsked()) GTEST_SKIP() << "wrote the table";
    const nlohmann::json table = readTable();
    ASSERT_TRUE(table.is_object() && table.contains("generated"));
    ASSERT_EQ(table["generated"].size(), std::size_t(kTableCases));
    for (int k = 0; k < kTableCases; ++k) {
        const Picture pic = randomPicture(k);
        EXPECT_EQ(checksum(draw(pic, rasteriseShape)), table["generated"][k].get<std::string>()) << "picture " << k;
        EXPECT_EQ(checksum(draw(pic, rasteriseShapeEveryPixel)), table["generated"][k].get<std::string>()) << "picture " << k;
    }
}

// The first pixel where two pictures differ, for a message that says where to look.
std::string firstDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 4; ++c)
                if (a.at(x, y)[c] != b.at(x, y)[c])
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " + std::to_string(c) +
                           ": " + std::to_string(a.at(x, y)[c]) + " instead of " + std::to_string(b.at(x, y)[c]);
    return "";
}

TEST(SpriteRaster, FastPathDrawsEveryPixelAsTheDefinition) {
    int failures = 0;
    for (int k = kTableCases; k < kTableCases + kFuzzCases && failures < 5; ++k) {
        const Picture pic = randomPicture(k);
        // Shape by shape, so a difference names the layer that made it.
        Image fast(pic.width, pic.height), slow(pic.width, pic.height);
        for (size_t n = 0; n < pic.shapes.size(); ++n) {
            rasteriseShape(pic.shapes[n], fast, pic.ppu);
            rasteriseShapeEveryPixel(pic.shapes[n], slow, pic.ppu);
            const std::string diff = firstDifference(fast, slow);
            if (diff.empty()) continue;
            ADD_FAILURE() << "picture " << k << " (" << pic.width << " x " << pic.height << " at " << pic.ppu
                          << " px/unit), shape " << n << " of kind " << int(pic.shapes[n].kind) << ": " << diff;
            ++failures;
            break;
        }
    }
}

}  // namespace
