// Shared by the fuzz targets: a scratch asset folder that sees the shipped assets, with one
// folder of its own where the target writes the file under test, and quiet logging.
//
// Each target is a libFuzzer program: LLVMFuzzerTestOneInput gets one input, feeds it to one
// loader as the game would meet it, and returns. A crash, a sanitizer report, a hang (libFuzzer's
// -timeout) or memory beyond -rss_limit_mb is a finding; a refusal with an error is not.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace sy::fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loaders report faults as error lines; thousands of them would only slow the run down.
inline void quietLog() {
    log::setSink([](LogLevel, std::string_view) {});
}

// A folder under the temporary folder whose subfolders are links to the shipped assets, except
// `own`, a real folder for the file under test. Removed when the program ends.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::string& own) {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("sy-fuzz-" + std::to_string(getpid()) + "-" + own);
        fs::remove_all(root_);
        fs::create_directories(root_ / own);
        for (const auto& e : fs::directory_iterator(STICKYARD_SOURCE_ASSETS))
            if (e.is_directory() && e.path().filename() != own) fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        if (own == "data") {
            // The build list and the level data beside the promotion file under test.
            for (const auto& e : fs::directory_iterator(fs::path(STICKYARD_SOURCE_ASSETS) / "data"))
                if (e.path().filename() != "promotion.json") fs::create_symlink(e.path(), root_ / "data" / e.path().filename());
        }
    }
    ~ScratchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace sy::fuzz
