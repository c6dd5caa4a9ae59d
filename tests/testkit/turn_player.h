// A person at the mouse who plays a turn through the real frame loop, and
// where the turn's targets lie; shared by the game's tests and the frame
// recorder of the benchmarks.
#pragma once

#include <cstddef>
#include <vector>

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

// A press lasts one frame and the next frame has the button up; before a
// zone or the left button is clicked the cursor rests on it for a frame, so
// the click finds it lit. It clicks every message line on, the zones in the
// order given (clicking a picked zone takes it back) and then the left button.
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
