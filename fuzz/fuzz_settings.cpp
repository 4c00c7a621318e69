// The stored settings file: any bytes as settings.db. The store opens it (or sets it aside),
// reads every value, takes a write and a save, and a second store reads what the first saved.
#include "FuzzSupport.h"
#include "app/Report.h"
#include "platform/core/Engine.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        sy::fuzz::quietLog();
        fs::path d = fs::temp_directory_path() / ("sy-fuzz-" + std::to_string(getpid()) + "-settings");
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    static sy::Engine engine;
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    sy::fuzz::writeFile(dir / "settings.db", sy::fuzz::text(data, size));
    std::int32_t coins = 0;
    {
        sy::Settings s(dir / "settings.db");
        (void)sy::runReport(engine, s, 0);
        coins = s.addInt("Coins", 5);
        s.setString("LevelLoad", "Level1");
        s.save();
    }
    sy::Settings again(dir / "settings.db");
    // A store that had a file must keep what it saved; one that fell back to memory has none.
    if (!again.file().empty() && again.hasKey("LevelLoad") && again.getInt("Coins") != coins) __builtin_trap();
    return 0;
}
