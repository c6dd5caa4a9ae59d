// A person at the mouse who plays a turn (see turn_player.h).
#include "turn_player.h"

#include "play.h"

namespace turnplayer {

testkit::InputState Player::NextFrame() {
    // Release comes before every other rule, so two clicks in a row have a frame with the button
    // up between them.
    if (pressed) {
        pressed = false;
    } else if (game.waitingForClick == 1) {
        pressed = true;
    } else if (game.step == StepPicking && nextZone < zoneClicks.size()) {
        pressed = RestOn(ZoneMiddle[zoneClicks[nextZone]]);
        // The frame that only moves the cursor must not advance, or the zone would be skipped.
        if (pressed) ++nextZone;
    } else if (game.step == StepChoice) {
        pressed = RestOn(LeftButtonMiddle);
    }
    return {pressed ? MouseButtonLeft : 0, cursor.x, cursor.y, false, false};
}

bool Player::RestOn(Point target) {
    if (cursor == target) return true;
    cursor = target;
    return false;
}

}  // namespace turnplayer
