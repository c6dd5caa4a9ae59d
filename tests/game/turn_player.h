// A player for play turns through the real frame loop, shared by the tests
// that play a turn frame by frame: where the turn's targets lie, how a turn
// is started from the title, and a person at the mouse who plays it on.
#pragma once

#include <cstddef>
#include <vector>

#include "play.h"
#include "recording_kit.h"

namespace turnplayer {

struct Point {
    int x, y;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

// Middles of the play layout's rectangles (zone n at index n), and of the
// title's third item.
constexpr Point ZoneMiddle[] = {{0, 0}, {82, 152}, {157, 162}, {472, 372}, {507, 452}, {409, 265}, {482, 107}};
constexpr Point LeftButtonMiddle = {219, 239};
constexpr Point RightButtonMiddle = {420, 239};
constexpr Point PlayItemMiddle = {125, 345};

// The game as start-up leaves it, on a fresh kit.
void StartAFreshGame();

// One frame with the buttons and the cursor given.
void RunFrameWith(int buttons, Point cursor);

// From a fresh game on the title at the given speed: a frame lights the
// title's third item under the cursor and the next one clicks it, so kit
// frame 1 is the turn's first. The caller provides the asset folder.
void StartTurnFromTheTitle(int speed);

// A person at the mouse. A press lasts one frame and the next frame has the
// button up; before a zone or the left button is clicked the cursor rests on
// it for a frame, so the click finds it lit. It clicks the zones in the order
// given (clicking a picked zone takes it back) and then the left button.
struct Player {
    std::vector<int> zoneClicks;
    std::size_t nextZone = 0;
    Point cursor = PlayItemMiddle;  // where the title's click left it
    bool pressed = false;

    testkit::InputState NextFrame();
    // True once the cursor has been on the target for a frame.
    bool RestOn(Point target);
};

}  // namespace turnplayer
