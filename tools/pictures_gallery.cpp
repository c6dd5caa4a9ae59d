// The gallery: backdrop, page tabs, the six special pictures, the locked
// placeholder, and gallery picture 0 full size and as a thumbnail.
#include "assets.h"
#include "scenery.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int TabWidth = 40;
constexpr int TabCount = 7;
// One frame of a special picture. This size and the thumbnail's are both 4:3 like the 640 x 480
// screen, so the reduction by 6.4 is the same in both directions.
constexpr int SpecialWidth = 180;
constexpr int SpecialHeight = 135;
constexpr int ThumbnailWidth = 100;
constexpr int ThumbnailHeight = 75;

const Colour White{255, 255, 255};
const Colour Cream{255, 240, 205};

void writeGalleryBackdrop() {
    Canvas backdrop = makeCanvas(640, 480);
    // Striped wallpaper: every fourth band of 8 px a shade lighter.
    for (int y = 0; y < 480; ++y) {
        Colour wall = mix({115, 62, 72}, {58, 34, 52}, y / 479.0);
        fillRect(backdrop, {0, y, 640, 1}, wall);
        // A 6% mix keeps the stripes faint: the top row's {115, 62, 72} becomes {123, 71, 80}.
        for (int x = 0; x < 640; x += 32) fillRect(backdrop, {x, y, 8, 1}, mix(wall, {255, 220, 200}, 0.06));
    }
    drawText(backdrop, "Gallery", {22, 36, 172, 52},
             TextStyle{34, true, {255, 230, 140}, {235, 160, 60}, 2, {80, 30, 30}}, Align::Left);
    drawPlate(backdrop, {26, 90, 588, 350}, 14, {88, 54, 66}, {60, 38, 54}, {205, 165, 95}, 3);
    drawText(backdrop, "Left click a picture to view it  \u00b7  Right click: back to the title", {0, 446, 640, 28},
             plainText(13, false, Cream));
    savePicture(backdrop, "A-03");
}

void writePageTabs() {
    const Colour tabColours[TabCount] = {{230, 150, 50},  {90, 150, 230}, {90, 190, 120}, {200, 110, 200},
                                         {230, 100, 100}, {80, 180, 190}, {160, 160, 170}};
    Canvas tabs = makeCanvas(TabWidth * TabCount, 30);
    for (int k = 0; k < TabCount; ++k) {
        int x = k * TabWidth;
        Colour colour = tabColours[k];
        // The plate is 40 high on a canvas of 30, so its lower edge and bottom corners are cut off
        // and the tab looks open at the foot.
        drawPlate(tabs, {x + 2, 1, TabWidth - 4, 40}, 9, mix(colour, White, 0.35), colour, Cream, 2);
        // Covers just the visible rows 1 to 29, so the label is centred in what shows and not in
        // the whole plate.
        SDL_Rect label{x + 2, 1, TabWidth - 4, 29};
        TextStyle style = outlinedText(16, true, White, mix(colour, {40, 20, 20}, 0.6));
        // Tab 0 gets a star, the last a plus sign, and those between their index, 1 to 5.
        if (k == 0)  // the special pictures' page
            fillPolygon(tabs, starPoints(x + 20, 16, 10, 4.3, 5), {255, 250, 210});
        else if (k == TabCount - 1)
            drawText(tabs, "+", label, style);
        else
            drawText(tabs, std::to_string(k), label, style);
    }
    savePicture(tabs, "A-05");
}

// The centre lies near the top edge of the body, not in the middle of the lock. The shackle is a
// ring with its lower half cut away, centred 0.3 x size higher; straight legs join it to the body.
void drawPadlock(Canvas& canvas, Point centre, double size, Colour metal) {
    fillShape(canvas, {int(centre.x - size), int(centre.y - 2 * size), int(2 * size) + 2, int(2 * size) + 2},
              subtract(ring(centre.x, centre.y - size * 0.3, size * 0.7, size * 0.45),
                       [&](double, double y) { return y > centre.y - size * 0.3; }),
              metal);
    for (int side : {-1, 1}) {
        // 0.575 is midway between the ring's radii 0.7 and 0.45, and the leg's width 0.25 is their
        // difference, so the legs continue the arc without a step.
        double x = centre.x + side * size * 0.575;
        drawLine(canvas, {x, centre.y - size * 0.3}, {x, centre.y}, size * 0.25, metal);
    }
    fillShape(canvas, {int(centre.x - size), int(centre.y - 2), int(2 * size) + 2, int(size * 1.2) + 4},
              roundedRect(centre.x - size, centre.y - 1, 2 * size, size * 1.2, size * 0.2), metal);
    fillCircle(canvas, centre.x, centre.y + size * 0.45, size * 0.17, mix(metal, {40, 40, 70}, 0.6));
}

