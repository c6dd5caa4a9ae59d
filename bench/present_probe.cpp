// A measuring probe for the real program, never part of it: preloaded with
// LD_PRELOAD, it writes the CLOCK_MONOTONIC time of every frame the program
// shows (SDL_RenderPresent, SDL_UpdateWindowSurface), in nanoseconds, one a
// line, to the file named by PRESENT_PROBE_LOG. A frame the program does not
// show leaves no line.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void NoteFrame() {
    static const int log = [] {
        const char* path = std::getenv("PRESENT_PROBE_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    if (log < 0) return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
    if (write(log, line, static_cast<size_t>(length)) != length) return;  // a lost line only
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    NoteFrame();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = next(window);
    NoteFrame();
    return result;
}

}  // extern "C"
