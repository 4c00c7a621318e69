// Runs the real stickyard program as a player, CI or a designer would, and reads what it leaves:
// exit code, stdout, stderr, the headless report and the scene dump. Shared by every test that
// starts the binary (test programs that define STICKYARD_BINARY and STICKYARD_TEST_FIXTURES).
//
//   TempDir dir;
//   const RunResult r = runGame({"--headless", "--scene", "Demo", "--frames", "60",
//                                "--dump-scene", dir.file("dump.json")});
//   ASSERT_EQ(r.exitCode, 0) << r.err;
//   EXPECT_EQ(r.report()["scene"], "Demo");
//   const nlohmann::json dump = readJson(dir.file("dump.json"));
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace sy::test {

// tests/fixtures/<relative>, and tests/ itself (tests/replays holds the level proofs).
inline std::string fixture(const std::string& relative) { return std::string(STICKYARD_TEST_FIXTURES) + "/" + relative; }
inline std::filesystem::path testsDir() { return std::filesystem::path(STICKYARD_TEST_FIXTURES).parent_path(); }

struct RunResult {
    int exitCode = -1;  // -1: killed by a signal or never started
    std::string out;
    std::string err;

    // stdout as the headless report; throws with stdout and stderr shown when it is not JSON.
    nlohmann::json report() const {
        try {
            return nlohmann::json::parse(out);
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(std::string("the report is not JSON (") + e.what() + ")\nstdout: " + out + "\nstderr: " + err);
        }
    }
};

// Runs `program` with `args` (no shell: arguments reach it as given) and waits for it;
// `environment` entries ("NAME=value") are added to this process's environment.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& environment = {}) {
    RunResult r;
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), environment.begin(), environment.end());
    std::vector<char*> env;
    for (auto& e : envStore) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0) return r;
    if (pipe(err) != 0) {
        close(out[0]), close(out[1]);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(out[0]), close(err[0]);
        r.err = std::string("cannot start ") + argv[0];
        return r;
    }
    // Both pipes are drained together, so a chatty stderr cannot block the program.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    char buf[8192];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the game, as runProgram does.
inline RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    return runProgram(STICKYARD_BINARY, args, environment);
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        for (int tries = 0; tries < 100; ++tries) {
            path_ = std::filesystem::temp_directory_path() / ("sy-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
            if (std::filesystem::create_directory(path_)) return;
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    return nlohmann::json::parse(in);
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The dump's entry for the object at `path` in the active scene or the persistent set.
inline const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& path) {
    for (const char* set : {"objects", "persistent"})
        if (dump.contains(set))
            for (const auto& o : dump[set])
                if (o.value("path", "") == path) return &o;
    return nullptr;
}

// The first behaviour of `type` in the dump (active scene first, then the persistent set), on
// the object at `path` when one is given.
inline const nlohmann::json* findBehaviour(const nlohmann::json& dump, const std::string& type, const std::string& path = {}) {
    for (const char* set : {"objects", "persistent"})
        if (dump.contains(set))
            for (const auto& o : dump[set]) {
                if (!path.empty() && o.value("path", "") != path) continue;
                for (const auto& b : o["components"])
                    if (b.value("type", "") == type) return &b;
            }
    return nullptr;
}

}  // namespace sy::test
