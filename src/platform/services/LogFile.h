// The log of a windowed run, kept in the data folder where a player can attach it to a bug
// report: stickyard.log for the current run, stickyard.1.log to stickyard.3.log for the runs
// before it (1 the latest). Every line is written, info included, and flushed at once, so a
// crash keeps everything up to it. Errors carry the "error: " prefix they have on stderr.
#pragma once

#include <cstdio>
#include <filesystem>

namespace sy {

class LogFile {
public:
    static constexpr int kKeptRuns = 3;  // older runs besides the current one

    LogFile() = default;
    ~LogFile() { close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Moves the earlier runs' logs one place down (the oldest goes), starts stickyard.log in
    // `folder` and takes every log line from now on. False, with the fault logged, when the file
    // cannot be made; the game then runs with its stderr log only.
    bool open(const std::filesystem::path& folder);
    // Stops taking lines and closes the file.
    void close();
    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // The log of the run `age` runs back in `folder` (0: the current one).
    static std::filesystem::path fileFor(const std::filesystem::path& folder, int age);

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

}  // namespace sy
