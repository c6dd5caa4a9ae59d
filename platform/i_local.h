// What the kit's own files share, and the few hooks its tests and benchmark
// use. Private to the platform: the game includes kit.h only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit.h"

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// i_system.cpp: the window and the run.
bool KitStarted();
SDL_Window* KitWindow();
int NewHandle();             // the next handle of any kind; -1 once they run out
void WaitWhileInactive();    // after a focus loss, until it comes back or the window closes
// Reads a regular file of at most maxBytes; false for anything else (a folder,
// a missing file, one too big).
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// i_video.cpp: pictures and the frame.
bool StartVideo(SDL_Window* window, bool withVsync);
void StopVideo();
void ResetDrawState();       // DrawTargetFront, BlendNone, a black screen
SDL_Renderer* KitRenderer();
void WindowToScreen(int windowX, int windowY, int* x, int* y);  // unclamped
void ShowBackBuffer();       // PresentScreen without the pacing
bool ReadBackBuffer(uint32_t* pixels);  // ScreenWidth x ScreenHeight of 0x..RRGGBB

// i_sound.cpp
void StartSound();
void StopSound();

// i_input.cpp
void HandleInputEvent(const SDL_Event& event);  // the pointer entering and leaving the window too
void BeginPumpInput();  // called as every pump starts
void EndPumpInput();    // and as it ends
void ResetInput();      // buttons and keys up, as after a focus loss
void ResetPointer();    // at start: the pointer is outside the window until it enters

// i_x11.cpp: what SDL does not tell truly about a window on X11; each answers
// false on any other window system.
bool PointerInWindowPixels(SDL_Window* window, int* x, int* y);  // unclamped, outside the window too
bool RealWindowSize(SDL_Window* window, int* width, int* height);  // as the X server has made it
bool LacksFullScreenWindowManager(SDL_Window* window);
