// The diagnostic log: info lines for development, error lines for faults. Lines go to stderr
// (and to any sink a test installs); the count of error lines feeds the headless report.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace sy {

enum class LogLevel { Info, Error };

namespace log {

void write(LogLevel level, std::string_view line);
// Number of error lines written since start (or since resetErrorCount).
int errorCount();
void resetErrorCount();
// Quiet mode drops info lines from stderr (headless runs default to it); errors always show.
void setQuiet(bool quiet);
// Replaces the output for tests; pass nullptr to restore stderr.
void setSink(std::function<void(LogLevel, std::string_view)> sink);

template <class... Args>
void info(const Args&... args) {
    std::ostringstream s;
    (s << ... << args);
    write(LogLevel::Info, s.str());
}

template <class... Args>
void error(const Args&... args) {
    std::ostringstream s;
    (s << ... << args);
    write(LogLevel::Error, s.str());
}

}  // namespace log
}  // namespace sy
