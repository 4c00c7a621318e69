/*
 * Turns argv into an Options in one left-to-right pass and supplies the help text. Each argument
 * is matched against the known names; those that take a value pull the next argument and, where it
 * is a number, check it strictly before the next option is read. The first fault stops the pass
 * with a message, leaving the Options partly filled. The "given" flags record what was typed, so
 * that a replay's stored start can fill in only the rest.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace sy {
namespace {

// Accepts the text only if all of it is one number: "12x" stops at the x, so p differs from end
// and it is refused. Empty text and values too large for T fail through ec, as does a minus sign
// when T is unsigned.
template <class T>
bool parseNumber(const char* s, T& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
}

// end == s means nothing was read, as with empty text. strtof also accepts "inf" and "nan", and a
// NaN would pass both range comparisons made on --dt, so isfinite has to refuse them here.
bool parseFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s && std::isfinite(out);
}

}  // namespace

// The defaults quoted here are plain text; the values themselves are set in Options and Game, so
// change both together.
const char* usageText() {
    return R"(Usage: stickyard [options]

  --help                 show this text
  --version              show the version
  --headless             run the frame loop with no window, then print a JSON report
  --verbose              print the development log's info lines on stderr (errors always show)
  --scene NAME           start in this scene (default: the first of the build list)
  --frames N             number of frames to run (headless default: 600, or the replay's length;
                         a window runs until it is closed unless this is given)
  --dt SECONDS           frame time of a headless run, a recording or a replay (default 1/60)
  --seed S               seed of the random engine (default 1)
  --data-dir DIR         folder for stored settings, screenshots and analytics
                         (default: the player's data folder; headless: kept in memory)
  --window WxH           window or headless screen size in pixels (default 1280x720)
  --replay FILE          play recorded input from a JSON file (in a window too, to watch it at
                         its frame time); the scene, screen size, frame time, seed, frame count
                         and settings it stores are used unless given here (--data-dir given:
                         that folder's settings instead)
  --record FILE          write this run's input to FILE as a replay; a window then steps the
                         game at the fixed frame time, so the recording plays back exactly
  --dump-scene FILE      headless: write every object of the final scene to FILE as JSON
  --screenshot FILE      headless: write the last frame as a PNG (drawn in software)
  --assets DIR           load game content from another asset folder
  --ads none|simulated   advert provider (default: the stored setting, else simulated)
)";
}

bool parseCommandLine(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the value, so the loop does not read it as an option. The next argument
        // is taken whatever it looks like: "--record --headless" records to a file named
        // "--headless".
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        // Parsing goes on after --help, so a bad argument later in the line still fails.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // Negative counts are refused because -1 in Options means that no count was given. The
            // comma expression sets the message, then returns false.
            if (!parseNumber(v, o.frames) || o.frames < 0) return error = "--frames needs a whole number >= 0", false;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            if (!parseFloat(v, o.dt) || o.dt <= 0 || o.dt > 1) return error = "--dt needs seconds in (0, 1]", false;
            // Needed because an explicit 1/60 equals the default, yet must still win over a
            // replay's stored frame time.
            o.dtGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.seed)) return error = "--seed needs a whole number", false;
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assetsDir = v;
        } else if (a == "--window") {
            if (!value(v)) return false;
            const std::string s = v;
            // For "1280x720" x is 4, giving "1280" and "720"; "1280x720x2" fails because "720x2"
            // is not a whole number. A missing x is tested first, and both sides must lie in 16 to
            // 16384.
            const auto x = s.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(s.substr(0, x).c_str(), w) ||
                !parseNumber(s.substr(x + 1).c_str(), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                return error = "--window needs WIDTHxHEIGHT, e.g. 1280x720", false;
            // Stored only once both sides have passed, so a bad size leaves the defaults in place.
            o.windowWidth = w;
            o.windowHeight = h;
            o.windowGiven = true;
        } else if (a == "--replay") {
            if (!value(v)) return false;
            o.replay = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            o.record = v;
        } else if (a == "--dump-scene") {
            if (!value(v)) return false;
            o.dumpScene = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            o.ads = v;
            if (*o.ads != "none" && *o.ads != "simulated") return error = "--ads is none or simulated", false;
        } else {
            error = "unknown option " + a + " (try --help)";
            return false;
        }
    }
    return true;
}

}  // namespace sy
