// The game kit: everything the game needs from the machine (window, frame,
// pictures, drawing, sound, input, time). The game includes this header and
// nothing else of the platform; the platform knows nothing of the game.
//
// Conventions: every operation returns an int; -1 means failure. Picture and
// sound handles are positive and never reused within a run, so a stale handle
// (deleted, 0 or -1) is rejected by every call and does no harm.
#pragma once

#include <string>

// Draw targets.
constexpr int DrawTargetBack = -2;
constexpr int DrawTargetFront = -3;

// Window modes.
constexpr int WindowedMode = 1;
constexpr int FullScreenMode = 0;

// Keys.
constexpr int ScanCodeEscape = 1;

// Mouse button bits.
constexpr int MouseButtonLeft = 1;
constexpr int MouseButtonRight = 2;
constexpr int MouseButtonMiddle = 4;

// Blend modes.
constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;

// Ways to play a sound.
constexpr int PlayBackground = 1;  // once, returns at once
constexpr int PlayLoop = 2;        // looped until stopped

// The game's entry point, defined by the game; the platform's main calls it
// and exits with its result.
int WinMain(void* instance, void* previousInstance, char* commandLine, int showState);

// Start and window. Title and mode set before InitSystem are only recorded.
int SetLogOutput(int enabled);
int SetWindowTitle(const char* title);
int ChangeWindowMode(int mode);
int InitSystem();
int EndSystem();
int PumpMessages();  // 0 while running, -1 once the window was closed
int SetCursorVisible(int visible);

// Frame.
int SetDrawTarget(int target);
int ClearDrawTarget();
int PresentScreen();  // paced to the display, 60 frames a second at most

// Input, in 640 x 480 screen space; positions are not clamped.
int GetMouseButtons();
int GetMousePosition(int* x, int* y);
int IsKeyPressed(int scanCode);

// Pictures. Black is the transparent colour of every picture.
int LoadGraphFile(const char* path);
int DeleteGraphHandle(int handle, int logDeletion);
int DeleteAllGraphHandles(int logDeletion);
int DrawPartGraph(int x, int y, int srcX, int srcY, int width, int height, int handle,
                  int transparent, int mirror);
int DrawStretchedGraph(int x1, int y1, int x2, int y2, int handle, int transparent);
int DrawRotatedGraph(int centreX, int centreY, double scale, double angle, int handle,
                     int transparent, int mirror);
int SetDrawBlend(int mode, int parameter);

// Sound.
int LoadSoundFile(const char* path);
int DeleteSoundHandle(int handle, int logDeletion);
int PlaySoundHandle(int handle, int playType, int fromStart);
int StopSoundHandle(int handle);
int PlaySoundFromFile(const char* path, int playType);

// Time and chance.
int WaitMilliseconds(int milliseconds);  // pumps messages; ends early on close
int GetRandomInt(int max);               // 0..max inclusive

// The game names its files the Windows way (".\GDF\A-01.gd"); this gives the
// same path in this system's form, relative to the working directory. Every
// file the game or the kit opens goes through it.
std::string NativePath(const char* gamePath);