// Special picture k: frame 0 locked (the only one the game shows), frame 1 its picture.
void writeSpecialPictures() {
    const Colour hues[6] = {{250, 120, 120}, {250, 190, 90},  {130, 210, 120},
                            {110, 190, 240}, {180, 140, 240}, {240, 130, 200}};
    for (int k = 0; k < 6; ++k) {
        // The two frames are stacked: the locked one starts at row 0, the picture at row
        // SpecialHeight.
        Canvas special = makeCanvas(SpecialWidth, SpecialHeight * 2);
        std::string title = "Special " + std::to_string(k + 1);
        drawPlate(special, {2, 2, SpecialWidth - 4, SpecialHeight - 4}, 12, {115, 120, 145}, {70, 75, 100},
                  mix({200, 205, 225}, hues[k], 0.4), 3);
        drawPadlock(special, {90, 58}, 22, {205, 205, 220});
        drawText(special, title, {2, 90, SpecialWidth - 4, 22}, plainText(15, true, {235, 238, 250}));
        drawText(special, "Locked", {2, 110, SpecialWidth - 4, 18},
                 plainText(11, false, mix({200, 205, 225}, hues[k], 0.5)));

        int top = SpecialHeight;
        drawPlate(special, {2, top + 2, SpecialWidth - 4, SpecialHeight - 4}, 12, mix(hues[k], White, 0.5), hues[k],
                  White, 3);
        // The seeds for x and y lie 20 apart and those of successive pictures 40 apart, so no seed
        // is used twice.
        for (int i = 0; i < 8; ++i)
            fillPolygon(special,
                        starPoints(20 + hashUnit(k * 40 + i) * 140, top + 14 + hashUnit(k * 40 + i + 20) * 80, 5, 2, 4),
                        White);
        // Every picture gets its own star: k = 0 has 5 tips and radius 34, k = 5 has 10 tips and
        // radius 24, turned to -40 degrees. The outer radius must stay above the inner 15.
        fillPolygon(special, starPoints(90, top + 58, 34 - k * 2, 15, 5 + k, -90 + k * 10),
                    mix(hues[k], {255, 245, 200}, 0.6));
        drawText(special, title, {2, top + 100, SpecialWidth - 4, 26},
                 outlinedText(16, true, White, mix(hues[k], {40, 20, 40}, 0.7)));
        // Gives SG-105 to SG-110, which with the final null take 7 of the 8 bytes.
        char name[8];
        std::snprintf(name, sizeof name, "SG-%d", 105 + k);
        savePicture(special, name);
    }
}

// Four locked frames, told apart by colour and by the shape in their corners.
void writePlaceholder() {
    const struct {
        Colour colour;
        int corners;  // 0 for a circle
        double turn;
    } looks[4] = {{{90, 120, 190}, 0, 0}, {{80, 160, 110}, 3, -90}, {{150, 100, 190}, 4, 45}, {{190, 100, 80}, 4, 0}};
    Canvas placeholder = makeCanvas(ThumbnailWidth, ThumbnailHeight * 4);
    for (int f = 0; f < 4; ++f) {
        int top = f * ThumbnailHeight;
        Colour colour = looks[f].colour;
        drawPlate(placeholder, {1, top + 1, ThumbnailWidth - 2, ThumbnailHeight - 2}, 8, mix(colour, White, 0.3),
                  mix(colour, {30, 30, 50}, 0.3), mix(colour, White, 0.6), 2);
        // The marks sit 13 pixels in from the frame's edges: 87 is 100 - 13 and 62 is 75 - 13. The
        // row offset of the frame is added below.
        for (Point corner : {Point{13, 13}, Point{87, 13}, Point{13, 62}, Point{87, 62}}) {
            Point c{corner.x, top + corner.y};
            if (looks[f].corners == 0)
                fillCircle(placeholder, c.x, c.y, 5, mix(colour, White, 0.6));
            else
                fillPolygon(placeholder, regularPolygon(c.x, c.y, 6.5, looks[f].corners, looks[f].turn),
                            mix(colour, White, 0.6));
        }
        drawText(placeholder, "?", {0, top + 4, ThumbnailWidth, 48},
                 outlinedText(34, true, White, mix(colour, {30, 30, 50}, 0.6), 2));
        drawText(placeholder, "Locked", {0, top + 52, ThumbnailWidth, 18},
                 plainText(11, true, mix(colour, White, 0.8)));
    }
    savePicture(placeholder, "SG-999");
}

