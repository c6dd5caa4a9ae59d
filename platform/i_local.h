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

// Little-endian fields of the files the kit reads (BMP, WAV).
inline uint32_t ReadU32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// i_system.cpp: the window and the run.
bool KitStarted();
SDL_Window* KitWindow();
int NewHandle();             // the next handle of any kind; -1 once they run out
void WaitWhileInactive();    // after a focus loss, until it comes back or the window closes
// Reads a regular file of at most maxBytes; false for anything else (a folder,
// a missing file, one too big).
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// i_instance.cpp: the single-copy lock and the signals that end the run.
bool TakeInstanceLock();  // false only when another copy holds it
void ReleaseInstanceLock();
void TreatHangUpAsTerminate();

// i_video.cpp: pictures and the frame.
bool StartVideo(SDL_Window* window, bool withVsync);
void StopVideo();
void ResetDrawState();       // DrawTargetFront, BlendNone, a black screen
// The SDL render driver to draw with: the one the user named, else the one SDL
// offers unless that is missing or is Mesa's CPU rasteriser behind OpenGL
// (glRenderer null for a renderer that is not OpenGL).
const char* ChooseRenderDriver(const char* requested, const char* offered, const char* glRenderer);
SDL_Renderer* KitRenderer();
void WindowToScreen(int windowX, int windowY, int* x, int* y);  // unclamped
void RedrawWindow();         // exposed or resized: the next frame is drawn and shown whatever it holds
// Draws and shows the frame built since the last clear: PresentScreen without
// the pacing, and without leaving out a frame the window already shows.
void ShowBackBuffer();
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
