// The options screen: backdrop with the row labels, the speed selector, the
// speed preview, the on/off switch and the window-mode button.
#include "assets.h"

#include <cmath>
#include <string>

namespace {

// Draws the fixed artwork of the options screen and saves each finished canvas under its own
// picture name. The writers share no canvas: each makes its own, paints it back to front so later
// shapes cover earlier ones, and saves it once complete. The backdrop holds only the labels, bands
// and hints and leaves gaps where the separately saved controls belong, so its coordinates must
// agree with the control sizes below. Controls with several states keep them in one sheet of equal
// cells, which makes the cell size part of the layout.
constexpr int ControlHeight = 25;
constexpr int PreviewWidth = 160;
constexpr int PreviewHeight = 120;
constexpr int PreviewFrames = 10;

const Colour White{255, 255, 255};
const Colour Hint{205, 240, 240};

// One labelled band of the backdrop. The band starts 4 px above y, so a control placed at y gets a
// margin over it.
struct OptionRow {
    const char* label;
    int y;  // the top of its control on the screen
    // The height of the control plus 4 px above and below: 25 + 8 = 33 for a button row, 120 + 8 =
    // 128 for the preview.
    int bandHeight;
    // An empty string means the row has no hint, and hintX is then not read.
    const char* hint;
    // The left edge of the hint, whose box runs on to x 610. A value past 610 would make the width
    // negative.
    int hintX;
};

// The controls lie at x 330 and the preview at 300; the labels end left of both.
const OptionRow OptionRows[] = {
    {"Speed", 82, 33, "1 fast ... 5 slow: click to change", 365},
    {"Preview", 120, 128, "", 0},
    {"Switch", 268, 33, "Click to turn it on or off", 410},
    {"Window", 320, 33, "Click to change", 493},
};

void writeOptionsBackdrop() {
    Canvas backdrop = makeCanvas(640, 480);
    fillGradient(backdrop, {0, 0, 640, 480}, {35, 115, 130}, {18, 55, 80});
    // The stars shrink from left to right, with radii of 26 and 20, then 21 and 16, then 16 and
    // 12. Only 12% white is mixed into the background colour, so they stay faint behind the title.
    for (int i = 0; i < 3; ++i)
        fillPolygon(backdrop, starPoints(490 + i * 50, 40 + i * 4, 26 - i * 5, 20 - i * 4, 10, i * 9),
                    mix({35, 115, 130}, White, 0.12));
    drawText(backdrop, "Options", {40, 18, 300, 52},
             TextStyle{36, true, {255, 235, 150}, {240, 170, 60}, 2, {20, 50, 60}}, Align::Left);
    for (const OptionRow& row : OptionRows) {
        drawPlate(backdrop, {120, row.y - 4, 500, row.bandHeight}, 10, {30, 95, 110}, {25, 80, 95}, {90, 170, 180}, 1);
        // The box ends at x 130 + 155 = 285, which keeps right-aligned labels clear of the preview
        // frame at x 296.
        drawText(backdrop, row.label, {130, row.y, 155, ControlHeight}, outlinedText(18, true, White, {15, 45, 55}),
                 Align::Right);
        // Tests the first character, so an empty hint draws nothing; the preview row gets its two
        // lines of text separately below.
        if (row.hint[0])
            drawText(backdrop, row.hint, {row.hintX, row.y, 610 - row.hintX, ControlHeight}, plainText(13, false, Hint),
                     Align::Left);
    }
    // The frame is 8 px larger than the preview in both directions, so a preview at (300, 120)
    // shows a 4 px border. It has to follow the loop, because the band of the preview row would
    // otherwise cover it.
    drawPlate(backdrop, {296, 116, PreviewWidth + 8, PreviewHeight + 8}, 6, {250, 215, 120}, {200, 150, 60},
              {255, 245, 200}, 2);
    drawText(backdrop, "The preview runs", {472, 160, 140, 22}, plainText(13, false, Hint), Align::Left);
    drawText(backdrop, "at the chosen speed.", {472, 180, 140, 22}, plainText(13, false, Hint), Align::Left);
    drawText(backdrop, "Right click: back to the title", {0, 446, 640, 28}, plainText(13, false, {255, 240, 205}));
    savePicture(backdrop, "A-04");
}

// Frame i stands for speed 5 - i: blue for slow, red for fast.
void writeSpeedSelector() {
    // Five square cells side by side, one a speed, with cell i starting at x 25 * i.
    Canvas selector = makeCanvas(ControlHeight * 5, ControlHeight);
    for (int i = 0; i < 5; ++i) {
        int speed = 5 - i;
        // The weight runs from 0 at speed 1, pure red, to 1 at speed 5, pure blue; speed 3 gets
        // 0.5. The divisor is 4.0 because an integer division would give 0 for all speeds but 5.
        Colour colour = mix({230, 80, 60}, {70, 120, 220}, (speed - 1) / 4.0);
        // The middle of a 25 px cell is at 12.5, so cell 2 has its centre at x 62.5.
        Point c{12.5 + ControlHeight * i, 12.5};
        // A radius of 12.2 just fits the cell. The coloured disc of 10.6 drawn over it leaves a
        // white rim 1.6 px wide.
        fillCircle(selector, c.x, c.y, 12.2, White);
        // Dropping the half pixel gives the left edge of the cell: for i = 2, int(62.5) - 12 = 50.
        fillShape(selector, {int(c.x) - 12, 0, ControlHeight, ControlHeight}, circle(c.x, c.y, 10.6),
                  verticalGradient(mix(colour, White, 0.35), colour, 2, 23));
        drawText(selector, std::to_string(speed), {ControlHeight * i, 0, ControlHeight, ControlHeight},
                 outlinedText(14, true, White, mix(colour, {20, 20, 40}, 0.6)));
    }
    savePicture(selector, "O-01");
}

// A ball bounces across while a dial's hand goes round: one loop of ten frames.
void writeSpeedPreview() {
    Canvas preview = makeCanvas(PreviewWidth, PreviewHeight * PreviewFrames);
    for (int f = 0; f < PreviewFrames; ++f) {
        // Frames are stacked downwards, so every y below is an offset from the top of frame f.
        int top = f * PreviewHeight;
        fillGradient(preview, {0, top, PreviewWidth, 95}, {150, 210, 250}, {225, 242, 255});
        fillGradient(preview, {0, top + 95, PreviewWidth, 25}, {110, 190, 90}, {80, 150, 65});
        // The absolute value folds the sine into two bounces a loop, with the ball on the ground
        // at frames 0 and 5. Frame 10 would be 0 again, so the height carries on smoothly into the
        // next loop.
        double bounce = std::fabs(std::sin(Pi * f / 5));
        // With radius 10 the ball touches y 96 at rest, just on the ground that starts at 95. In x
        // it goes from 18 to 139.5 and stays inside the 160 px frame.
        Point ball{18 + 13.5 * f, top + 86 - 58 * bounce};
        // The shadow narrows as the ball rises, from 11 towards 7, and is drawn first so that the
        // ball covers it on landing.
        fillEllipse(preview, ball.x, top + 97, 11 - 4 * bounce, 3, {70, 130, 60});
        fillCircle(preview, ball.x, ball.y, 10, {240, 90, 70});
        fillCircle(preview, ball.x - 3, ball.y - 3, 3.5, {255, 190, 170});
        // 24.0 makes the sum a double; an int sum with a variable in it would be a narrowing
        // conversion inside the braces.
        Point dial{24, top + 24.0};
        fillCircle(preview, dial.x, dial.y, 15, {255, 255, 250});
        fillCircle(preview, dial.x, dial.y, 13, {250, 240, 210});
        // Minus a quarter turn starts the hand pointing up. Since y grows downwards, adding 36
        // degrees a frame turns it clockwise, and frame 5 points straight down.
        double angle = 2 * Pi * f / PreviewFrames - Pi / 2;
        drawLine(preview, dial, {dial.x + 11 * std::cos(angle), dial.y + 11 * std::sin(angle)}, 2.5, {200, 60, 50});
        // The hub comes after the hand to cover the end of its line.
        fillCircle(preview, dial.x, dial.y, 2.5, {120, 40, 40});
        drawPlate(preview, {118, top + 6, 36, 22}, 8, {255, 250, 235}, {240, 220, 180}, {150, 110, 60}, 1.5);
        drawText(preview, std::to_string(f + 1), {118, top + 6, 36, 22}, plainText(13, true, {90, 50, 20}));
    }
    savePicture(preview, "O-02");
}

// Two 25 px cells, off above on. The knob sits at x 13 when off and at 70 - 13 = 57 when on, and
// the text takes the side that the knob leaves free.
void writeSwitchButton() {
    Canvas button = makeCanvas(70, ControlHeight * 2);
    drawPlate(button, {1, 1, 68, 23}, 11.5, {165, 165, 180}, {110, 110, 125}, {225, 225, 235}, 1.5);
    fillCircle(button, 13, 12.5, 9, White);
    drawText(button, "OFF", {24, 1, 42, 23}, plainText(11, true, White));
    drawPlate(button, {1, 26, 68, 23}, 11.5, {110, 225, 120}, {40, 150, 70}, {225, 255, 225}, 1.5);
    fillCircle(button, 57, 37.5, 9, White);
    drawText(button, "ON", {4, 26, 42, 23}, plainText(11, true, White));
    savePicture(button, "O-03");
}

void writeWindowModeButton() {
    Canvas button = makeCanvas(153, ControlHeight * 2);
    // srcY 0: full screen, a monitor; srcY 25: window mode, a small window.
    drawPlate(button, {1, 1, 151, 23}, 8, {185, 135, 235}, {110, 70, 170}, {240, 225, 255}, 1.5);
    // The screen is a white block with a darker one inset by 2 px on each side, followed by the
    // stand and the foot.
    fillRect(button, {10, 6, 20, 12}, White);
    fillRect(button, {12, 8, 16, 8}, {130, 90, 190});
    fillRect(button, {17, 18, 6, 2}, White);
    fillRect(button, {14, 20, 12, 2}, White);
    drawText(button, "Full screen", {36, 1, 112, 23}, plainText(13, true, White));
    drawPlate(button, {1, 26, 151, 23}, 8, {120, 180, 245}, {60, 110, 200}, {225, 240, 255}, 1.5);
    fillRect(button, {10, 31, 20, 14}, White);
    // Inset by 4 px at the top but 2 px elsewhere: the extra white becomes the title bar, which
    // holds the small red box.
    fillRect(button, {12, 35, 16, 8}, {80, 130, 210});
    fillRect(button, {25, 32, 3, 2}, {230, 90, 80});
    drawText(button, "Window", {36, 26, 112, 23}, plainText(13, true, White));
    savePicture(button, "O-04");
}

}  // namespace

void writeOptionsPictures() {
    writeOptionsBackdrop();
    writeSpeedSelector();
    writeSpeedPreview();
    writeSwitchButton();
    writeWindowModeButton();
}
