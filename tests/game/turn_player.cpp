// A player for play turns through the real frame loop (see turn_player.h).
#include "turn_player.h"

#include <gtest/gtest.h>

namespace turnplayer {

void StartAFreshGame() {
    ResetGameState();
    testkit::ResetKit();
    ApplyDefaults();
}

void RunFrameWith(int buttons, Point cursor) {
    testkit::SetInput({buttons, cursor.x, cursor.y, false, false});
    RunFrame();
}

// An ASSERT failing here returns from this function only, so a caller has to check for the fatal
// failure itself before it plays on.
void StartTurnFromTheTitle(int speed) {
    StartAFreshGame();
    game.settings.speed = speed;
    ApplySpeed();
    LoadScene(SceneTitle);
    game.screen = ScreenTitle;

    RunFrameWith(0, PlayItemMiddle);
    ASSERT_EQ(FrontSprite(3).fade, 1);
    RunFrameWith(MouseButtonLeft, PlayItemMiddle);
    ASSERT_EQ(game.screen, ScreenPlay);
}

// The branches are tried in order: a press is released first, then a waiting message is clicked
// on, and only then are zones or the left button aimed at.
testkit::InputState Player::NextFrame() {
    if (pressed) {
        pressed = false;
    } else if (game.waitingForClick == 1) {
        pressed = true;
    } else if (game.step == StepPicking && nextZone < zoneClicks.size()) {
        // The index moves on only with the press. For zone 2 one frame moves the cursor to (157,
        // 162), and the next presses and advances.
        pressed = RestOn(ZoneMiddle[zoneClicks[nextZone]]);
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
