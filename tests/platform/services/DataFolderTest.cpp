/*
 * Checks where resolveDataFolder puts the game's data and which pictures folder picturesFolder
 * picks. Both depend on environment variables, so each test that relies on them sets them through
 * EnvGuard and points HOME into a temporary folder, which keeps the player's real folders out of
 * it. The data folder is created on demand with private permissions, whereas the pictures folder
 * is reported only if it is already there.
 */
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestSupport.h"

namespace sy {
namespace {

using test::EnvGuard;
using test::TempDir;

// The mask drops the file type bits and leaves the permissions. The zeroed struct makes a failed
// stat read as mode 0, which matches none of the modes expected here.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat info {};
    stat(p.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(DataFolder, AnOverrideIsCreatedPrivately) {
    TempDir dir;
    auto wanted = dir / "a" / "b";
    auto got = resolveDataFolder(wanted.string());
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(modeOf(wanted), 0700u);
    // Parents made along the way must be private too, not just the last folder.
    EXPECT_EQ(modeOf(dir / "a"), 0700u);
}

TEST(DataFolder, AnExistingOverrideKeepsItsMode) {
    TempDir dir;
    // 0755 differs from the 0700 given to new folders, so a mode change on an existing folder
    // would show.
    chmod(dir.path().c_str(), 0755);
    auto got = resolveDataFolder(dir.path().string());
    ASSERT_TRUE(got);
    EXPECT_EQ(modeOf(dir.path()), 0755u);
}

TEST(DataFolder, DefaultsFollowXdgDataHomeThenHome) {
    TempDir dir;
    EnvGuard home("HOME", (dir / "home").c_str());
    {
        EnvGuard xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(resolveDataFolder(std::nullopt), dir / "xdg" / "stickyard");
    }
    // A null unsets the variable. Empty and relative values must count as unset as well, so all
    // three end in the folder below HOME.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        EnvGuard xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(resolveDataFolder(std::nullopt), dir / "home" / ".local" / "share" / "stickyard");
    }
    EXPECT_EQ(modeOf(dir / "home" / ".local" / "share" / "stickyard"), 0700u);
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST(DataFolder, AFileInTheWayIsReported) {
    TempDir dir;
    test::writeFile(dir / "file", "x");
    test::LogCatcher log;
    EXPECT_FALSE(resolveDataFolder((dir / "file").string()));
    EXPECT_FALSE(resolveDataFolder((dir / "file" / "below").string()));
    // An empty override is an error of its own and does not fall back to the defaults as nullopt
    // does.
    EXPECT_FALSE(resolveDataFolder(std::string()));
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[0].find("file"), std::string::npos);
}

// The pictures folder: the variable, then the user-dirs file, then ~/Pictures; each only when
// the folder is there, since the game never makes one in the player's home.
TEST(DataFolder, PicturesFolderFollowsTheDesktopsChoiceAndOnlyWhenItExists) {
    TempDir dir;
    const auto home = dir / "home";
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(dir / "shots");
    std::filesystem::create_directories(home / "Bilder");
    EnvGuard homeVar("HOME", home.c_str());
    // With this unset, user-dirs.dirs is looked for in .config below HOME, where the rows write
    // it.
    EnvGuard configVar("XDG_CONFIG_HOME", nullptr);
    // Each row makes one source decide. In the second the variable names a folder that is not
    // there, so $HOME/Bilder from the file is expanded and used; ~/Pictures is absent in that row
    // and cannot be the answer.
    struct Case {
        const char* what;
        std::optional<std::string> variable;  // XDG_PICTURES_DIR, none: unset
        const char* userDirs;    // the line in user-dirs.dirs, nullptr: no file
        bool homePictures;       // ~/Pictures exists
        std::optional<std::filesystem::path> expected;
    } cases[] = {
        {"variable", (dir / "shots").string(), "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, dir / "shots"},
        {"missing variable folder", (dir / "gone").string(), "XDG_PICTURES_DIR=\"$HOME/Bilder\"", false, home / "Bilder"},
        {"relative variable", "shots", nullptr, true, home / "Pictures"},
        {"user-dirs", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, home / "Bilder"},
        {"~/Pictures", std::nullopt, nullptr, true, home / "Pictures"},
        {"none", std::nullopt, nullptr, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvGuard variable("XDG_PICTURES_DIR", c.variable ? c.variable->c_str() : nullptr);
        // The rows share one home, so the file and ~/Pictures are removed first and made again
        // only where the row asks for them. Removing something absent is no error.
        std::filesystem::remove(home / ".config" / "user-dirs.dirs");
        if (c.userDirs) test::writeFile(home / ".config" / "user-dirs.dirs", std::string("# written by a desktop\n") + c.userDirs + "\n");
        std::filesystem::remove(home / "Pictures");
        if (c.homePictures) std::filesystem::create_directory(home / "Pictures");
        EXPECT_EQ(picturesFolder(), c.expected);
    }
}

}  // namespace
}  // namespace sy
