// Plays the game against the recording kit, from the logo through a whole
// turn, the gallery and its viewer, and the options screen, and keeps the
// busiest frame of each screen for the benchmarks to replay:
//
//   record_frames <frame file>
//
// Busiest means most pixels drawn: each draw's rectangle clipped to the
// screen, summed over the frame; a blended draw at opacity 0 leaves no trace
// and counts nothing. Among frames of equal area the one with more blended
// pixels wins (blending costs more), then the earlier one. Draws the kit
// rejects (a deleted picture) draw nothing and are left out.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame_file.h"
#include "play.h"
#include "recording_kit.h"
#include "turn_player.h"

namespace {

using testkit::InputState;

using turnplayer::Point;

// Title, gallery and options places, in screen pixels.
constexpr Point Away = {320, 20};  // on no sprite of any screen
constexpr Point PlayItem = {125, 345};
constexpr Point GalleryItem = {125, 375};
constexpr Point OptionsItem = {125, 405};
constexpr Point ExitItem = {125, 435};
constexpr Point HiddenPicture = {529, 295};
constexpr Point NoAnswer = {352, 240};
constexpr Point FirstPageTab = {270, 65};
constexpr Point FirstThumbnail = {90, 137};
constexpr Point SwitchButton = {365, 280};

// The hidden picture takes 255 frames to fade in fully.
constexpr int FullFadeFrames = 260;

const std::vector<int> PickedZones = {5, 1, 6};

// One thing the player does: it sets the input of the coming frame, or says
// it is done, and the next one sets it.
using Action = std::function<bool(InputState&)>;

Action RestOn(Point at, int frames) {
    return [at, frames](InputState& input) mutable {
        if (frames-- == 0) return false;
        input = {0, at.x, at.y, false, false};
        return true;
    };
}

Action WaitFor(Point at, std::function<bool()> done) {
    return [at, done](InputState& input) {
        if (done()) return false;
        input = {0, at.x, at.y, false, false};
        return true;
    };
}

// The cursor rests a frame first, so the frame of the press finds the place
// lit; the button is down for one frame.
Action Press(Point at, int button) {
    int frame = 0;
    return [at, button, frame](InputState& input) mutable {
        if (frame == 3) return false;
        input = {frame == 1 ? button : 0, at.x, at.y, false, false};
        ++frame;
        return true;
    };
}

// Clicks through every message line, picks the zones, chooses the left
// button and watches the rest, until the title is back.
Action PlayTheTurn() {
    return [player = turnplayer::Player{PickedZones}](InputState& input) mutable {
        if (game.screen != ScreenPlay) return false;
        input = player.NextFrame();
        return true;
    };
}

bool On(int screen) { return game.screen == screen; }

std::vector<Action> Script() {
    return {
        WaitFor(Away, [] { return On(ScreenTitle); }),
        RestOn(Away, 30),
        // The exit dialog open with the hidden picture fading in beside it.
        Press(ExitItem, MouseButtonLeft),
        RestOn(HiddenPicture, FullFadeFrames),
        Press(NoAnswer, MouseButtonLeft),
        Press(PlayItem, MouseButtonLeft),
        PlayTheTurn(),
        WaitFor(Away, [] { return On(ScreenTitle); }),
        // The gallery's first page, then picture 0, unlocked by the turn.
        Press(GalleryItem, MouseButtonLeft),
        RestOn(Away, 10),
        Press(FirstPageTab, MouseButtonLeft),
        RestOn(Away, 10),
        Press(FirstThumbnail, MouseButtonLeft),
        RestOn(Away, 10),
        Press(Away, MouseButtonRight),
        Press(Away, MouseButtonRight),
        // The options screen's preview runs a few loops.
        Press(OptionsItem, MouseButtonLeft),
        RestOn(Away, 60),
        Press(SwitchButton, MouseButtonLeft),
        RestOn(Away, 60),
        Press(Away, MouseButtonRight),
        RestOn(Away, 10),
    };
}

// Which screen a frame belongs to: the first row whose screen matches and
// whose picture, if it names one, the frame draws (by its file name's start).
struct ScreenRule {
    int screen;
    const char* drawnPicture;
    const char* name;
};
const ScreenRule ScreenRules[] = {
    {ScreenLogo, nullptr, "logo"},
    {ScreenTitle, nullptr, "title"},
    {ScreenPlay, R"(.\GDF\H-)", "reactions"},
    {ScreenPlay, R"(.\GDF\G-13.)", "results"},
    {ScreenPlay, nullptr, "play"},
    {ScreenGallery, R"(.\GDF\C-)", "viewer"},
    {ScreenGallery, nullptr, "gallery"},
    {ScreenOptions, nullptr, "options"},
};

struct Busiest {
    bench::ScreenFrame frame;
    long long pixels = 0;
    long long blendedPixels = 0;
    int draws = 0;
    int blendedDraws = 0;
};

long long ClippedArea(const bench::FrameCall& draw) {
    const long long width = std::min(draw.x + draw.width, ScreenWidth) - std::max(draw.x, 0);
    const long long height = std::min(draw.y + draw.height, ScreenHeight) - std::max(draw.y, 0);
    return width > 0 && height > 0 ? width * height : 0;
}

class Recorder {
public:
    // Takes the drawing of a frame that has just been presented; the game's
    // records still show what it drew.
    void Take(int frameNumber) {
        const std::vector<testkit::KitCall> drawing = testkit::DrawingInFrame(frameNumber);
        testkit::ClearCalls();
        bench::ScreenFrame frame{"", frameNumber, {}};
        Busiest counted;
        bool blending = false;
        int opacity = 255;
        for (const testkit::KitCall& call : drawing) {
            if (call.result != 0) continue;
            bench::FrameCall taken;
            if (call.name == "SetDrawBlend") {
                taken.isBlend = true;
                taken.blendMode = call.ints[0];
                taken.blendParameter = call.ints[1];
                blending = taken.blendMode == BlendAlpha;
                opacity = std::clamp(taken.blendParameter, 0, 255);
            } else if (call.name == "DrawPartGraph" && call.ints[8] == 0) {
                taken = {false, 0, 0, call.ints[0], call.ints[1], call.ints[2], call.ints[3], call.ints[4],
                         call.ints[5], call.ints[7], testkit::GraphPath(call.ints[6])};
                const long long area = blending && opacity == 0 ? 0 : ClippedArea(taken);
                counted.pixels += area;
                ++counted.draws;
                if (blending) {
                    counted.blendedPixels += area;
                    ++counted.blendedDraws;
                }
            } else {
                throw std::runtime_error("frame " + std::to_string(frameNumber) + ": " + call.Text() +
                                         ": the benchmarks replay unmirrored DrawPartGraph only");
            }
            frame.calls.push_back(taken);
        }
        frame.screen = ScreenOf(frame);
        if (frame.screen.empty()) return;
        auto [best, first] = busiest.try_emplace(frame.screen);
        Busiest& kept = best->second;
        if (first || counted.pixels > kept.pixels ||
            (counted.pixels == kept.pixels && counted.blendedPixels > kept.blendedPixels)) {
            counted.frame = std::move(frame);
            kept = std::move(counted);
        }
    }

