/*
 * Passes each line through process-wide state: the error count, then the copy, then the sink or,
 * without one, stderr.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace sy::log {
namespace {
int gErrors = 0;
bool gQuiet = false;
std::function<void(LogLevel, std::string_view)> gSink;
std::function<void(LogLevel, std::string_view)> gCopy;
}  // namespace

void write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) ++gErrors;
    if (gCopy) gCopy(level, line);
    // An installed sink gets info lines in quiet mode too, since the flag is tested further down.
    if (gSink) {
        gSink(level, line);
        return;
    }
    if (level == LogLevel::Info && gQuiet) return;
    // A string_view need not end in NUL, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Info ? "" : "error: ", static_cast<int>(line.size()),
                 line.data());
}

int errorCount() { return gErrors; }
void resetErrorCount() { gErrors = 0; }
void setQuiet(bool quiet) { gQuiet = quiet; }
void setSink(std::function<void(LogLevel, std::string_view)> sink) { gSink = std::move(sink); }
void setCopy(std::function<void(LogLevel, std::string_view)> copy) { gCopy = std::move(copy); }

}  // namespace sy::log
