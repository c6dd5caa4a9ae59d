// The recording kit: the game kit of kit.h for the game's tests. It draws,
// plays and waits for nothing; it records every call with its arguments,
// answers input from a script, and loads pictures and sounds from real files
// under the real layer's rules, so the game's own file handling is tested for
// real. Pair it with an AssetFolder (asset_folder.h) for the files.
//
// Typical test:
//     testkit::ResetKit();                 // and the game's own reset
//     testkit::AssetFolder folder;         // every picture and sound, cwd inside
//     testkit::InputState esc;
//     esc.escape = true;
//     testkit::SetInputScript(testkit::InputTimeline({{300, esc}}));
//     EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
//     EXPECT_EQ(testkit::Texts(testkit::DrawingInFrame(5)), (std::vector<std::string>{...}));
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_folder.h"
#include "kit.h"

namespace testkit {

// ---- The call log -------------------------------------------------------

// One kit call. Text() prints it the way tests compare it:
//     DrawPartGraph(204,207,0,0,232,66,5,1,0)   SetDrawBlend(1,253)
//     PlaySoundFromFile(".\SE\01.wav",1)        SetWindowTitle("Tavolen")
//     DrawRotatedGraph(10,20,1,0.52359877154231071,5,1,0)   (doubles with %.17g)
//     GetMousePosition()                        (its two pointers are not printed)
// A null string prints as null, without quotes.
struct KitCall {
    std::string_view name;   // the operation, e.g. "DrawPartGraph"
    int frame = 0;           // PresentScreen calls made before this call
    int result = 0;          // what the kit returned
    int intCount = 0;
    int ints[9] = {};        // the int arguments in order (for DrawRotatedGraph
                             // cx, cy, handle, transparent, mirror)
    int realCount = 0;
    double reals[2] = {};    // DrawRotatedGraph's scale and angle, exactly
    bool hasText = false;    // the call takes a title or a path
    bool textIsNull = false;
    std::string text;        // that title or path, as the game passed it

