// The sanitizer soak: every scene of the build list runs 3,000 headless frames of seeded random
// play (taps, drags and flicks with up to three fingers, the right button, the wheel and keys)
// in a build with AddressSanitizer and UBSan, and must end with no sanitizer report and no error
// line. Other builds skip it: the test command runs it from the debug preset.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <random>

#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using namespace sy;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kFrames = 3000;
constexpr int kWidth = 1280, kHeight = 720;

std::vector<std::string> buildListScenes() {
    try {
        return test::readJson(fs::path(STICKYARD_SOURCE_ASSETS) / "data" / "build.json").at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception&) {
        return {};
    }
}

// A replay of random play, the same for the same seed. Keys include Escape (back), so a scene
// may leave for another: the soak then covers that one too.
std::string randomPlay(std::uint32_t seed) {
    static const char* const keys[] = {"Space", "Enter", "Escape", "Left", "Right", "Up", "Down", "A", "D", "W", "S", "G", "1", "F11"};
    std::mt19937 rng(seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string events;
    auto add = [&](const std::string& e) { events += (events.empty() ? "" : ",\n") + e; };
    auto pointer = [&](int frame, const char* what, int id, int x, int y) {
        add("{\"frame\": " + std::to_string(frame) + ", \"pointer\": \"" + what + "\", \"id\": " + std::to_string(id) +
            ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
    };
    for (int frame = 1; frame <= kFrames;) {
        switch (uniform(0, 9)) {
            case 0: case 1: case 2: case 3: case 4: {  // a tap, a drag or a flick
                const int id = uniform(0, 9) < 8 ? 0 : uniform(1, 2);
                int x = uniform(0, kWidth - 1), y = uniform(0, kHeight - 1);
                pointer(frame, "down", id, x, y);
                const int length = uniform(1, 90);
                for (int k = 1; k <= length && frame + k <= kFrames; ++k) {
                    x = std::clamp(x + uniform(-40, 40), -50, kWidth + 50);
                    y = std::clamp(y + uniform(-40, 40), -50, kHeight + 50);
                    pointer(frame + k, "held", id, x, y);
                }
                pointer(std::min(frame + length + 1, kFrames), "up", id, x, y);
                frame += length + uniform(1, 30);
                break;
            }
            case 5: case 6: {  // a key tapped or held
                const std::string key = keys[uniform(0, std::size(keys) - 1)];
                const int held = uniform(1, 60);
                add("{\"frame\": " + std::to_string(frame) + ", \"key\": \"" + key + "\", \"action\": \"down\"}");
                add("{\"frame\": " + std::to_string(std::min(frame + held, kFrames)) + ", \"key\": \"" + key + "\", \"action\": \"up\"}");
                frame += uniform(1, 20);
                break;
            }
            case 7:
                add("{\"frame\": " + std::to_string(frame) + ", \"wheel\": " + std::to_string(uniform(-3, 3)) + "}");
                frame += uniform(1, 10);
                break;
            case 8: {
                const int x = uniform(0, kWidth - 1), y = uniform(0, kHeight - 1);
                add("{\"frame\": " + std::to_string(frame) + ", \"button\": \"right\", \"action\": \"down\", \"x\": " +
                    std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
                add("{\"frame\": " + std::to_string(std::min(frame + uniform(1, 20), kFrames)) +
                    ", \"button\": \"right\", \"action\": \"up\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
                frame += uniform(1, 30);
                break;
            }
            default:
                frame += uniform(1, 40);  // nothing for a while
        }
    }
    return "{\"events\": [\n" + events + "\n]}\n";
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct Soak : ::testing::TestWithParam<std::string> {};

TEST_P(Soak, ThreeThousandFramesOfRandomPlayUnderTheSanitizers) {
    if (!kSanitized) GTEST_SKIP() << "only meaningful in a sanitizer build (the debug preset)";
    const std::string& scene = GetParam();
    const std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(scene) & 0xffffffffu) ^ 20261225u;
    test::TempDir dir;
    {
        std::ofstream(dir.file("play.json")) << randomPlay(seed);
    }
    const test::RunResult r = test::runGame({"--headless", "--scene", scene, "--frames", std::to_string(kFrames), "--seed",
                                             std::to_string(seed), "--window", "1280x720", "--data-dir", dir.file("data"),
                                             "--replay", dir.file("play.json")});
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = r.report();
    EXPECT_EQ(report["errors"], 0) << "error lines:\n" << r.err;
    EXPECT_EQ(report["frames"], kFrames);
}

INSTANTIATE_TEST_SUITE_P(BuildList, Soak, ::testing::ValuesIn(buildListScenes()), caseName);

}  // namespace
