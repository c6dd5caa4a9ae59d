// Mouse and keyboard, as of the events the pump has handled.
#include "i_local.h"

namespace {

// Kept from the events, since SDL's own state misses quick clicks. A press
// counts as down until a pump has ended after it, so that a click or key tap
// whose release comes at once (in the same pump, or in a wait between two
// pumps) is still seen by one frame.
struct Presses {
    int held;
    int pressed;  // since the last pump began, or not yet through a pump
    int shown;    // pressed, and a pump has ended since
};

Presses mouseButtons{};
Presses escapeKey{};  // bit 1: Esc

void Press(Presses& presses, int bits) {
    presses.held |= bits;
    presses.pressed |= bits;
    presses.shown &= ~bits;
}

void Release(Presses& presses, int bits) {
    presses.held &= ~bits;
}

int Down(const Presses& presses) {
    return presses.held | presses.pressed;
}

int ButtonBit(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButtonLeft;
    case SDL_BUTTON_RIGHT:
        return MouseButtonRight;
    case SDL_BUTTON_MIDDLE:
        return MouseButtonMiddle;
    default:
        return 0;
    }
}

}  // namespace

void HandleInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        Press(mouseButtons, ButtonBit(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        Release(mouseButtons, ButtonBit(event.button.button));
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) Press(escapeKey, 1);
        break;
    case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) Release(escapeKey, 1);
        break;
    }
}

void BeginPumpInput() {
    for (Presses* presses : {&mouseButtons, &escapeKey}) {
        presses->pressed &= ~presses->shown;
        presses->shown = 0;
    }
}

void EndPumpInput() {
    for (Presses* presses : {&mouseButtons, &escapeKey}) presses->shown = presses->pressed;
}

void ResetInput() {
    mouseButtons = Presses{};
    escapeKey = Presses{};
}

int GetMouseButtons() {
    return Down(mouseButtons);
}

int GetMousePosition(int* x, int* y) {
    if (!KitStarted()) return -1;
    int windowX, windowY, screenX, screenY;
    SDL_GetMouseState(&windowX, &windowY);  // in window pixels
    WindowToScreen(windowX, windowY, &screenX, &screenY);
    if (x) *x = screenX;
    if (y) *y = screenY;
    return 0;
}

int IsKeyPressed(int scanCode) {
    WaitWhileInactive();
    return scanCode == ScanCodeEscape && Down(escapeKey) ? 1 : 0;
}
