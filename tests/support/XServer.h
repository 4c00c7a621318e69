// An X server for tests that open real windows: Xvfb is started on a free display when no
// display is set (tools/bootstrap installs it), so the tests run the same on a desktop, in CI
// and in a bare container. Programs the test starts inherit DISPLAY.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace sy::test {

// Starts Xvfb on a free display (it picks one and writes its number to a pipe) unless DISPLAY
// is set already; stops it again at the end of the test suite.
class XServer {
public:
    XServer() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) return;
        const char* path = "/usr/bin/Xvfb";
        if (access(path, X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {path, "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, path, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        started_ = true;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (started_) unsetenv("DISPLAY");
    }
    static bool available() {
        const char* d = std::getenv("DISPLAY");
        return d && *d;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

}  // namespace sy::test
