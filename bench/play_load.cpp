// load/play (see play_load.h).
#include "play_load.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "play.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Times the play scene's loading by calling the game's own scene and click functions. Registering
// only stores the lambda; its work happens when the benchmark runs, in a game folder under the
// directory current at that moment. The screen and picks are set in the shared game record before
// the loop, and each pass drops its pictures and music off the clock, so the next one loads them
// again.
const int ReactionZones[] = {5, 1, 6};

}  // namespace

void RegisterPlaySceneLoad(const std::string& assetFolder, const std::string& label,
                           const std::function<void()>& afterward) {
    auto load = [assetFolder, label, afterward](benchmark::State& state) {
        const fs::path workingFolder = fs::current_path();
        const fs::path gameFolder = workingFolder / "game";
        // The library may call this function several times with different iteration counts; only
        // the first call copies.
        if (!fs::exists(gameFolder)) fs::copy(assetFolder, gameFolder, fs::copy_options::recursive);
        fs::current_path(gameFolder);
        // The play scene loads its message pictures only for the play screen.
        game.screen = ScreenPlay;
        for (int panel = 0; panel < 3; ++panel) game.picks[panel] = ReactionZones[panel];
        for (auto _ : state) {
            LoadScene(ScenePlay);
            FrontSprite(leftChoiceButton).fade = 1;  // lit, as the choice finds it
            PathBuffer path = {};
            HandleChoiceClick(path);
            state.PauseTiming();
            const bool failed = game.quitRequested != 0;
            DeleteAllGraphHandles(0);
            DeleteSoundHandle(game.musicHandle, 0);
            game.musicHandle = 0;  // as before the run's first play scene
            state.ResumeTiming();
            if (failed) {
                state.SkipWithError("a picture of the play scene did not load");
                break;
            }
        }
        // Reached after a failed load too, so later benchmarks find their directory and pictures
        // again.
        fs::current_path(workingFolder);
        afterward();
        state.SetLabel(label);
    };
    benchmark::RegisterBenchmark("load/play", load)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->MinTime(0.5);
}

}  // namespace bench
