// Mouse and keyboard, as of the events the pump has handled.
#include "i_local.h"

#include <algorithm>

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
bool pointerInWindow = false;  // as SDL's own mouse focus, told by its enter and leave events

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

// Just past the edge of a window that lies nearest to a point inside it, in
// window pixels.
void PastNearestEdge(int width, int height, int& x, int& y) {
    const int toLeft = x, toRight = width - 1 - x, toTop = y, toBottom = height - 1 - y;
    const int nearest = std::min({toLeft, toRight, toTop, toBottom});
    if (nearest == toLeft) {
        x = -1;
    } else if (nearest == toRight) {
        x = width;
    } else if (nearest == toTop) {
        y = -1;
    } else {
        y = height;
    }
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
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_ENTER) pointerInWindow = true;
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointerInWindow = false;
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

void ResetPointer() {
    pointerInWindow = false;
}

int GetMouseButtons() {
    return Down(mouseButtons);
}

int GetMousePosition(int* x, int* y) {
    if (!KitStarted()) return -1;
    int windowX, windowY, screenX, screenY;
    SDL_GetMouseState(&windowX, &windowY);  // in window pixels
    // SDL holds its position inside the window, so a pointer that has left it
    // would seem to rest on the edge. The window system knows where it is;
    // where it does not tell, the pointer lies past the edge it left by.
    if (!pointerInWindow) {
        int outsideX, outsideY;
        if (PointerInWindowPixels(KitWindow(), &outsideX, &outsideY)) {
            windowX = outsideX;
            windowY = outsideY;
        } else {
            int width, height;
            SDL_GetWindowSize(KitWindow(), &width, &height);
            PastNearestEdge(width, height, windowX, windowY);
        }
    }
    WindowToScreen(windowX, windowY, &screenX, &screenY);
    if (x) *x = screenX;
    if (y) *y = screenY;
    return 0;
}

int IsKeyPressed(int scanCode) {
    WaitWhileInactive();
    return scanCode == ScanCodeEscape && Down(escapeKey) ? 1 : 0;
}