    std::string Text() const;
};

// Every call since the last ResetKit or ClearCalls, in order.
const std::vector<KitCall>& Calls();
std::vector<KitCall> CallsNamed(std::string_view name);
std::vector<KitCall> CallsInFrame(int frame);
// The drawing of one frame: DrawPartGraph, DrawStretchedGraph,
// DrawRotatedGraph and SetDrawBlend calls, in order.
std::vector<KitCall> DrawingInFrame(int frame);
int CountCalls(std::string_view name);
std::vector<std::string> Texts(const std::vector<KitCall>& calls);
// Empties the log; the frame count and all other state stay.
void ClearCalls();
// True once the log stopped growing at its cap (millions of calls: a runaway
// test); the kit itself goes on working.
bool LogOverflowed();

// Frames so far: the number of PresentScreen calls.
int PresentCount();

// ---- Input --------------------------------------------------------------

struct InputState {
    int buttons = 0;         // MouseButtonLeft | MouseButtonRight | MouseButtonMiddle
    int x = 0;
    int y = 0;
    bool escape = false;     // Esc down
    bool closed = false;     // the window has been closed (latched by the kit)
};

// The state that GetMouseButtons, GetMousePosition and IsKeyPressed answer
// from. Set it directly when a test runs RunFrame itself.
void SetInput(const InputState& state);
InputState CurrentInput();
void SetButtons(int buttons);
void SetCursor(int x, int y);
void SetEscape(bool down);
// Closes the window: PumpMessages and WaitMilliseconds return -1 from now on.
void CloseWindow();
bool WindowClosed();

// A script gives the input state for a frame number; the kit evaluates it at
// every PumpMessages with the frames presented so far. So under WinMain,
// script(n) is the input that frame n (counted from 0) sees. A state with
// closed set closes the window for good. An empty function ends scripting.
using InputScript = std::function<InputState(int frame)>;
void SetInputScript(InputScript script);

// A script made of steps: each state holds from its frame until the next
// step's; before the first step the state is all zero.
struct TimedInput {
    int fromFrame;
    InputState state;
};
InputScript InputTimeline(std::vector<TimedInput> steps);

// Safety net for broken tests: once this many frames have been presented,
// PumpMessages returns -1 for good and FrameLimitHit() is true. Default 200000.
void SetFrameLimit(int frames);
bool FrameLimitHit();

// ---- System, window and drawing state -------------------------------------

// Makes every later InitSystem return -1 (true) or 0 (false, the default).
void FailInitSystem(bool fail);
bool SystemStarted();        // an InitSystem returned 0
bool SystemEnded();          // EndSystem ran
int LogOutput();             // the last SetLogOutput value; 1 until then
std::string WindowTitle();   // the last title set; "" until then
// The mode in force: FullScreenMode until ChangeWindowMode says otherwise.
int WindowMode();
// The mode InitSystem opened the window in; -1 before a successful start.
int WindowModeAtInit();
// DrawTargetFront at first, after InitSystem and after every mode change
// while the system runs.
int DrawTarget();
// Visible at first; a mode change while the system runs hides it for full
// screen and shows it for window mode.
bool CursorVisible();
// BlendNone with parameter 255 at first and after a mode change; the
// parameter is kept clamped to 0..255 (the log holds what the game passed).
int BlendMode();
int BlendParameter();

// The sum of every WaitMilliseconds (negative waits count 0). Waits never
// sleep; they return -1 when the window is closed, else 0.
int WaitedMilliseconds();
// Input that changes in the middle of a wait, as a real one pumps messages:
// once the waits add up to atMilliseconds, the input becomes state. A state
// with closed closes the window there, so that wait ends early: it counts
// only the time up to then and returns -1. One change is kept; it happens
// once. A script's next pump sets the input as usual.
void ChangeInputWhileWaiting(int atMilliseconds, const InputState& state);

// GetRandomInt(max) takes the next queued value, clamped to 0..max; with an
// empty queue it returns 0.
void QueueRandom(const std::vector<int>& values);
int QueuedRandomCount();

// ---- Pictures -----------------------------------------------------------
// LoadGraphFile takes the path through NativePath and accepts a regular file
// holding a Windows BMP: it must begin with "BM", have an
// info header of 40 bytes or more, a width of 1..4096, a height of 1..4096 or
// -1..-4096 (top-down), 1, 4, 8, 16, 24 or 32 bits a pixel, compression 0..3,
// and its pixel data inside the file. Anything else gives -1. Handles count
// up from 1 (pictures and sounds each their own count) and are never reused
// until ResetKit. Every drawing call returns 0 for a live handle and -1 for
// any other (0, -1, unknown, deleted), and is recorded either way. Deleting a
// handle that is not live returns -1 and changes nothing. A mode change while
// the system runs, DeleteAllGraphHandles and EndSystem kill every picture.

bool IsGraphLive(int handle);
int LiveGraphCount();
std::string GraphPath(int handle);   // the game's path; "" for an unknown handle
int GraphWidth(int handle);          // 0 for an unknown handle
int GraphHeight(int handle);         // positive even for a top-down file
// The handle of the last successful load of exactly this path; -1 if none.
int LastGraphLoadedFrom(const std::string& gamePath);

// ---- Sounds -------------------------------------------------------------
// LoadSoundFile and PlaySoundFromFile accept any regular file at the native
// path. PlaySoundHandle and PlaySoundFromFile accept PlayBackground and
// PlayLoop only. PlaySoundFromFile keeps one sound: each call first drops the
// one it keeps, so a failed call leaves none.

bool IsSoundLive(int handle);
bool IsSoundPlaying(int handle);     // played and not stopped since
bool IsSoundLooping(int handle);     // playing with PlayLoop
std::string SoundPath(int handle);
int LastSoundLoadedFrom(const std::string& gamePath);
// The path of the sound PlaySoundFromFile keeps; "" when it keeps none.
std::string FileSound();

// ---- Reset --------------------------------------------------------------

// Everything back to the start: log, frame count, input and script, frame
// limit, init failure, window and drawing state, waits, random queue, every
// picture and sound, and the handle counts.
void ResetKit();

}  // namespace testkit
