// Draws the application icon (assets/sprites/menu/app_icon.json) at the sizes the desktop's icon
// theme asks for, into packaging/icons/<n>x<n>/org.stickyard.Stickyard.png. The PNGs are
// committed; run this
// again after changing the sprite:
//
//   cmake --build --preset default --target make_icons && build/default/tools/icons/make_icons
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/render/Sprite.h"

namespace fs = std::filesystem;

int main() {
    const fs::path source = fs::path(STICKYARD_SOURCE_ASSETS) / "sprites" / "menu" / "app_icon.json";
    const fs::path out = fs::path(STICKYARD_SOURCE_ASSETS).parent_path() / "packaging" / "icons";
    std::ifstream in(source);
    std::stringstream text;
    text << in.rdbuf();
    for (const int size : {32, 48, 64, 128, 256, 512}) {
        sy::Json j = sy::Json::parse(text.str());
        j["pixelsPerUnit"] = size;  // the sprite is one unit square
        std::string error;
        const auto sprite = sy::spriteFromJson("menu/app_icon", j.dump(), source, error);
        if (!sprite) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size));
        fs::create_directories(dir);
        if (!sy::savePng(dir / "org.stickyard.Stickyard.png", sprite->image(), error)) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", (dir / "org.stickyard.Stickyard.png").c_str());
    }
    return 0;
}
