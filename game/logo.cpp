// The logo screen: the logo fades in over black, holds for a second, fades
// out, and the title takes over.
#include "game.h"

namespace {

constexpr int logo = 0;  // front record

enum LogoStep : int32_t {
    LogoLoad = 0,
    LogoFadeIn = 1,
    LogoHold = 2,
    LogoFadeOut = 3,
    LogoLeave = 4,
};

// Centred on the screen.
constexpr int LogoX = 204;
constexpr int LogoY = 207;
constexpr int LogoWidth = 232;
constexpr int LogoHeight = 66;

// Starts just beyond invisible; 256 - 17 * 15 meets 1, the opaque value, exactly.
constexpr int FadeInStart = 256;
constexpr int FadeInStep = 15;
constexpr int FadeOutStep = 20;
constexpr int InvisibleFade = 255;
constexpr int HoldMilliseconds = 1000;

}  // namespace

void UpdateLogo() {
    Sprite& sprite = FrontSprite(logo);
    switch (game.step) {
    case LogoLoad:
        if (!StorePicture(sprite.picture, LoadGraphFile(R"(.\GDF\AL.gd)"))) return;
        sprite.fade = FadeInStart;
        sprite.width = LogoWidth;
        sprite.height = LogoHeight;
        sprite.x = LogoX;
        sprite.y = LogoY;
        game.step = LogoFadeIn;
        break;
    case LogoFadeIn:
        sprite.fade -= FadeInStep;
        if (sprite.fade == 1) game.step = LogoHold;
        break;
    case LogoHold:
        WaitMilliseconds(HoldMilliseconds);
        game.step = LogoFadeOut;
        break;
    case LogoFadeOut:
        sprite.fade += FadeOutStep;
        if (sprite.fade > InvisibleFade) {
            sprite.fade = 0;
            game.step = LogoLeave;
        }
        break;
    case LogoLeave:
        LoadScene(SceneTitle);
        game.screen = ScreenTitle;
        break;
    default:
        break;
    }
}
