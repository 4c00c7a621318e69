/*
 * Covers which addresses openUrl accepts, how it hands them to xdg-open, and the small state an
 * AppServices object keeps: last opened address, orientation, quit flag and screen size. The
 * address table runs headless, while the launcher tests point PATH at a temporary folder so that
 * they control which xdg-open is found. LogCatcher counts the errors, since a refusal has to be
 * logged as well as returned. The last test checks sanitizeFileName apart from the rest.
 */
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "TestSupport.h"

namespace sy {
namespace {

using test::LogCatcher;
using test::TempDir;

TEST(AppServices, OnlyWebAddressesWithAHostAndNoControlCharactersAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // The row with semicolons and backquotes is accepted, because such characters mean nothing
    // unless a shell reads them. The last row gives its length, 22, because the address holds a
    // zero byte after 20 characters and would otherwise end there and pass.
    const Case cases[] = {
        {"https://play.example.com/store/apps/dev?id=123", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://example.com/a;rm -rf ~;$(reboot)`id`", true},
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {" https://example.com", false},
        {"--help https://example.com", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new object for each row keeps an address accepted earlier from showing up in
        // lastOpenedUrl of a refused one.
        AppServices app;
        app.setHeadless(true);
        LogCatcher log;
        EXPECT_EQ(app.openUrl(c.url), c.accepted);
        EXPECT_EQ(app.lastOpenedUrl(), c.accepted ? c.url : "");
        EXPECT_EQ(log.errors.size(), c.accepted ? 0u : 1u);
    }
}

TEST(AppServices, ARefusedAddressLeavesTheLastOpenedOne) {
    AppServices app;
    app.setHeadless(true);
    LogCatcher log;
    ASSERT_TRUE(app.openUrl("https://example.com/dev"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_EQ(app.lastOpenedUrl(), "https://example.com/dev");
    EXPECT_NE(log.joined().find("file:///etc/passwd"), std::string::npos);
}

// A stand-in xdg-open on PATH records the arguments it receives: the address must arrive as
// one argument, untouched by any shell.
TEST(AppServices, OpeningSpawnsXdgOpenWithTheAddressAsOneArgument) {
    TempDir dir;
    auto fake = dir / "xdg-open";
    // The script writes its argument count and first argument to a temporary name and then renames
    // it, so the waiting loop cannot see a half-written file. $0 is the script's own path, which
    // puts the result beside it as xdg-open.out.
    test::writeFile(fake, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    chmod(fake.c_str(), 0700);
    // The temporary folder comes first so that its xdg-open wins over an installed one. The old
    // PATH stays behind it because the script needs mv.
    std::string path = dir.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    test::EnvGuard guard("PATH", path.c_str());

    const std::string url = "https://example.com/x;touch${IFS}pwned&a=$(id)|b \"q\"";
    AppServices app;
    ASSERT_TRUE(app.openUrl(url));
    auto out = dir / "xdg-open.out";
    // The launcher may still be running when openUrl returns, so this polls for up to about five
    // seconds, 500 times 10 ms.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(test::readFile(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    // A shell would have run the touch in the current folder, so that place is checked too.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(AppServices, AMissingLauncherIsReported) {
    TempDir dir;
    // PATH holds nothing but an empty folder, so no launcher can be found even on a machine that
    // has one.
    test::EnvGuard guard("PATH", dir.path().c_str());
    AppServices app;
    LogCatcher log;
    EXPECT_FALSE(app.openUrl("https://example.com"));
    EXPECT_EQ(app.lastOpenedUrl(), "");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AppServices, OrientationObserverSeesEachChangeOnce) {
    AppServices app;
    std::vector<ScreenOrientation> seen;
    app.setOrientationObserver([&](ScreenOrientation o) { seen.push_back(o); });
    EXPECT_EQ(app.orientation(), ScreenOrientation::LandscapeLeft);
    app.setOrientation(ScreenOrientation::Portrait);
    app.setOrientation(ScreenOrientation::Portrait);
    // Going back to the starting orientation is a change again, while the repeated Portrait above
    // adds no entry.
    app.setOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(seen, (std::vector{ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}));
}

TEST(AppServices, QuitScreenAndName) {
    AppServices app;
    EXPECT_FALSE(app.quitRequested());
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());
    app.setScreenSize(1080, 1920);
    EXPECT_EQ(app.screenWidth(), 1080);
    EXPECT_EQ(app.screenHeight(), 1920);
    EXPECT_EQ(AppServices::productName(), "Stickyard");
    EXPECT_EQ(&appServices(), &appServices());
}

TEST(SanitizeFileName, NothingCanLeaveTheFolder) {
    struct Case {
        std::string in, out;
    };
    // Separators have to go before double dots are looked for: "a.\.b" without its backslash is
    // "a..b", which then becomes "ab". A single dot inside a name stays, as in "v1.2 final".
    const Case cases[] = {
        {"Stickyard", "Stickyard"},
        {"../../etc/passwd", "etcpasswd"},
        {"a/b\\c", "abc"},
        {"..", ""},
        {"...", ""},
        {".", ""},
        {"....//....//x", "x"},
        {"a.\\.b", "ab"},
        {"v1.2 final", "v1.2 final"},
        {"tab\there\nnl\x7f", "tabherenl"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"Stick\xc3\xa9yard", "Stick\xc3\xa9yard"},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitizeFileName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace sy
