// The recording kit: kit.h for the game's tests (see recording_kit.h).
#include "recording_kit.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <optional>

namespace testkit {
namespace {

// ResetKit brings this value back too, because KitState takes it as the default of frameLimit.
constexpr int DefaultFrameLimit = 200000;
// A runaway test at the frame limit would log tens of millions of calls.
constexpr std::size_t MaxLoggedCalls = 4000000;
// Far above the game's largest picture; a header claiming more is damaged.
constexpr int MaxPictureSide = 4096;
constexpr int InitialBlendParameter = 255;

// There is one entry for each successful load. It stays after deletion with live false, so its
// path and size can still be read and its handle number is not given out again.
struct Picture {
    std::string path;
    int width;
    int height;
    bool live;
};

// Deleting a sound or ending the system rebuilds the entry from its path alone, which clears all
// three flags together.
struct Sound {
    std::string path;
    bool live;
    bool playing;
    bool looping;
};

// The defaults are the state before the game starts. ResetKit assigns a fresh object, so a field
// added here with a default is reset without further code.
struct KitState {
    std::vector<KitCall> calls;
    bool logOverflowed = false;
    int presents = 0;
    int pumps = 0;
    int frameLimit = DefaultFrameLimit;
    bool frameLimitHit = false;

    InputState input;
    InputScript script;
    // Latched: input.closed can go back to false with the next SetInput, but this stays true until
    // ResetKit.
    bool windowClosed = false;

    bool failInit = false;
    bool started = false;
    bool ended = false;
    int logOutput = 1;
    std::string title;
    int windowMode = FullScreenMode;
    int windowModeAtInit = -1;
    int drawTarget = DrawTargetFront;
    bool cursorVisible = true;
    int blendMode = BlendNone;
    int blendParameter = InitialBlendParameter;

    int waited = 0;
    struct WaitChange {
        int atMilliseconds;
        InputState state;
    };
    // Empty when no change is pending; WaitMilliseconds empties it as soon as it has applied the
    // change.
    std::optional<WaitChange> waitChange;
    std::deque<int> randoms;

