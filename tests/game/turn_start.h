// What the tests that play a turn frame by frame share beside the player of
// turn_player.h: a fresh game, one frame with given input, and
// a turn started from the title.
#pragma once

#include "play.h"
#include "turn_player.h"

namespace turnplayer {

// The game as start-up leaves it, on a fresh kit.
void StartAFreshGame();

// One frame with the buttons and the cursor given.
void RunFrameWith(int buttons, Point cursor);

// From a fresh game on the title at the given speed: a frame lights the
// title's third item under the cursor and the next one clicks it, so kit
// frame 1 is the turn's first. The caller provides the asset folder.
void StartTurnFromTheTitle(int speed);

}  // namespace turnplayer
