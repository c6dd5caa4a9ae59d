// The single-copy lock and the signals that end the run.
#include "i_local.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int instanceLock = -1;

enum class LockResult { Taken, HeldByAnotherCopy, NotPossible };

// A folder only this user can write, so that nobody else can put something
// in the lock's place and let a second copy run; -1 for anything else.
int OpenPrivateFolder(int parent, const char* path) {
    int fd = openat(parent, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_uid != getuid() || (info.st_mode & (S_IWGRP | S_IWOTH))) {
        close(fd);
        return -1;
    }
    return fd;
}

int OpenOrMakePrivateFolder(int parent, const char* name) {
    if (mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return -1;
    return OpenPrivateFolder(parent, name);
}

// Only an absolute path names the same folder for every copy.
int OpenPrivateFolderFromEnvironment(const char* variable) {
    const char* path = std::getenv(variable);
    return path && path[0] == '/' ? OpenPrivateFolder(AT_FDCWD, path) : -1;
}

// The user's own cache folder stands in for a runtime folder: $HOME/.cache/tavolen.
int OpenFallbackFolder() {
    int home = OpenPrivateFolderFromEnvironment("HOME");
    if (home < 0) return -1;
    int cache = OpenOrMakePrivateFolder(home, ".cache");
    close(home);
    if (cache < 0) return -1;
    int folder = OpenOrMakePrivateFolder(cache, "tavolen");
    close(cache);
    return folder;
}

// Takes the lock file in the folder and closes the folder. The file is never
// unlinked: the lock goes with the descriptor, also on a crash.
LockResult LockIn(int folder) {
    if (folder < 0) return LockResult::NotPossible;
    const std::string name = "tavolen-" + std::to_string(getuid()) + ".lock";
    int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    close(folder);
    if (fd < 0) return LockResult::NotPossible;
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_uid != getuid() || !S_ISREG(info.st_mode)) {
        close(fd);
        return LockResult::NotPossible;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? LockResult::HeldByAnotherCopy : LockResult::NotPossible;
    }
    instanceLock = fd;
    return LockResult::Taken;
}

void ForwardHangUp(int) {
    const int savedErrno = errno;
    kill(getpid(), SIGTERM);
    errno = savedErrno;
}

}  // namespace

// A second copy of the game must not start. The lock is held for the whole
// run; a lock that cannot be taken anywhere does not stop the game.
bool TakeInstanceLock() {
    LockResult result = LockIn(OpenPrivateFolderFromEnvironment("XDG_RUNTIME_DIR"));
    if (result == LockResult::NotPossible) result = LockIn(OpenFallbackFolder());
    if (result == LockResult::NotPossible) {
        std::fputs("Tavolen: no private folder for the lock file, so a second copy can't be detected\n", stderr);
    }
    return result != LockResult::HeldByAnotherCopy;
}

void ReleaseInstanceLock() {
    if (instanceLock >= 0) close(instanceLock);
    instanceLock = -1;
}

// SIGHUP (the terminal that started the game closed) takes SIGTERM's road:
// while SDL runs it turns SIGTERM into a quit at the next pump, so the frame
// and its loads finish and the run ends as after a closed window. Left alone
// when already ignored (nohup) or handled.
void TreatHangUpAsTerminate() {
    struct sigaction current;
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction forward {};
    forward.sa_handler = ForwardHangUp;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &forward, nullptr);
}
