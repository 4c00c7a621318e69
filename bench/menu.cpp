// The main menu left idle, drawn through SDL's software renderer (the slowest path a player can
// be on: no GPU). Reports the frame's cost and how many screens' worth of pixels it fills, so
// overdraw from stacked full-screen layers shows as a number.
//
//   build/default/bench/bench_menu
#include <benchmark/benchmark.h>

#include <string>

#include "app/Game.h"
#include "app/Systems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

void Menu_IdleFrame(benchmark::State& state) {
    sy::log::setQuiet(true);
    sy::Options options;
    options.headless = true;
    options.scene = "MainMenu";
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    sy::Game game(options);
    std::string error;
    if (!game.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto software = sy::makeSoftwareBackend(kWidth, kHeight, &error);
    if (!software) {
        state.SkipWithError(error.c_str());
        return;
    }
    sy::RenderSystem& render = game.systems().render();
    render.setBackend(std::move(software));
    auto step = [&] {
        sy::input().beginFrame();
        game.engine().frame(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) step();  // panels faded in, slideshow running
    double pixels = 0;
    long frames = 0;
    for (auto _ : state) {
        step();
        pixels += render.lastStats().pixelsDrawn;
        ++frames;
    }
    state.counters["screens_per_frame"] = pixels / double(frames) / (double(kWidth) * kHeight);
    state.counters["submissions"] = render.lastStats().submissions;
}
BENCHMARK(Menu_IdleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
