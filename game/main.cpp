// Start-up, the main loop and one frame: clear, mouse buttons into at most one
// click, the current screen's update, drawing, present.
#include "game.h"

GameState game;

void ResetGameState() {
    game = GameState{};
}

int WinMain(void*, void*, char*, int) {
    SetLogOutput(0);
    SetWindowTitle("Tavolen");
    ChangeWindowMode(WindowedMode);
    if (InitSystem() == -1) return -1;
    ApplyDefaults();
    SetDrawTarget(DrawTargetBack);

    while (PumpMessages() == 0 && IsKeyPressed(ScanCodeEscape) == 0 && game.quitRequested == 0) {
        RunFrame();
    }

    EndSystem();
    return 0;
}

// A click acts only in a frame whose previous frame had neither the left nor
// the right button down; the left button wins, the middle one is ignored.
void RunFrame() {
    ClearDrawTarget();
    if (GetMouseButtons() & MouseButtonLeft) {
        HandleLeftClick();
        game.buttonLatch = 1;
    } else if (GetMouseButtons() & MouseButtonRight) {
        HandleRightClick();
        game.buttonLatch = 1;
    } else {
        game.buttonLatch = 0;
    }
    UpdateScreen();
    DrawSprites();
    PresentScreen();
}

void UpdateScreen() {
    switch (game.screen) {
    case ScreenLogo: UpdateLogo(); break;
    case ScreenTitle: UpdateTitle(); break;
    case ScreenPlay: UpdatePlay(); break;
    case ScreenGallery: UpdateGallery(); break;
    case ScreenOptions: UpdateOptions(); break;
    default: break;
    }
}

void HandleLeftClick() {
    if (game.buttonLatch == 1) return;
    PathBuffer path = {};
    int x = 0;
    int y = 0;
    GetMousePosition(&x, &y);
    switch (game.screen) {
    case ScreenTitle: TitleLeftClick(); break;
    case ScreenPlay: PlayLeftClick(x, y, path); break;
    case ScreenGallery: GalleryLeftClick(x, y, path); break;
    case ScreenOptions: OptionsLeftClick(x, y); break;
    default: break;
    }
}

void HandleRightClick() {
    if (game.buttonLatch == 1) return;
    switch (game.screen) {
    case ScreenTitle: TitleRightClick(); break;
    case ScreenGallery: GalleryRightClick(); break;
    case ScreenOptions: OptionsRightClick(); break;
    default: break;
    }
}

void ApplyDefaults() {
    game.settings.optionSwitch = 1;
    game.settings.windowed = 1;
    for (int32_t& flag : game.unlocked) flag = 0;
    for (int32_t& flag : game.specialUnlocked) flag = 0;
    game.settings.speed = 2;
    game.allUnlocked = 0;
    ApplySpeed();
}

void ApplySpeed() {
    static const int32_t frameDelayBySpeed[] = {1, 3, 6, 9, 12};
    const int32_t speed = game.settings.speed;
    if (speed >= 1 && speed <= 5) game.settings.frameDelay = frameDelayBySpeed[speed - 1];
}
