// Mouse and keyboard, as of the events the pump has handled.
#include "i_local.h"

namespace {

int mouseButtons = 0;  // kept from the events: SDL's own state misses quick clicks
bool escapeDown = false;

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
        mouseButtons |= ButtonBit(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        mouseButtons &= ~ButtonBit(event.button.button);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) escapeDown = event.type == SDL_KEYDOWN;
        break;
    }
}

void ResetInput() {
    mouseButtons = 0;
    escapeDown = false;
}

int GetMouseButtons() {
    return mouseButtons;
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
    return scanCode == ScanCodeEscape && escapeDown ? 1 : 0;
}
