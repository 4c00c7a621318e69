/*
 * Holds the application state game code reads and changes, and starts the desktop's browser
 * launcher for web addresses. openUrl checks the address, spawns xdg-open without waiting and
 * keeps its pid in children_; finished launchers are collected at the next spawn and on
 * destruction. The orientation and fullscreen setters store first and then call their observer, so
 * an observer that reads the state back sees the new value.
 */
#include "platform/services/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace sy {
namespace {

bool isControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as below 0x20
    // without the cast.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == (t >= 'A' && t <= 'Z' ? t - 'A' + 'a' : t); });
}

}  // namespace

AppServices::~AppServices() { reapFinished(); }

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), isControl);
}

bool AppServices::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        std::string shown;
        // Cut to 200 bytes with control characters masked, so a refused address stays on one log
        // line.
        for (char c : url.substr(0, 200)) shown += isControl(c) ? '?' : c;
        log::error("openUrl: refused \"", shown, "\": only http:// and https:// addresses with a host "
                   "and no control characters are opened");
        return false;
    }
    if (!headless_) {
        reapFinished();
        std::string arg(url);
        char program[] = "xdg-open";
        char* argv[] = {program, arg.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number itself, so rc is reported, not errno.
        int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
        if (rc != 0) {
            log::error("openUrl: cannot start xdg-open for ", arg, ": ", std::strerror(rc));
            return false;
        }
        children_.push_back(pid);
    }
    lastOpenedUrl_ = url;
    return true;
}

void AppServices::reapFinished() {
    // xdg-open hands the address to the browser and exits; collecting it here, without
    // waiting, keeps finished launchers from lingering as zombies.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void AppServices::setScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void AppServices::setOrientation(ScreenOrientation orientation) {
    // Returning on an equal value also ends the recursion when an observer sets the same value
    // again.
    if (orientation == orientation_) return;
    orientation_ = orientation;
    if (orientationObserver_) orientationObserver_(orientation);
}

void AppServices::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    if (fullscreenObserver_) fullscreenObserver_(on);
}

AppServices& appServices() {
    static AppServices instance;
    return instance;
}

std::string sanitizeFileName(std::string_view name) {
    std::string kept;
    // Separators go first, dots after: "../a/b" becomes "..ab", then "ab".
    for (char c : name)
        if (c != '/' && c != '\\' && !isControl(c)) kept += c;
    // Cutting one ".." can bring two other dots together ("..." leaves "."; "a.\.b" gives
    // "a..b" once the separator is gone), so cut until none is left.
    for (std::size_t at; (at = kept.find("..")) != std::string::npos;) kept.erase(at, 2);
    return kept == "." ? std::string() : kept;
}

}  // namespace sy
