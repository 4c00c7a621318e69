// The diagnostic log: info lines for development, error lines for faults, and diagnostics: lines
// the game writes at error level on purpose (a health bar found, "Done"), shown as errors but not
// counted, so the error count of the headless report stays an alarm. Lines go to stderr (or to
// the sink a test installs) and to the copy a log file installs; the count of error lines feeds
// the headless report.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace sy {

// Diagnostic: written at error level (shown with the "error: " prefix, also in quiet mode) but
// not a fault; sinks see it as its own level.
enum class LogLevel { Info, Error, Diagnostic };

namespace log {

void write(LogLevel level, std::string_view line);
// Number of error lines written since start (or since resetErrorCount); diagnostics not included.
int errorCount();
void resetErrorCount();
// Quiet mode drops info lines from stderr (headless runs default to it); errors and
// diagnostics always show.
void setQuiet(bool quiet);
// Replaces the output for tests; pass nullptr to restore stderr.
void setSink(std::function<void(LogLevel, std::string_view)> sink);
// A second output that gets every line, info lines included whatever the quiet mode, besides
// stderr or the sink (the log file of a windowed run). Pass nullptr to remove it.
void setCopy(std::function<void(LogLevel, std::string_view)> copy);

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

// A line the game asks for at error level that reports no fault.
template <class... Args>
void diagnostic(const Args&... args) {
    std::ostringstream s;
    (s << ... << args);
    write(LogLevel::Diagnostic, s.str());
}

}  // namespace log
}  // namespace sy
