// Benchmarks of the kit layer on the game's own frames and loads:
//
//   bench_kit <frame file> <asset folder> [benchmark flags]
//   bench_kit --render-drivers
//
// frame/<screen>: the busiest frame of each screen (from record_frames)
//   replayed through the kit: clear, the recorded calls, ShowBackBuffer, which
//   draws and shows the frame every time, without the 60 Hz pacing.
// load/play: the play scene's load through the game's own code (play_load.h).
//
// Pictures are read from private copies; the asset folder is never written.
// The renderer is the kit's choice; SDL_RENDER_DRIVER names another.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "frame_file.h"
#include "i_local.h"
#include "play_load.h"
#include "sdl_bench.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> replayPictures;
std::map<std::string, int> handles;  // game path -> the kit's handle

void LoadReplayPictures() {
    for (const std::string& picture : replayPictures) {
        const int handle = LoadGraphFile(picture.c_str());
        if (handle < 0) throw std::runtime_error("the kit did not load " + picture);
        handles[picture] = handle;
    }
}

void ReplayFrame(const bench::ScreenFrame& frame) {
    ClearDrawTarget();
    for (const bench::FrameCall& call : frame.calls) {
        if (call.isBlend) {
            SetDrawBlend(call.blendMode, call.blendParameter);
        } else {
            DrawPartGraph(call.x, call.y, call.srcX, call.srcY, call.width, call.height, handles.at(call.picture),
                          call.transparent, 0);
        }
    }
    ShowBackBuffer();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--render-drivers") == 0) {
        bench::PrintRenderDrivers();
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_kit <frame file> <asset folder> [benchmark flags]\n"
                             "       bench_kit --render-drivers\n");
        return 2;
    }
    try {
        const std::vector<bench::ScreenFrame> frames = bench::ReadFrames(argv[1]);
        const std::string assetFolder = fs::absolute(argv[2]);
        replayPictures = bench::PicturesOf(frames);
        bench::PictureCopy copy(assetFolder, replayPictures);
        // A lock folder of its own, so that a running game does not stop the benchmark.
        const std::string runtimeFolder = copy.Folder() + "/run";
        mkdir(runtimeFolder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        if (InitSystem() != 0) throw std::runtime_error("the kit did not start (no display?)");
        SetDrawTarget(DrawTargetBack);
        LoadReplayPictures();
        const std::string renderer = bench::DescribeRenderer(KitRenderer());
        bench::RegisterFrameBenchmarks(frames, ReplayFrame, renderer);
        bench::RegisterPlaySceneLoad(assetFolder, renderer, LoadReplayPictures);
        benchmark::RunSpecifiedBenchmarks();
        EndSystem();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_kit: %s\n", error.what());
        return 1;
    }
    return 0;
}
