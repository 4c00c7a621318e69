/*
 * Keeps a numbered set of run logs and copies log lines into the newest. open() shifts the old
 * files, creates the new one and only then installs the log hook; close() undoes this in reverse
 * and may be called repeatedly.
 */
#include "platform/services/LogFile.h"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace sy {

std::filesystem::path LogFile::fileFor(const std::filesystem::path& folder, int age) {
    return folder / (age == 0 ? std::string("stickyard.log") : "stickyard." + std::to_string(age) + ".log");
}

bool LogFile::open(const std::filesystem::path& folder) {
    close();
    std::error_code ec;
    // Oldest first, so each rename lands on a name already moved out of the way.
    std::filesystem::remove(fileFor(folder, kKeptRuns), ec);
    // With three kept runs: 2 moves to 3, 1 to 2, then the unnumbered file to 1.
    for (int age = kKeptRuns - 1; age >= 0; --age) {
        const auto from = fileFor(folder, age);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, fileFor(folder, age + 1), ec);
    }
    const auto path = fileFor(folder, 0);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        log::error(path.string(), ": cannot write the log file");
        return false;
    }
    path_ = path;
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::fprintf(file_, "Stickyard log, started %s\n", stamp);
    std::fflush(file_);
    log::setCopy([file = file_](LogLevel level, std::string_view line) {
        // A string_view need not end in a null, so the length is passed along.
        std::fprintf(file, "%s%.*s\n", level == LogLevel::Info ? "" : "error: ", static_cast<int>(line.size()),
                     line.data());
        std::fflush(file);
    });
    return true;
}

void LogFile::close() {
    if (!file_) return;
    // The hook holds the raw FILE pointer, so it must go before fclose or a later line would write
    // to a closed file.
    log::setCopy(nullptr);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace sy
