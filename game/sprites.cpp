// Drawing every record, once a frame: the backdrop, then the back records,
// then the front records; a later record covers an earlier one.
#include "game.h"

namespace {

// The angle is turned into radians with the single-precision value of
// pi / 180, widened: 90 degrees give 1.5707963146269321.
const double RadiansPerDegree = static_cast<double>(static_cast<float>(3.14159265358979323846 / 180.0));

// A grow stretches the whole picture about the record's rectangle; the odd
// pixel of an odd grow goes to the right or bottom side.
void DrawRectangle(const Sprite& sprite) {
    const int growWidth = sprite.growWidth;
    const int growHeight = sprite.growHeight;
    if (growWidth == 0 && growHeight == 0) {
        DrawPartGraph(sprite.x, sprite.y, sprite.srcX, sprite.srcY, sprite.width, sprite.height,
                      sprite.picture, 1, 0);
        return;
    }
    DrawStretchedGraph(sprite.x - growWidth / 2, sprite.y - growHeight / 2,
                       sprite.x + sprite.width + growWidth - growWidth / 2,
                       sprite.y + sprite.height + growHeight - growHeight / 2, sprite.picture, 1);
}

void DrawSprite(const Sprite& sprite, bool mayRotate) {
    if (sprite.fade <= 0) return;
    if (sprite.fade == 1) {
        if (mayRotate && sprite.angle != 0) {
            DrawRotatedGraph(sprite.x, sprite.y, 1.0, sprite.angle * RadiansPerDegree, sprite.picture, 1, 0);
        } else {
            DrawRectangle(sprite);
        }
        return;
    }
    SetDrawBlend(BlendAlpha, 255 - sprite.fade);
    DrawRectangle(sprite);
    SetDrawBlend(BlendNone, 0);
}

}  // namespace

void DrawSprites() {
    const Backdrop& backdrop = game.backdrop;
    if (backdrop.shown == 1) {
        DrawPartGraph(0, 0, 0, 0, backdrop.width, backdrop.height, backdrop.picture, 0, 0);
    }
    for (const Sprite& sprite : game.backSprites) DrawSprite(sprite, true);
    for (const Sprite& sprite : game.frontSprites) DrawSprite(sprite, false);
}

bool IsInside(const Sprite& sprite, int x, int y) {
    return sprite.x < x && x < sprite.x + sprite.width && sprite.y < y && y < sprite.y + sprite.height;
}
