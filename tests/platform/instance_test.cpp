// The single-copy lock where no runtime folder serves, and the signals that
// end a run.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "kit_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string LockName = "tavolen-" + std::to_string(getuid()) + ".lock";

fs::path FreshPrivateFolder(const std::string& name) {
    fs::remove_all(FixtureFolder() / name);
    return PrivateFixtureFolder(name);
}

// A home and a runtime folder of the test's own, both empty.
struct Places {
    fs::path home = FreshPrivateFolder("lock-home");
    fs::path runtime = FreshPrivateFolder("lock-run");
    fs::path fallback = home / ".cache" / "tavolen";

    Places() {
        UseHeadlessSdl();
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
};

// Holds the lock in the folder the way another running copy would; -1 when
// it is taken.
int HoldLockIn(const fs::path& folder) {
    int fd = open((folder / LockName).c_str(), O_RDWR | O_CREAT, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string StandardErrorOf(const std::function<void()>& action) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

// A runtime folder that others could tamper with, or that holds something
// else in the lock's place, is passed over for the user's own cache folder:
// there a second copy is refused, and a first one takes the lock quietly.
TEST(InstanceLock, WithoutAUsableRuntimeFolderTheLockIsInTheUsersCacheFolder) {
    const struct {
        const char* what;
        std::function<void(const Places&)> spoil;
    } cases[] = {
        {"no runtime folder", [](const Places&) { unsetenv("XDG_RUNTIME_DIR"); }},
        {"a runtime folder others can write",
         [](const Places& places) { fs::permissions(places.runtime, fs::perms::all); }},
        {"a symbolic link in the lock's place",
         [](const Places& places) { fs::create_symlink(FixtureFolder() / "elsewhere.lock", places.runtime / LockName); }},
        {"a folder in the lock's place",
         [](const Places& places) { fs::create_directory(places.runtime / LockName); }},
        {"a file named as the runtime folder", [](const Places& places) {
             fs::remove(places.runtime);
             WriteFixture("lock-run", {});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Places places;
        c.spoil(places);
        fs::create_directories(places.fallback);
        int other = HoldLockIn(places.fallback);
        ASSERT_GE(other, 0);
        int started = 0;
        std::string said = StandardErrorOf([&] { started = InitSystem(); });
        EXPECT_EQ(started, -1) << "a second copy ran beside the first";
        close(other);

        said += StandardErrorOf([&] { started = InitSystem(); });
        ASSERT_EQ(started, 0);
        EXPECT_EQ(HoldLockIn(places.fallback), -1) << "the lock is not in the cache folder";
        EndSystem();
        EXPECT_EQ(said, "");
    }
}

// Copies with runtime folders of their own keep apart, whatever one home
// holds.
TEST(InstanceLock, UsableRuntimeFolderComesBeforeTheCacheFolder) {
    Places places;
    fs::create_directories(places.fallback);
    int other = HoldLockIn(places.fallback);
    ASSERT_GE(other, 0);
    ASSERT_EQ(InitSystem(), 0);
    EXPECT_EQ(HoldLockIn(places.runtime), -1);
    EndSystem();
    close(other);
}

// With nowhere to put the lock the game still runs, and says once why a
// second copy would not be stopped.
TEST(InstanceLock, NoLockAnywhereStartsTheGameWithOneLineOfWarning) {
    const struct {
        const char* what;
        std::function<bool(const Places&)> spoil;  // false when it can't be done here
    } cases[] = {
        {"no home", [](const Places&) { return unsetenv("HOME") == 0; }},
        {"a home others can write",
         [](const Places& places) {
             fs::permissions(places.home, fs::perms::all);
             return true;
         }},
        {"a home of another user",
         [](const Places& places) { return getuid() == 0 && chown(places.home.c_str(), 65534, 65534) == 0; }},
        {"a file in the cache folder's place",
         [](const Places&) {
             WriteFixture("lock-home/.cache", {});
             return true;
         }},
        {"a cache folder others can write",
         [](const Places& places) {
             fs::create_directories(places.fallback);
             fs::permissions(places.fallback, fs::perms::all);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Places places;
        unsetenv("XDG_RUNTIME_DIR");
        if (!c.spoil(places)) continue;
        int started = -1;
        const std::string said = StandardErrorOf([&] { started = InitSystem(); });
        EXPECT_EQ(started, 0);
        EndSystem();
        EXPECT_EQ(said, "Tavolen: no private folder for the lock file, so a second copy can't be detected\n");
    }
}

// Runs the kit and sends the signal from another thread during a wait; exits
// with 0 when the run ended as after a closed window (the wait cut short, the
// next pump reporting the close) or, when it should not end, went on.
[[noreturn]] void SignalDuringAWait(int sig, bool ignoredBeforeTheStart) {
    if (ignoredBeforeTheStart) signal(sig, SIG_IGN);
    Places places;
    if (InitSystem() != 0) std::exit(2);
    std::thread sender([sig] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(getpid(), sig);
    });
    // Long enough that the signal surely comes within it.
    const bool ended = WaitMilliseconds(ignoredBeforeTheStart ? 500 : 10000) == -1 && PumpMessages() == -1;
    sender.join();
    EndSystem();
    std::exit(ended != ignoredBeforeTheStart ? 0 : 1);
}

// SIGHUP, sent when the terminal that started the game closes, ends the run
// the way SIGTERM and SIGINT do; started with it ignored (nohup), the game
// keeps ignoring it.
TEST(EndingSignals, EndTheRunAsAClosedWindowDoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int sig;
        bool ignoredBeforeTheStart;
    } cases[] = {{SIGHUP, false}, {SIGTERM, false}, {SIGINT, false}, {SIGHUP, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.ignoredBeforeTheStart ? ", ignored before the start" : ""));
        EXPECT_EXIT(SignalDuringAWait(c.sig, c.ignoredBeforeTheStart), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
