// The logo and the title screen: backdrop, menu, hidden owl, exit dialog, notice.
#include "assets.h"

namespace {

// Draws the pictures around the start and the end of the game: the logo, the title backdrop, the
// menu, an owl, the exit dialog and a notice. Each writer paints a canvas of its own from back to
// front and saves it. The menu and the dialog's answers are sheets apart from their backgrounds,
// which only leave room for them, so sizes and gaps must be changed on both sides together. A menu
// entry's place in the table decides its row in the sheet.
struct MenuItem {
    const char* label;
    Colour badge;
};

// Item k is row k - 1 of the menu strip; the first two only show the notice.
const MenuItem MenuItems[] = {
    {"Story", {90, 140, 220}},   {"Extras", {160, 100, 200}}, {"Play", {60, 170, 80}},
    {"Gallery", {230, 120, 60}}, {"Options", {60, 160, 170}}, {"Exit", {200, 60, 60}},
};

constexpr int MenuRowHeight = 30;
constexpr int AnswerHeight = 15;

const Colour Cream{255, 246, 220};
const Colour Ink{80, 40, 20};

void writeLogo() {
    Canvas logo = makeCanvas(232, 66);
    fillShape(logo, {30, 52, 172, 10}, roundedRect(40, 54, 152, 6, 3),
              verticalGradient({255, 200, 90}, {230, 110, 40}, 54, 60));
    TextStyle title{44, true, {255, 236, 140}, {240, 120, 40}, 2, {120, 30, 30}};
    drawText(logo, "Tavolen", {20, 0, 192, 56}, title);
    // The two stars mirror each other: 11 px from the left edge and 232 - 11 = 221 from the left
    // for the other.
    fillPolygon(logo, starPoints(11, 30, 10, 4, 5), {255, 220, 80});
    fillPolygon(logo, starPoints(221, 30, 10, 4, 5), {255, 220, 80});
    savePicture(logo, "AL");
}

// Ground is the y of the foot, and all heights are measured upwards from it. Crown and trunk
// length scale with height, while the trunk stays 20 px wide.
void drawTree(Canvas& canvas, double x, double ground, double height, Colour leaves) {
    // The box only has to enclose the trunk, which takes the lower 70% of the height; it is 2 px
    // wider on each side.
    fillShape(canvas, {int(x) - 12, int(ground - height), 24, int(height) + 1},
              roundedRect(x - 10, ground - height * 0.7, 20, height * 0.7, 4), {90, 60, 50});
    for (int i = 0; i < 5; ++i) {
        // The discs go from 0.24 of the height left of the trunk to 0.24 right of it, at 0.7 and
        // 0.8 of the height in turn. With a radius of 0.22 they overlap and hide the top of the
        // trunk.
        double cx = x + (i - 2) * height * 0.12, cy = ground - height * (0.7 + 0.1 * (i % 2));
        fillCircle(canvas, cx, cy, height * 0.22, mix(leaves, {20, 40, 30}, 0.15 * (i % 3)));
    }
}

void writeTitleBackdrop() {
    Canvas backdrop = makeCanvas(640, 480);
    fillGradient(backdrop, {0, 0, 640, 330}, {35, 30, 90}, {245, 150, 110});
    // Starts with the colour the sky ended on, so no edge shows at y 330.
    fillGradient(backdrop, {0, 330, 640, 150}, {245, 150, 110}, {200, 110, 100});
    for (unsigned i = 0; i < 60; ++i) {
        double x = hashUnit(i * 2) * 640, y = hashUnit(i * 2 + 1) * 190;
        // Lower stars are mixed further into the sky colour, up to 190 / 260 = 0.73, and so fade
        // towards the horizon.
        fillCircle(backdrop, x, y, 0.8 + hashUnit(i + 500) * 1.2, mix({255, 255, 240}, {120, 110, 170}, y / 260));
    }
    // A wide pale disc under a brighter one makes the glow. The hills follow and hide the lower
    // part.
    fillCircle(backdrop, 470, 300, 62, {255, 205, 130});
    fillCircle(backdrop, 470, 300, 50, {255, 225, 160});
    fillEllipse(backdrop, 150, 370, 320, 95, {125, 85, 140});
    fillEllipse(backdrop, 540, 380, 270, 80, {105, 75, 130});
    // The centre lies below the canvas, at y 500, so only the top of the ellipse, from y 370 on,
    // shows as a broad hill. The gradient starts at that same height.
    fillShape(backdrop, {0, 330, 640, 150}, ellipse(320, 500, 460, 130),
              verticalGradient({70, 120, 105}, {35, 75, 70}, 370, 480));
    drawTree(backdrop, 585, 470, 260, {40, 100, 70});
    drawTree(backdrop, 300, 455, 110, {50, 115, 80});

    TextStyle title{72, true, {255, 236, 150}, {245, 150, 60}, 3, {90, 30, 40}};
    drawText(backdrop, "Tavolen", {40, 40, 380, 90}, title, Align::Left);
    drawText(backdrop, "a little picture game", {46, 132, 360, 28}, outlinedText(20, false, Cream, {90, 40, 60}),
             Align::Left);
    // An empty panel for the menu, 24 px wider and 16 px higher than the 150 x 180 menu sheet.
    drawPlate(backdrop, {38, 262, 174, 196}, 14, {45, 55, 100}, {30, 35, 75}, {240, 200, 120}, 2);
    drawText(backdrop, "Esc quits at any time", {228, 452, 184, 22}, plainText(12, false, {255, 230, 200}));
    savePicture(backdrop, "A-01");
}

void writeMenu() {
    // The 6 has to match the number of entries in MenuItems; a further entry would be drawn below
    // the canvas.
    Canvas menu = makeCanvas(150, MenuRowHeight * 6);
    int row = 0;
    for (const MenuItem& item : MenuItems) {
        int y = row++ * MenuRowHeight;
        // A plate of 24 px in a row of 30 leaves 3 px above and below, so neighbouring rows do not
        // touch.
        drawPlate(menu, {3, y + 3, 144, 24}, 12, {255, 240, 190}, {245, 195, 110}, {140, 80, 40}, 2);
        fillPolygon(menu, regularPolygon(19, y + 15, 7, 4, 0), item.badge);
        drawText(menu, item.label, {32, y + 3, 108, 24}, plainText(15, true, Ink), Align::Left);
    }
    savePicture(menu, "A-02");
}

// Discs from large to small, each leaving a ring of the one before. The last is a glint, moved up
// and to the right of the centre.
void drawEye(Canvas& owl, double cx, double cy) {
    fillCircle(owl, cx, cy, 30, {240, 220, 180});
    fillCircle(owl, cx, cy, 20, {255, 255, 250});
    fillCircle(owl, cx, cy, 13, {250, 190, 60});
    fillCircle(owl, cx, cy, 7, {45, 30, 70});
    fillCircle(owl, cx + 4, cy - 4, 3, {255, 255, 255});
}

// The owl that fades in while the cursor rests in the title's lower right.
void writeHiddenPicture() {
    Canvas owl = makeCanvas(222, 370);
    fillEllipse(owl, 48, 230, 28, 72, {115, 75, 45});
    fillEllipse(owl, 174, 230, 28, 72, {115, 75, 45});
    fillEllipse(owl, 111, 220, 72, 100, {140, 95, 60});
    fillEllipse(owl, 111, 250, 46, 62, {235, 210, 160});
    for (int i = 0; i < 9; ++i) {
        // The nine feather marks form a grid: i % 3 picks the column and i / 3 the row. The
        // columns at x 85, 111 and 137 are centred on the body.
        double x = 85 + (i % 3) * 26, y = 222 + (i / 3) * 22;
        drawLine(owl, {x - 6, y - 4}, {x, y}, 2.5, {200, 165, 115});
        drawLine(owl, {x, y}, {x + 6, y - 4}, 2.5, {200, 165, 115});
    }
    // The ears come before the head so that its disc covers their lower parts.
    fillPolygon(owl, {{56, 110}, {66, 62}, {92, 96}}, {120, 80, 50});
    fillPolygon(owl, {{166, 110}, {156, 62}, {130, 96}}, {120, 80, 50});
    fillCircle(owl, 111, 140, 62, {150, 100, 65});
    // The eyes are 54 px apart with a radius of 30, so they meet in the middle, where the beak
    // then covers the overlap.
    drawEye(owl, 84, 140);
    drawEye(owl, 138, 140);
    fillPolygon(owl, {{103, 162}, {119, 162}, {111, 182}}, {240, 150, 40});
    fillShape(owl, {0, 316, 222, 24}, roundedRect(0, 318, 222, 18, 6),
              verticalGradient({160, 110, 65}, {105, 70, 40}, 318, 336));
    // The feet follow the branch so that they seem to grip it from the front.
    fillEllipse(owl, 90, 318, 11, 6, {240, 160, 50});
    fillEllipse(owl, 132, 318, 11, 6, {240, 160, 50});
    fillEllipse(owl, 28, 312, 22, 9, {80, 160, 70});
    fillEllipse(owl, 196, 310, 20, 9, {90, 170, 80});
    fillEllipse(owl, 60, 348, 16, 7, {80, 160, 70});
    drawPlate(owl, {18, 6, 186, 38}, 17, {255, 255, 255}, {225, 235, 255}, {90, 110, 170}, 2);
    fillPolygon(owl, {{140, 42}, {156, 42}, {170, 62}}, {90, 110, 170});
    // The smaller, lighter triangle starts 2 px higher than the dark one. It thus covers the
    // bubble's lower border and opens the bubble into its tail.
    fillPolygon(owl, {{143, 40}, {153, 40}, {165, 56}}, {230, 238, 255});
    drawText(owl, "You found me!", {24, 6, 174, 38}, plainText(16, true, {50, 60, 120}));
    savePicture(owl, "A-01B");
}

// The frame leaves the space between the line at y 48 and the text at y 84 empty for the answers,
// which are saved as a sheet of their own.
void writeExitDialog() {
    Canvas frame = makeCanvas(182, 122);
    drawPlate(frame, {0, 0, 182, 122}, 14, {75, 95, 170}, {40, 50, 110}, {240, 210, 120}, 3);
    drawText(frame, "Quit the game?", {8, 12, 166, 32}, outlinedText(16, true, {255, 255, 255}, {30, 35, 80}));
    fillRect(frame, {30, 48, 122, 1}, {150, 165, 220});
    drawText(frame, "Right click to stay", {8, 84, 166, 22}, plainText(11, false, {205, 215, 245}));
    savePicture(frame, "A-08");

    // Frame 0: neither answer lit; 1: yes lit; 2: no lit.
    Canvas answers = makeCanvas(113, AnswerHeight * 3);
    for (int frameIndex = 0; frameIndex < 3; ++frameIndex) {
        int y = frameIndex * AnswerHeight;
        struct Answer {
            const char* label;
            SDL_Rect rect;
            // Worked out from the frame number, so at most one of the two answers is lit in a
            // frame.
            bool lit;
        } const buttons[] = {{"Yes", {0, y, 36, AnswerHeight}, frameIndex == 1},
                             {"No", {61, y, 52, AnswerHeight}, frameIndex == 2}};
        for (const Answer& button : buttons) {
            if (button.lit)
                drawPlate(answers, button.rect, 6, {255, 238, 130}, {240, 180, 50}, {255, 255, 230}, 1);
            else
                drawPlate(answers, button.rect, 6, {125, 135, 195}, {85, 95, 150}, {170, 180, 230}, 1);
            // Plate and text share a rectangle. The text turns dark on a lit answer, because the
            // pale colour would be hard to read on yellow.
            drawText(answers, button.label, button.rect,
                     plainText(10, true, button.lit ? Colour{90, 40, 0} : Colour{230, 235, 255}));
        }
    }
    savePicture(answers, "A-09");
}

void writeNotice() {
    Canvas notice = makeCanvas(193, 29);
    drawPlate(notice, {0, 0, 193, 29}, 10, {255, 248, 210}, {250, 210, 130}, {180, 110, 40}, 2);
    fillPolygon(notice, starPoints(16, 14.5, 9, 4, 5), {240, 150, 40});
    // The text box starts at x 28, right of the star, which reaches to 16 + 9 = 25.
    drawText(notice, "Not ready yet: coming soon!", {28, 0, 160, 29}, plainText(12, true, Ink));
    savePicture(notice, "A-99");
}

}  // namespace

void writeTitlePictures() {
    writeLogo();
    writeTitleBackdrop();
    writeMenu();
    writeHiddenPicture();
    writeExitDialog();
    writeNotice();
}