    // In the order of ScreenRules; throws when the player missed a screen.
    std::vector<const Busiest*> Screens() const {
        std::vector<const Busiest*> screens;
        for (const ScreenRule& rule : ScreenRules) {
            auto found = busiest.find(rule.name);
            if (found == busiest.end()) throw std::runtime_error(std::string("the player never saw ") + rule.name);
            screens.push_back(&found->second);
        }
        return screens;
    }

private:
    static std::string ScreenOf(const bench::ScreenFrame& frame) {
        for (const ScreenRule& rule : ScreenRules) {
            if (rule.screen != game.screen) continue;
            if (!rule.drawnPicture) return rule.name;
            for (const bench::FrameCall& call : frame.calls) {
                if (!call.isBlend && call.picture.rfind(rule.drawnPicture, 0) == 0) return rule.name;
            }
        }
        return "";
    }

    std::map<std::string, Busiest> busiest;
};

std::string Summary(const Busiest& screen) {
    char line[160];
    std::snprintf(line, sizeof line, "%-9s frame %4d: %2d draws (%d blended), %.2f screens of pixels (%.2f blended)",
                  screen.frame.screen.c_str(), screen.frame.frame, screen.draws, screen.blendedDraws,
                  screen.pixels / double(ScreenWidth * ScreenHeight),
                  screen.blendedPixels / double(ScreenWidth * ScreenHeight));
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_frames <frame file>\n");
        return 2;
    }
    try {
        const std::string output = std::filesystem::absolute(argv[1]);
        testkit::ResetKit();
        testkit::AssetFolder folder;  // every file the game loads, in a folder of its own
        Recorder recorder;
        std::vector<Action> script = Script();
        size_t next = 0;
        // The script of frame n runs before that frame, after frame n - 1 was shown.
        testkit::SetInputScript([&](int frame) {
            if (frame > 0) recorder.Take(frame - 1);
            InputState input;
            while (next < script.size()) {
                if (script[next](input)) return input;
                ++next;
            }
            input.escape = true;
            return input;
        });
        if (WinMain(nullptr, nullptr, nullptr, 0) != 0 || testkit::FrameLimitHit() || next < script.size()) {
            throw std::runtime_error("the game did not play the script to its end");
        }

        std::vector<bench::ScreenFrame> frames;
        std::vector<std::string> comments = {
            "The busiest frame of each screen, recorded from the game by record_frames.",
            "Pixels: each draw clipped to the screen, summed; 1 screen = 640 x 480."};
        for (const Busiest* screen : recorder.Screens()) {
            frames.push_back(screen->frame);
            comments.push_back(Summary(*screen));
            std::printf("%s\n", comments.back().c_str());
        }
        bench::WriteFrames(output, comments, frames);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "record_frames: %s\n", error.what());
        return 1;
    }
    return 0;
}