// Gallery picture 0: festival night at the castle. Drawn as a sprite over a
// dark picture, so it holds no black.
void writeFestivalPicture() {
    Canvas picture = makeCanvas(640, 480);
    // Painted from back to front. The sky covers rows 0 to 339 and the ground below covers 340 to
    // 479, so no black is left from the empty canvas; savePicture would refuse C-00 otherwise.
    // Edges over the sky are also blended smoothly, as blendPixel finds a colour there.
    fillGradient(picture, {0, 0, 640, 340}, {30, 30, 95}, {125, 70, 150});
    for (unsigned i = 0; i < 90; ++i)
        fillCircle(picture, hashUnit(i + 300) * 640, hashUnit(i + 700) * 230, 0.8 + hashUnit(i + 1100) * 1.3,
                   {255, 250, 225});
    // Taking a shifted, slightly smaller circle out of the disc leaves a crescent.
    fillShape(picture, {470, 40, 100, 100}, subtract(circle(520, 90, 40), circle(540, 78, 36)), {250, 245, 205});
    drawFirework(picture, {140, 110}, 60, {255, 200, 80});
    drawFirework(picture, {470, 200}, 42, {120, 230, 255});
    drawFirework(picture, {600, 60}, 30, {255, 130, 190});
    fillEllipse(picture, 120, 360, 260, 80, {80, 65, 125});
    fillEllipse(picture, 540, 365, 220, 70, {70, 60, 115});
    drawCastle(picture, {320, 250}, 6, 1, 3);
    // Comes after the hills and the castle so that it hides whatever of them reaches below row
    // 340.
    fillGradient(picture, {0, 340, 640, 140}, {60, 100, 85}, {38, 68, 58});
    fillEllipse(picture, 320, 410, 260, 38, {60, 80, 150});
    for (int i = 0; i < 6; ++i) fillRect(picture, {210 + i * 38, 400 + (i % 2) * 10, 22, 2}, {250, 220, 130});

    // A string of lanterns across the sky.
    Point previous{0, 130};
    // Short straight pieces follow half a sine wave: the string is at 130 at both edges and sags
    // to 170 in the middle. The first piece has zero length and draws a dot.
    for (int x = 0; x <= 640; x += 8) {
        Point next{double(x), 130 + 40 * std::sin(Pi * x / 640)};
        drawLine(picture, previous, next, 1.5, {200, 180, 150});
        previous = next;
    }
    const Colour lanterns[] = {{255, 180, 80}, {255, 110, 110}, {130, 220, 140}, {255, 230, 120}};
    for (int i = 1; i < 12; ++i) {
        // Uses the string's own curve plus 10, so the lanterns hang just below it: the middle one,
        // i = 6, is at (320, 180). The wider, paler circle behind each is its glow.
        double x = i * 640 / 12.0, y = 130 + 40 * std::sin(Pi * x / 640) + 10;
        fillCircle(picture, x, y, 13, mix(lanterns[i % 4], {125, 70, 150}, 0.55));
        fillEllipse(picture, x, y, 7, 9, lanterns[i % 4]);
    }
    drawPlate(picture, {190, 440, 260, 32}, 14, {95, 65, 135}, {60, 40, 95}, {250, 215, 130}, 2);
    drawText(picture, "Festival Night", {190, 440, 260, 32}, plainText(17, true, {255, 240, 205}));

    // Must be made before the full picture is saved, because savePicture frees the canvas it is
    // given.
    Canvas thumbnail = downscale(picture, ThumbnailWidth, ThumbnailHeight);
    savePicture(thumbnail, "SG-00");
    savePicture(picture, "C-00");
}

}  // namespace

// The steps are independent, as each paints and saves its own canvases. The fonts must be open and
// the picture folder set beforehand.
void writeGalleryPictures() {
    writeGalleryBackdrop();
    writePageTabs();
    writeSpecialPictures();
    writePlaceholder();
    writeFestivalPicture();
}
