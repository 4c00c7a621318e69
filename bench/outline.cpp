// Sprite geometry at run time: tracing a sprite's outline into collider pieces, and breaking a
// sprite into fracture pieces. Tracing happens when an outline collider is spawned, so a
// 256x256 sprite should take well under a millisecond.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "platform/geometry/ConvexDecompose.h"
#include "platform/geometry/Fracture.h"
#include "platform/geometry/ImageMask.h"
#include "platform/geometry/Outline.h"

namespace {

using namespace sy;

// An anti-aliased white sprite: alpha is the coverage of `inside` on 4x4 samples per pixel.
Image rasterise(int size, const std::function<bool(float, float)>& inside) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    hits += inside(float(x) + (float(i) + 0.5f) / 4, float(y) + (float(j) + 0.5f) / 4);
            std::uint8_t* p = image.at(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(hits * 255 / 16);
        }
    }
    return image;
}

const Image& disc256() {
    static const Image image = rasterise(256, [](float x, float y) {
        return (x - 128) * (x - 128) + (y - 128) * (y - 128) <= 110 * 110;
    });
    return image;
}

// A ring open on one side with a ragged inner edge: concave, many corners.
const Image& crescent256() {
    static const Image image = rasterise(256, [](float x, float y) {
        const float dx = x - 128, dy = y - 128, d = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        return d <= 120 && d >= 60 + 10 * std::sin(7 * a) && std::abs(a) > 0.8f;
    });
    return image;
}

void BM_TraceOutlines(benchmark::State& state, const Image& (*image)()) {
    const Image& sprite = image();
    for (auto _ : state) benchmark::DoNotOptimize(traceOutlines(sprite));
}
BENCHMARK_CAPTURE(BM_TraceOutlines, disc256, disc256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TraceOutlines, crescent256, crescent256)->Unit(benchmark::kMicrosecond);

void BM_FitOutlineConvexPieces(benchmark::State& state, const Image& (*image)()) {
    const Image& sprite = image();
    std::size_t pieces = 0;
    for (auto _ : state) {
        const std::vector<Polygon> out = fitOutlineConvexPieces(sprite);
        pieces = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK_CAPTURE(BM_FitOutlineConvexPieces, disc256, disc256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitOutlineConvexPieces, crescent256, crescent256)->Unit(benchmark::kMicrosecond);

void BM_DecomposeConvexStar(benchmark::State& state) {
    Polygon star;
    const int tips = int(state.range(0));
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = 3.14159265f * float(i) / float(tips), r = i % 2 ? 0.6f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(decomposeConvex(star));
}
BENCHMARK(BM_DecomposeConvexStar)->Arg(5)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_FractureCells(benchmark::State& state) {
    const std::vector<Polygon> outline = traceOutlines(crescent256());
    const int count = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(fractureCells(outline, count, 1234));
}
BENCHMARK(BM_FractureCells)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

// Fracture as the destructible sprite does it: cells, then the sprite's pixels shared out.
void BM_FractureSprite(benchmark::State& state) {
    const Image& sprite = crescent256();
    const OutlineOptions options;
    const std::vector<Polygon> outline = traceOutlines(sprite, options);
    const int count = int(state.range(0));
    for (auto _ : state) {
        const std::vector<Polygon> pieces = fractureCells(outline, count, 1234);
        benchmark::DoNotOptimize(splitImage(sprite, pieces, options.mapping));
    }
}
BENCHMARK(BM_FractureSprite)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
