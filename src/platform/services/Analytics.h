// Analytics events: each named event becomes one JSON line {"event": name, "time": seconds
// since 1970} appended to analytics.jsonl in the data folder. Nothing leaves the machine.
#pragma once

#include <filesystem>
#include <string_view>

namespace sy {

class Analytics {
public:
    // Events go to <folder>/analytics.jsonl. An empty folder (the start state) drops events.
    void setDataFolder(const std::filesystem::path& folder);
    const std::filesystem::path& file() const { return file_; }

    // Appends one line. A write fault is logged as an error; the game carries on.
    void logEvent(std::string_view name);

private:
    std::filesystem::path file_;
};

// The process-wide event log that game code records to.
Analytics& analytics();

}  // namespace sy
