// Starting a turn for the tests that play one frame by frame (see turn_start.h).
#include "turn_start.h"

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

}  // namespace turnplayer
