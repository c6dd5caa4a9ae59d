// The options screen: the animation speed with its preview, an on/off switch
// and window or full screen. Every control's frame mirrors its setting, so the
// clicks decide by the frame and change both together.
#include "game.h"

namespace {

// Front records of the screen.
constexpr int speedSelector = 0;
constexpr int speedPreview = 1;
constexpr int switchButton = 2;
constexpr int windowModeButton = 3;

// The selector's five frames stand for speed 5, 4, 3, 2, 1 from the left.
constexpr int SelectorFrameWidth = 25;
constexpr int FastestSpeed = 1;
constexpr int SlowestSpeed = 5;

// Ten preview frames stacked from the top, played as a loop.
constexpr int PreviewFrameHeight = 120;
constexpr int PreviewLastFrame = 9 * PreviewFrameHeight;

// Both buttons stack an "off" frame over an "on" frame.
constexpr int ButtonFrameHeight = 25;

constexpr const char* ClickEffect = R"(.\SE\01.wav)";

constexpr int SelectorFrame(int speed) { return (SlowestSpeed - speed) * SelectorFrameWidth; }

// The button's frame for a 0/1 setting.
constexpr int ButtonFrame(int setting) { return setting * ButtonFrameHeight; }

// The mode change deletes every picture and selects the visible screen, so the
// back buffer is selected again and the whole scene is loaded anew. The
// button's frame is left to that layout, which takes it from windowed.
void SwitchWindowMode() {
    const bool toFullScreen = FrontSprite(windowModeButton).srcY == ButtonFrame(1);
    game.settings.windowed = toFullScreen ? 0 : 1;
    DeleteAllGraphHandles(0);
    ChangeWindowMode(toFullScreen ? FullScreenMode : WindowedMode);
    SetDrawTarget(DrawTargetBack);
    // Full screen hides the cursor; window mode shows it by itself.
    if (toFullScreen) SetCursorVisible(1);
    LoadScene(SceneOptions);
}

}  // namespace

void LayOutOptions() {
    if (!LoadBackdrop(R"(.\GDF\A-04.gd)", false)) return;
    const GameSettings& settings = game.settings;
    const SpriteLayout controls[] = {
        {MaskedPicture, R"(.\GDF\O-01.gd)", FrontArray, speedSelector, 330, 82, 25, 25, 1,
         SelectorFrame(settings.speed), 0},
        {MaskedPicture, R"(.\GDF\O-02.gd)", FrontArray, speedPreview, 300, 120, 160, 120, 1, 0, 0},
        {MaskedPicture, R"(.\GDF\O-03.gd)", FrontArray, switchButton, 330, 268, 70, 25, 1, 0,
         ButtonFrame(settings.optionSwitch)},
        {MaskedPicture, R"(.\GDF\O-04.gd)", FrontArray, windowModeButton, 330, 320, 153, 25, 1, 0,
         ButtonFrame(settings.windowed)},
    };
    LayOutSprites(controls);
}

void UpdateOptions() {
    ++game.frameCounter;
    // Greater, not equal: a delay lowered below the running count moves on at once.
    if (game.frameCounter <= game.settings.frameDelay) return;
    game.frameCounter = 0;
    Sprite& preview = FrontSprite(speedPreview);
    preview.srcY = preview.srcY >= PreviewLastFrame ? 0 : preview.srcY + PreviewFrameHeight;
}

// The three tests all run: the controls do not overlap, so at most one hits.
void OptionsLeftClick(int x, int y) {
    GameSettings& settings = game.settings;

    Sprite& selector = FrontSprite(speedSelector);
    if (IsInside(selector, x, y)) {
        // One step faster, from the fastest round to the slowest.
        if (selector.srcX == SelectorFrame(FastestSpeed)) {
            settings.speed = SlowestSpeed;
            selector.srcX = SelectorFrame(SlowestSpeed);
        } else {
            selector.srcX += SelectorFrameWidth;
            settings.speed -= 1;
        }
        PlayEffect(ClickEffect);
        ApplySpeed();
    }

    Sprite& toggle = FrontSprite(switchButton);
    if (IsInside(toggle, x, y)) {
        settings.optionSwitch = toggle.srcY == ButtonFrame(1) ? 0 : 1;
        toggle.srcY = ButtonFrame(settings.optionSwitch);
        PlayEffect(ClickEffect);
    }

    if (IsInside(FrontSprite(windowModeButton), x, y)) SwitchWindowMode();
}

void OptionsRightClick() {
    LoadScene(SceneTitle);
    game.screen = ScreenTitle;
}
