// The frame benchmarks' shared part (see sdl_bench.h).
#include "sdl_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace bench {

// Gives both frame programs a text naming their renderer and one timed benchmark per recorded
// screen. Each program describes its live renderer first, then passes that text as the label along
// with its own draw callback. The registered closures refer to the caller's frames, so that vector
// must outlive the benchmark run.
std::string DescribeRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
    std::string description = info.name;
    constexpr unsigned RendererString = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    // Comparing six characters also admits names such as "opengles2". The string can only be
    // queried while a context is current.
    if (std::strncmp(info.name, "opengl", 6) == 0 && SDL_GL_GetCurrentContext()) {
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(RendererString) : nullptr;
        if (name) description += std::string(": ") + reinterpret_cast<const char*>(name);
    }
    return description + " on " + SDL_GetCurrentVideoDriver();
}

void PrintRenderDrivers() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        // A driver whose query fails is left out of the list.
        if (SDL_GetRenderDriverInfo(i, &info) == 0) std::printf("%s\n", info.name);
    }
}

void RegisterFrameBenchmarks(const std::vector<ScreenFrame>& frames,
                             const std::function<void(const ScreenFrame&)>& drawAndShow,
                             const std::string& label) {
    for (const ScreenFrame& frame : frames) {
        // The frame is captured by reference, while the callback and label are copied, as the
        // closure runs after this function has returned.
        benchmark::RegisterBenchmark(("frame/" + frame.screen).c_str(),
                                     [&frame, drawAndShow, label](benchmark::State& state) {
                                         for (auto _ : state) drawAndShow(frame);
                                         state.SetLabel(label);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->MinWarmUpTime(0.2)
            ->MinTime(0.5);
    }
}

}  // namespace bench