    std::vector<Picture> pictures;  // handle h is pictures[h - 1]
    std::vector<Sound> sounds;      // handle h is sounds[h - 1]
    std::string fileSound;
};

KitState kit;

// Hands result straight back, so an operation can log and return in one statement. The lists must
// fit KitCall's arrays, nine ints and two doubles, as nothing here checks it; DrawPartGraph fills
// all nine. The name is kept as a view, so it must outlive the log, as the string literals passed
// here do.
int Logged(int result, std::string_view name, std::initializer_list<int> ints,
           std::initializer_list<double> reals = {}) {
    // At the cap the call is dropped but its result still goes back, so the game behaves the same
    // with a full log.
    if (kit.calls.size() >= MaxLoggedCalls) {
        kit.logOverflowed = true;
        return result;
    }
    KitCall call;
    call.name = name;
    // The frame is the number of presents finished so far, so calls before the first PresentScreen
    // belong to frame 0.
    call.frame = kit.presents;
    call.result = result;
    for (int value : ints) call.ints[call.intCount++] = value;
    for (double value : reals) call.reals[call.realCount++] = value;
    kit.calls.push_back(call);
    return result;
}

int LoggedWithText(int result, std::string_view name, const char* text,
                   std::initializer_list<int> ints) {
    Logged(result, name, ints);
    // When the log is full, Logged has added nothing and back() would be an earlier call, which
    // must not get this text.
    if (!kit.logOverflowed) {
        KitCall& call = kit.calls.back();
        call.hasText = true;
        // A null pointer is flagged apart from the text, so that Text() can tell it from an empty
        // string.
        call.textIsNull = text == nullptr;
        if (text) call.text = text;
    }
    return result;
}

bool IsRegularFile(const std::string& nativePath) {
    struct stat info;
    return stat(nativePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Each byte is widened to unsigned 32 bits before its shift; as a plain int, a top byte of 128 or
// more would be shifted into the sign bit. The bytes 54, 1, 0, 0 give 54 + 256 = 310.
std::uint32_t Little32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
           std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
}

unsigned Little16(const unsigned char* bytes) { return bytes[0] | bytes[1] << 8; }

// The real layer's test of a picture file, without decoding its pixels.
bool ReadBmpSize(const std::string& nativePath, int& width, int& height) {
    struct stat info;
    // The type is checked before opening, since on POSIX systems fopen can succeed on a folder in
    // read mode.
    if (stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (!file) return false;
    unsigned char header[54];
    std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // The 54 bytes are the 14-byte file header and a 40-byte info header. A masked file fails here
    // until the game has put its "BM" back.
    if (got < sizeof header || header[0] != 'B' || header[1] != 'M') return false;

    std::uint32_t dataOffset = Little32(header + 10);
    std::uint32_t infoSize = Little32(header + 14);
    // Both sides are read as signed numbers: a negative height marks a top-down file, and a
    // negative width falls to the w < 1 test below.
    auto w = std::int32_t(Little32(header + 18));
    auto h = std::int32_t(Little32(header + 22));
    unsigned bitsPerPixel = Little16(header + 28);
    std::uint32_t compression = Little32(header + 30);
    bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                      bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    // Bounding h on both sides here also makes the later -h harmless, since the lowest 32-bit
    // value, which has no positive counterpart, is already turned away.
    if (infoSize < 40 || w < 1 || w > MaxPictureSide || h == 0 || h < -MaxPictureSide ||
        h > MaxPictureSide || !knownDepth || compression > 3)
        return false;
    std::uint64_t fileSize = std::uint64_t(info.st_size);
    // The sum is made in 64 bits, so a huge infoSize cannot wrap round to a small one. Turning
    // away an offset beyond the file also keeps fileSize - dataOffset below from wrapping.
    if (dataOffset < 14 + std::uint64_t(infoSize) || dataOffset > fileSize) return false;
    if (compression == 0) {
        // Rows are padded to whole groups of four bytes. A 24-bit row of 3 pixels has 72 bits: (72
        // + 31) / 32 is 3, times 4 is 12 bytes. Only uncompressed data has a length that follows
        // from the size, so the other kinds are checked by their offset alone.
        std::uint64_t rowBytes = (std::uint64_t(w) * bitsPerPixel + 31) / 32 * 4;
        if (rowBytes * std::uint64_t(h < 0 ? -h : h) > fileSize - dataOffset) return false;
    }
    // The outputs are written only on success; after a false return the caller's values are
    // unchanged.
    width = w;
    height = h < 0 ? -h : h;
    return true;
}

// Finds deleted pictures as well, which the path and size queries rely on. The pointer goes into
// the vector, so it must not be kept across a load, which may move the entries.
Picture* FindPicture(int handle) {
    if (handle < 1 || handle > int(kit.pictures.size())) return nullptr;
    return &kit.pictures[handle - 1];
}

// Operations that need a usable picture go through here, so a deleted handle fails just like one
// that was never given out.
Picture* LivePicture(int handle) {
    Picture* picture = FindPicture(handle);
    return picture && picture->live ? picture : nullptr;
}

Sound* FindSound(int handle) {
    if (handle < 1 || handle > int(kit.sounds.size())) return nullptr;
    return &kit.sounds[handle - 1];
}

Sound* LiveSound(int handle) {
    Sound* sound = FindSound(handle);
    return sound && sound->live ? sound : nullptr;
}

void KillAllPictures() {
    for (Picture& picture : kit.pictures) picture.live = false;
}

bool IsPlayType(int playType) { return playType == PlayBackground || playType == PlayLoop; }

// Both flags are needed, because started stays true after EndSystem.
bool SystemRunning() { return kit.started && !kit.ended; }

// Only the handle decides the result; coordinates and sizes are logged but not judged.
int DrawResult(int handle) { return LivePicture(handle) ? 0 : -1; }

// The two causes stay separate flags, so a test can tell a window that was closed from a run
// stopped by the frame limit.
bool Closed() { return kit.windowClosed || kit.frameLimitHit; }

}  // namespace

// ---- Log ----------------------------------------------------------------

std::string KitCall::Text() const {
    std::string out(name);
    out += '(';
    bool first = true;
    auto separate = [&] {
        if (!first) out += ',';
        first = false;
    };
    if (hasText) {
        separate();
        out += textIsNull ? std::string("null") : '"' + text + '"';
    }
    char number[40];
    for (int i = 0; i < intCount; ++i) {
        // DrawRotatedGraph's doubles come after the centre.
        if (i == 2) {
            for (int r = 0; r < realCount; ++r) {
                separate();
                // Seventeen significant digits are enough to tell any two different doubles apart,
                // so equal text means equal values.
                std::snprintf(number, sizeof number, "%.17g", reals[r]);
                out += number;
            }
        }
        separate();
        std::snprintf(number, sizeof number, "%d", ints[i]);
        out += number;
    }
    out += ')';
    return out;
}

// This is the live log itself: later kit calls add to it and can move its entries. The filtered
// queries below return copies instead.
const std::vector<KitCall>& Calls() { return kit.calls; }

std::vector<KitCall> CallsNamed(std::string_view name) {
    std::vector<KitCall> found;
    for (const KitCall& call : kit.calls)
        if (call.name == name) found.push_back(call);
    return found;
}

std::vector<KitCall> CallsInFrame(int frame) {
    std::vector<KitCall> found;
    for (const KitCall& call : kit.calls)
        if (call.frame == frame) found.push_back(call);
    return found;
}

std::vector<KitCall> DrawingInFrame(int frame) {
    std::vector<KitCall> found;
    for (const KitCall& call : kit.calls) {
        bool drawing = call.name == "DrawPartGraph" || call.name == "DrawStretchedGraph" ||
                       call.name == "DrawRotatedGraph" || call.name == "SetDrawBlend";
        if (call.frame == frame && drawing) found.push_back(call);
    }
    return found;
}

int CountCalls(std::string_view name) {
    return int(std::count_if(kit.calls.begin(), kit.calls.end(),
                             [&](const KitCall& call) { return call.name == name; }));
}

std::vector<std::string> Texts(const std::vector<KitCall>& calls) {
    std::vector<std::string> texts;
    for (const KitCall& call : calls) texts.push_back(call.Text());
    return texts;
}

// Clearing the overflow flag with the log lets LoggedWithText attach texts again.
void ClearCalls() {
    kit.calls.clear();
    kit.logOverflowed = false;
}

bool LogOverflowed() { return kit.logOverflowed; }

int PresentCount() { return kit.presents; }

// ---- Input --------------------------------------------------------------

void SetInput(const InputState& state) {
    kit.input = state;
    // Only a true value is passed on, so a later state with closed false does not reopen the
    // window.
    if (state.closed) kit.windowClosed = true;
}

InputState CurrentInput() { return kit.input; }
void SetButtons(int buttons) { kit.input.buttons = buttons; }

void SetCursor(int x, int y) {
    kit.input.x = x;
    kit.input.y = y;
}

void SetEscape(bool down) { kit.input.escape = down; }

void CloseWindow() {
    kit.input.closed = true;
    kit.windowClosed = true;
}

bool WindowClosed() { return kit.windowClosed; }
// The current input stays as it is until the next PumpMessages runs the script.
void SetInputScript(InputScript script) { kit.script = std::move(script); }

InputScript InputTimeline(std::vector<TimedInput> steps) {
    // The steps may come in any order. The sort is stable, so of two steps for the same frame the
    // one given later wins.
    std::stable_sort(steps.begin(), steps.end(), [](const TimedInput& a, const TimedInput& b) {
        return a.fromFrame < b.fromFrame;
    });
    return [steps](int frame) {
        InputState state;
        for (const TimedInput& step : steps) {
            // With steps at frames 10 and 300, frame 5 stops at once with the zero state, frame 12
            // keeps the first step's state, and frame 300 takes the second's.
            if (step.fromFrame > frame) break;
            state = step.state;
        }
        return state;
    };
}

// Raising the limit after it was hit does not revive the run, since frameLimitHit stays set until
// ResetKit.
void SetFrameLimit(int frames) { kit.frameLimit = frames; }
bool FrameLimitHit() { return kit.frameLimitHit; }

// ---- System state -------------------------------------------------------

void FailInitSystem(bool fail) { kit.failInit = fail; }
bool SystemStarted() { return kit.started; }
bool SystemEnded() { return kit.ended; }
int LogOutput() { return kit.logOutput; }
std::string WindowTitle() { return kit.title; }
int WindowMode() { return kit.windowMode; }
int WindowModeAtInit() { return kit.windowModeAtInit; }
int DrawTarget() { return kit.drawTarget; }
bool CursorVisible() { return kit.cursorVisible; }
int BlendMode() { return kit.blendMode; }
int BlendParameter() { return kit.blendParameter; }
int WaitedMilliseconds() { return kit.waited; }

void ChangeInputWhileWaiting(int atMilliseconds, const InputState& state) {
    kit.waitChange = KitState::WaitChange{atMilliseconds, state};
}

void QueueRandom(const std::vector<int>& values) {
    // Values join the end of the queue, so several calls add up instead of replacing each other.
    kit.randoms.insert(kit.randoms.end(), values.begin(), values.end());
}

int QueuedRandomCount() { return int(kit.randoms.size()); }

// ---- Pictures and sounds ------------------------------------------------

bool IsGraphLive(int handle) { return LivePicture(handle) != nullptr; }

int LiveGraphCount() {
    return int(std::count_if(kit.pictures.begin(), kit.pictures.end(),
                             [](const Picture& picture) { return picture.live; }));
}

std::string GraphPath(int handle) {
    Picture* picture = FindPicture(handle);
    return picture ? picture->path : std::string();
}

int GraphWidth(int handle) {
    Picture* picture = FindPicture(handle);
    return picture ? picture->width : 0;
}

int GraphHeight(int handle) {
    Picture* picture = FindPicture(handle);
    return picture ? picture->height : 0;
}

int LastGraphLoadedFrom(const std::string& gamePath) {
    // Searching from the newest handle down makes a reloaded file give its latest handle, even if
    // that picture has been deleted since.
    for (int handle = int(kit.pictures.size()); handle >= 1; --handle)
        if (kit.pictures[handle - 1].path == gamePath) return handle;
    return -1;
}

bool IsSoundLive(int handle) { return LiveSound(handle) != nullptr; }

bool IsSoundPlaying(int handle) {
    Sound* sound = LiveSound(handle);
    return sound && sound->playing;
}

bool IsSoundLooping(int handle) {
    Sound* sound = LiveSound(handle);
    return sound && sound->playing && sound->looping;
}

std::string SoundPath(int handle) {
    Sound* sound = FindSound(handle);
    return sound ? sound->path : std::string();
}

int LastSoundLoadedFrom(const std::string& gamePath) {
    for (int handle = int(kit.sounds.size()); handle >= 1; --handle)
        if (kit.sounds[handle - 1].path == gamePath) return handle;
    return -1;
}

std::string FileSound() { return kit.fileSound; }

void ResetKit() { kit = KitState(); }

}  // namespace testkit

// ---- The kit operations -------------------------------------------------

using namespace testkit;

int SetLogOutput(int enabled) {
    kit.logOutput = enabled;
    return Logged(0, "SetLogOutput", {enabled});
}

int SetWindowTitle(const char* title) {
    // A null title fails and leaves the earlier one in force.
    if (title) kit.title = title;
    return LoggedWithText(title ? 0 : -1, "SetWindowTitle", title, {});
}

int ChangeWindowMode(int mode) {
    int result = -1;
    if (mode == WindowedMode || mode == FullScreenMode) {
        kit.windowMode = mode;
        // Before the start there is nothing to lose, so only the mode changes. On a running system
        // the pictures die and the game must load them again; sounds are left alone.
        if (SystemRunning()) {
            KillAllPictures();
            kit.drawTarget = DrawTargetFront;
            kit.blendMode = BlendNone;
            kit.blendParameter = InitialBlendParameter;
            kit.cursorVisible = mode == WindowedMode;
        }
        result = 0;
    }
    return Logged(result, "ChangeWindowMode", {mode});
}

int InitSystem() {
    int result = -1;
    // A failed start changes no state, so the flags still describe what was true before.
    if (!kit.failInit) {
        kit.started = true;
        // Needed for a second start after EndSystem, which would otherwise still count as ended.
        kit.ended = false;
        kit.windowModeAtInit = kit.windowMode;
        kit.drawTarget = DrawTargetFront;
        result = 0;
    }
    return Logged(result, "InitSystem", {});
}

int EndSystem() {
    KillAllPictures();
    // The paths stay, so SoundPath still answers for the old handles.
    for (Sound& sound : kit.sounds) sound = Sound{sound.path, false, false, false};
    kit.fileSound.clear();
    kit.ended = true;
    return Logged(0, "EndSystem", {});
}

int PumpMessages() {
    ++kit.pumps;
    // Pumps count as frames too, so a loop that never presents stops as well.
    if (std::max(kit.presents, kit.pumps - 1) >= kit.frameLimit) kit.frameLimitHit = true;
    // The script replaces the whole input, including values set directly since the last pump. It
    // runs before the result is worked out, so a state with closed already makes this pump return
    // -1.
    if (kit.script) SetInput(kit.script(kit.presents));
    return Logged(Closed() ? -1 : 0, "PumpMessages", {});
}

int SetCursorVisible(int visible) {
    kit.cursorVisible = visible != 0;
    return Logged(0, "SetCursorVisible", {visible});
}

int SetDrawTarget(int target) {
    int result = -1;
    if (target == DrawTargetBack || target == DrawTargetFront) {
        kit.drawTarget = target;
        result = 0;
    }
    return Logged(result, "SetDrawTarget", {target});
}

int ClearDrawTarget() { return Logged(0, "ClearDrawTarget", {}); }

int PresentScreen() {
    // Logged before the count goes up, so the call belongs to the frame it finishes.
    Logged(0, "PresentScreen", {});
    ++kit.presents;
    return 0;
}

int GetMouseButtons() { return Logged(kit.input.buttons, "GetMouseButtons", {}); }

int GetMousePosition(int* x, int* y) {
    if (x) *x = kit.input.x;
    if (y) *y = kit.input.y;
    return Logged(0, "GetMousePosition", {});
}

int IsKeyPressed(int scanCode) {
    int down = scanCode == ScanCodeEscape && kit.input.escape ? 1 : 0;
    return Logged(down, "IsKeyPressed", {scanCode});
}

int LoadGraphFile(const char* path) {
    int result = -1;
    int width = 0;
    int height = 0;
    if (path && ReadBmpSize(NativePath(path), width, height)) {
        // The game's own path is stored, not the native one, because LastGraphLoadedFrom compares
        // with what the game passed.
        kit.pictures.push_back(Picture{path, width, height, true});
        result = int(kit.pictures.size());
    }
    return LoggedWithText(result, "LoadGraphFile", path, {});
}

int DeleteGraphHandle(int handle, int logDeletion) {
    Picture* picture = LivePicture(handle);
    if (picture) picture->live = false;
    return Logged(picture ? 0 : -1, "DeleteGraphHandle", {handle, logDeletion});
}

int DeleteAllGraphHandles(int logDeletion) {
    KillAllPictures();
    return Logged(0, "DeleteAllGraphHandles", {logDeletion});
}

int DrawPartGraph(int x, int y, int srcX, int srcY, int width, int height, int handle,
                  int transparent, int mirror) {
    return Logged(DrawResult(handle), "DrawPartGraph",
                  {x, y, srcX, srcY, width, height, handle, transparent, mirror});
}

int DrawStretchedGraph(int x1, int y1, int x2, int y2, int handle, int transparent) {
    return Logged(DrawResult(handle), "DrawStretchedGraph", {x1, y1, x2, y2, handle, transparent});
}

int DrawRotatedGraph(int centreX, int centreY, double scale, double angle, int handle,
                     int transparent, int mirror) {
    return Logged(DrawResult(handle), "DrawRotatedGraph",
                  {centreX, centreY, handle, transparent, mirror}, {scale, angle});
}

int SetDrawBlend(int mode, int parameter) {
    int result = -1;
    // An unknown mode leaves both mode and parameter as they were.
    if (mode == BlendNone || mode == BlendAlpha) {
        kit.blendMode = mode;
        kit.blendParameter = std::clamp(parameter, 0, 255);
        result = 0;
    }
    return Logged(result, "SetDrawBlend", {mode, parameter});
}

int LoadSoundFile(const char* path) {
    int result = -1;
    if (path && IsRegularFile(NativePath(path))) {
        kit.sounds.push_back(Sound{path, true, false, false});
        result = int(kit.sounds.size());
    }
    return LoggedWithText(result, "LoadSoundFile", path, {});
}

int DeleteSoundHandle(int handle, int logDeletion) {
    Sound* sound = LiveSound(handle);
    if (sound) *sound = Sound{sound->path, false, false, false};
    return Logged(sound ? 0 : -1, "DeleteSoundHandle", {handle, logDeletion});
}

int PlaySoundHandle(int handle, int playType, int fromStart) {
    Sound* sound = LiveSound(handle);
    bool played = sound && IsPlayType(playType);
    if (played) {
        sound->playing = true;
        // Playing again with PlayBackground ends the looping. A refused play type leaves the sound
        // as it was.
        sound->looping = playType == PlayLoop;
    }
    return Logged(played ? 0 : -1, "PlaySoundHandle", {handle, playType, fromStart});
}

int StopSoundHandle(int handle) {
    Sound* sound = LiveSound(handle);
    // A live sound that is not playing also counts as stopped, and the call succeeds.
    if (sound) sound->playing = sound->looping = false;
    return Logged(sound ? 0 : -1, "StopSoundHandle", {handle});
}

int PlaySoundFromFile(const char* path, int playType) {
    kit.fileSound.clear();
    // The null test comes first, so NativePath is not reached without a path.
    bool played = path && IsPlayType(playType) && IsRegularFile(NativePath(path));
    if (played) kit.fileSound = path;
    return LoggedWithText(played ? 0 : -1, "PlaySoundFromFile", path, {playType});
}

int WaitMilliseconds(int milliseconds) {
    int length = std::max(milliseconds, 0);
    // The comparison is strict: a change at 300 does not happen in a wait that ends at exactly
    // 300, but in the next one of positive length. Once the window is closed, the change is no
    // longer applied.
    if (kit.waitChange && kit.waitChange->atMilliseconds < kit.waited + length && !Closed()) {
        SetInput(kit.waitChange->state);
        // With 100 already waited, a change at 250 and a wait of 200, a closing state cuts the
        // length to 150 and the sum ends at 250. A change time already past gives 0, not a
        // negative length.
        if (Closed()) length = std::max(kit.waitChange->atMilliseconds - kit.waited, 0);
        kit.waitChange.reset();
    }
    kit.waited += length;
    return Logged(Closed() ? -1 : 0, "WaitMilliseconds", {milliseconds});
}

int GetRandomInt(int max) {
    int value = 0;
    if (!kit.randoms.empty()) {
        // The inner max keeps the upper bound from falling below 0, which clamp does not allow. A
        // queued 7 with max 3 gives 3; a negative max gives 0 and still uses up the value.
        value = std::clamp(kit.randoms.front(), 0, std::max(max, 0));
        kit.randoms.pop_front();
    }
    return Logged(value, "GetRandomInt", {max});
}
