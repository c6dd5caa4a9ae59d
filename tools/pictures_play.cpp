// The play turn: the valley backdrop, its bar and ornaments, the banner, the
// buttons, the zone markers and names, the results table and the messages.
#include "assets.h"
#include "scenery.h"

#include <cmath>

namespace {

// Paints the artwork of one turn of play and saves each canvas as a picture of its own. The Zones
// table drives much of it: the valley places a landmark at the centre of each zone, and the name
// sheets take their texts and colours from the same entries. Small helpers for ribbons, ticks,
// crosses and courses draw onto a canvas owned by the caller, while the write functions make and
// save the canvases. Pictures with several states or lines put them in equal cells, so a cell's
// position is its meaning and the order of drawing in a sheet matters.
constexpr int MessageLineHeight = 20;

// The 30 lines of a turn, in the order the turn shows them; the lines of a
// two-line block are left-aligned, single lines centred.
struct MessageLine {
    const char* text;
    // Affects alignment only. Both lines of a pair are still separate entries with a row each, so
    // they must stand next to each other in the table.
    bool inPair;
};

// The index of an entry fixes its place in the sheet: entry n is drawn at y 20 * n, so the fourth
// line lies at y 60. Inserting or moving an entry shifts the rows after it.
const MessageLine MessageLines[] = {
    {"Welcome to Tavolen! Click anywhere to go on.", false},
    {"This is the valley. Six places in it hide a small story.", false},
    {"In each turn you pick three of them, one after another.", false},
    {"Move the cursor over a place to see its name,", true},
    {"then click it with the left button to pick it.", true},
    {"Changed your mind? Click a picked place to free it.", false},
    {"Here are the six places, each marked with a ring.", true},
    {"The bar at the top shows how far you have come.", true},
    {"Once the third place is picked, there is no way back,", true},
    {"so choose the places you are most curious about.", true},
    {"Ready? Now it is your turn to pick three places.", true},
    {"Click to close this window and start picking.", true},
    {"Three places picked! Now you see two buttons.", true},
    {"The left one shows what your places hold.", true},
    {"Click the left button when you are ready.", false},
    {"Here they come: watch each place in turn.", false},
    {"Well done! All three places have answered.", false},
    {"The banner shows your result for this turn,", true},
    {"and the caption below it sums it up.", true},
    {"Every place reacts in its own way,", true},
    {"so other picks tell other stories.", true},
    {"This turn is nearly over.", false},
    {"The arrow in the corner points to your reward:", true},
    {"a new picture waits for you in the Gallery.", true},
    {"Turn complete! The places are free again.", true},
    {"Next, a table lists the places you picked.", true},
    {"The arrow points at your marker on the bar:", true},
    {"it moved on by one step for the finished turn.", true},
    {"Thank you for playing this turn.", false},
    {"Goodbye! Click to return to the title.", false},
};
// Guards the text sheet, whose canvas is made for exactly 30 rows. A 31st entry would land at y
// 600, just below its bottom edge.
static_assert(sizeof MessageLines / sizeof MessageLines[0] == 30, "the turn shows 30 lines");

const Colour White{255, 255, 255};
const Colour Navy{25, 30, 75};

// Zones are stored by their top left corner. Dividing by 2.0 keeps the half pixel when the size is
// odd.
Point zoneCentre(const Zone& zone) { return {zone.x + ZoneSize / 2.0, zone.y + ZoneSize / 2.0}; }

// Scatters nine flowers around c without a table of positions. The colours repeat after four
// flowers.
void drawFlowerBed(Canvas& canvas, Point c) {
    const Colour colours[] = {{240, 110, 170}, {250, 220, 80}, {170, 110, 230}, {250, 140, 90}};
    for (int i = 0; i < 9; ++i) {
        // Each flower is 2.4 radians, about 137.5 degrees, further round and 1.9 px further out,
        // from 4 to 19.2. That spiral spreads them evenly without visible spokes.
        double angle = i * 2.4, radius = 4 + i * 1.9;
        // Factor 0.7 flattens the spiral so that the bed seems to lie on the ground.
        drawFlower(canvas, {c.x + radius * std::cos(angle), c.y - 4 + radius * std::sin(angle) * 0.7}, 3.6,
                   colours[i % 4]);
    }
}

// Kept in one place because the river is stroked twice, and both strokes must follow the same
// bends.
std::vector<Point> riverCourse() { return {{290, 205}, {350, 228}, {410, 266}, {446, 320}, {468, 366}}; }

// Draws a thick line through the points in order. Writing the test as i + 1 < size() keeps an
// empty course harmless: size() - 1 would wrap round to a huge unsigned number. A single point
// draws nothing.
void drawCourse(Canvas& canvas, const std::vector<Point>& course, double width, Colour colour) {
    for (size_t i = 0; i + 1 < course.size(); ++i) {
        drawLine(canvas, course[i], course[i + 1], width, colour);
        // A disc as wide as the line closes the wedge-shaped gap at a bend and rounds off the far
        // end. The first point gets no disc.
        fillCircle(canvas, course[i + 1].x, course[i + 1].y, width / 2, colour);
    }
}

// Two dark side discs come first, then the lighter crown over their inner halves, then a small
// highlight towards the upper left.
void drawBush(Canvas& canvas, Point c) {
    fillCircle(canvas, c.x - 8, c.y + 2, 8, {50, 120, 55});
    fillCircle(canvas, c.x + 8, c.y + 2, 8, {50, 120, 55});
    fillCircle(canvas, c.x, c.y - 4, 10, {65, 140, 60});
    fillCircle(canvas, c.x - 3, c.y - 7, 3.5, {110, 180, 90});
}

// True as soon as one zone centre is closer than distance; a point at exactly that distance does
// not count as near.
bool nearAZone(Point p, double distance) {
    for (const Zone& zone : Zones) {
        Point c = zoneCentre(zone);
        if (std::hypot(p.x - c.x, p.y - c.y) < distance) return true;
    }
    return false;
}

// Builds the scene from far to near: sky, hills, meadow, paths, river, bushes, landmarks. Layers
// overlap on purpose, so moving a step changes what is hidden.
void writeValley() {
    Canvas valley = makeCanvas(640, 480);
    fillGradient(valley, {0, 0, 640, 215}, {105, 175, 245}, {210, 238, 255});
    fillCircle(valley, 565, 62, 34, {255, 240, 175});
    fillCircle(valley, 565, 62, 26, {255, 222, 90});
    for (Point cloud : {Point{250, 62}, Point{110, 70}, Point{360, 40}}) drawCloud(valley, cloud, 1);
    // The hills are whole ellipses whose lower parts the meadow, starting at y 205, paints over.
    // The first reaches up to 232 - 105 = 127, so only the part between 127 and 205 remains.
    fillEllipse(valley, 482, 232, 170, 105, {120, 180, 120});
    fillEllipse(valley, 150, 228, 230, 62, {140, 195, 125});
    fillEllipse(valley, 330, 240, 150, 48, {130, 190, 115});
    fillGradient(valley, {0, 205, 640, 275}, {130, 200, 95}, {75, 155, 60});
    for (unsigned i = 0; i < 140; ++i) {
        // Different arguments for x and y keep the two from moving together, which would line the
        // tufts up along a curve.
        double x = hashUnit(i * 3) * 640, y = 210 + hashUnit(i * 3 + 1) * 270;
        drawLine(valley, {x, y}, {x - 1.5, y - 5}, 1.2, {60, 130, 50});
        drawLine(valley, {x + 2, y}, {x + 3, y - 4}, 1.2, {90, 160, 60});
    }
    const Colour meadowFlowers[] = {{255, 255, 250}, {250, 220, 80}, {235, 130, 190}};
    for (unsigned i = 0; i < 70; ++i) {
        // The two argument ranges start 100 apart and the loop takes 70 steps, so they do not
        // overlap, nor do they meet the grass arguments, which end at 418.
        Point p{hashUnit(i + 2000) * 640, 215 + hashUnit(i + 2100) * 265};
        // Keeps flowers 40 px away from the landmarks. Skipping does not shift the others, since
        // position and colour depend on i alone.
        if (nearAZone(p, 40)) continue;
        fillCircle(valley, p.x, p.y, 2, meadowFlowers[i % 3]);
        fillCircle(valley, p.x, p.y, 0.8, {250, 200, 60});
    }
    drawCourse(valley, {{235, 480}, {205, 390}, {262, 310}, {335, 262}, {388, 282}}, 11, {225, 205, 150});
    drawCourse(valley, {{432, 250}, {458, 205}, {482, 140}}, 8, {225, 205, 150});
    // The river follows the paths so that it covers them where they meet. The second, narrower
    // stroke puts a lighter stream 6 px wide in the middle of the 19 px of water.
    drawCourse(valley, riverCourse(), 19, {85, 155, 225});
    drawCourse(valley, riverCourse(), 6, {145, 195, 245});
    for (Point bush : {Point{32, 252}, Point{250, 212}, Point{596, 236}, Point{332, 446}, Point{575, 340},
                       Point{140, 424}, Point{60, 360}})
        drawBush(valley, bush);

    // Landmarks come last to stand in front of everything. The order oak, windmill, pond, flowers,
    // bridge, castle must match the painters of the reaction strips, or a place would play another
    // place's animation.
    drawOak(valley, zoneCentre(Zones[0]), 1.2, 0);
    drawWindmill(valley, zoneCentre(Zones[1]), 1.2, 20);
    drawPond(valley, zoneCentre(Zones[2]), 1);
    drawFlowerBed(valley, zoneCentre(Zones[3]));
    drawBridge(valley, zoneCentre(Zones[4]), 1.1);
    drawCastle(valley, zoneCentre(Zones[5]), 1.2, 1, 0);
    savePicture(valley, "S-01");
}

void writeProgressPictures() {
    Canvas bar = makeCanvas(420, 19);
    drawPlate(bar, {0, 0, 420, 19}, 9, {255, 245, 215}, {225, 190, 140}, {140, 90, 50}, 2);
    // One station a turn, 50 px apart, under the marker's place.
    for (int turn = 0; turn < 8; ++turn) fillCircle(bar, 10 + 50 * turn, 9.5, 3.5, {200, 150, 100});
    drawLine(bar, {398, 15}, {398, 3}, 1.5, {120, 80, 50});
    fillPolygon(bar, {{399, 3}, {412, 6}, {399, 9}}, {220, 60, 60});
    savePicture(bar, "G-01");

    Canvas marker = makeCanvas(16, 15);
    // The rim is a larger star drawn first. Both stars have inner radii of 0.45 times the outer
    // ones, so their shapes match and the rim follows the points evenly.
    fillPolygon(marker, starPoints(8, 8, 8, 3.6, 5), {230, 120, 30});
    fillPolygon(marker, starPoints(8, 8, 6, 2.7, 5), {255, 220, 60});
    savePicture(marker, "G-02");

    Canvas ornament = makeCanvas(19, 37);
    // The lower edge runs from the tips at y 36 up to a notch at y 29. The smaller shape on top
    // repeats the outline and leaves a darker border.
    fillPolygon(ornament, {{2, 0}, {17, 0}, {17, 36}, {9.5, 29}, {2, 36}}, {200, 60, 90});
    fillPolygon(ornament, {{5, 0}, {14, 0}, {14, 30}, {9.5, 25}, {5, 30}}, {230, 100, 120});
    fillCircle(ornament, 9.5, 10, 5.5, {255, 230, 120});
    fillCircle(ornament, 9.5, 10, 3, {250, 170, 40});
    savePicture(ornament, "G-03");
}

// A ribbon with swallowtail ends, 172 x 36, at the given row.
void drawRibbon(Canvas& canvas, int y, Colour top, Colour bottom, Colour edge) {
    // Moving 40% from the lower body colour towards the edge colour sets the tails off from the
    // body without another parameter.
    Colour tail = mix(bottom, edge, 0.4);
    // The point at x 9 cuts the notch, halfway between y + 8 and y + 33. The inner end reaches x
    // 24, under the body that starts at 14, so no gap can show.
    fillPolygon(canvas, {{0, y + 8.0}, {24, y + 8.0}, {24, y + 33.0}, {0, y + 33.0}, {9, y + 20.5}}, tail);
    fillPolygon(canvas, {{172, y + 8.0}, {148, y + 8.0}, {148, y + 33.0}, {172, y + 33.0}, {163, y + 20.5}}, tail);
    // The body is drawn after the tails to cover 10 px of each.
    drawPlate(canvas, {14, y + 2, 144, 30}, 6, top, bottom, edge, 2);
}

// Two sheets of two rows. Each text box repeats the rectangle of the plate behind it, so the plate
// and its text have to be moved together.
void writeBannerAndCaption() {
    Canvas banner = makeCanvas(172, 72);
    // A ribbon takes 36 px, so the second starts at y 36 and the banner is 72 high.
    drawRibbon(banner, 0, {235, 90, 80}, {180, 40, 50}, {255, 215, 130});
    drawText(banner, "Turn Start!", {14, 2, 144, 30}, outlinedText(17, true, White, {110, 20, 30}));
    drawRibbon(banner, 36, {255, 230, 110}, {235, 165, 40}, {255, 250, 220});
    drawText(banner, "Well Done!", {14, 38, 144, 30}, outlinedText(17, true, {150, 35, 20}, {255, 245, 200}));
    savePicture(banner, "G-05");

    // Row n is the caption of result flag n; the game shows row 1.
    Canvas caption = makeCanvas(103, 60);
    // Each 30 px row holds a 26 px plate with a margin of 2 above and below; the second plate is
    // the first moved down by 30.
    drawPlate(caption, {1, 2, 101, 26}, 10, {170, 180, 205}, {120, 130, 160}, {235, 240, 255}, 2);
    drawText(caption, "Try again", {1, 2, 101, 26}, plainText(13, true, {40, 45, 80}));
    drawPlate(caption, {1, 32, 101, 26}, 10, {120, 220, 120}, {40, 150, 70}, {235, 255, 225}, 2);
    drawText(caption, "Success!", {1, 32, 101, 26}, outlinedText(14, true, White, {20, 90, 40}));
    savePicture(caption, "G-07");
}

// Both buttons share one picture, the left plate spanning x 3 to 128 and the right one 134 to 259.
// The two cards below are stacked instead, in rows of 45 px.
void writeChoicePictures() {
    Canvas buttons = makeCanvas(262, 133);
    drawPlate(buttons, {3, 3, 125, 127}, 20, {140, 235, 130}, {40, 150, 60}, {250, 250, 220}, 4);
    fillCircle(buttons, 65.5, 56, 30, {30, 120, 50});
    fillPolygon(buttons, {{55, 40}, {55, 72}, {82, 56}}, White);
    drawText(buttons, "Show", {3, 92, 125, 30}, outlinedText(20, true, White, {20, 90, 35}));
    drawPlate(buttons, {134, 3, 125, 127}, 20, {245, 150, 120}, {170, 60, 55}, {250, 250, 220}, 4);
    fillCircle(buttons, 196.5, 56, 30, {130, 40, 40});
    // The bars span x 184 to 192 and 201 to 209, which puts the middle of the pair at 196.5, the
    // centre of the disc.
    fillRect(buttons, {184, 42, 8, 28}, White);
    fillRect(buttons, {201, 42, 8, 28}, White);
    drawText(buttons, "Later", {134, 92, 125, 30}, outlinedText(20, true, White, {110, 30, 30}));
    savePicture(buttons, "G-06");

    Canvas cards = makeCanvas(165, 90);
    drawPlate(cards, {2, 2, 161, 41}, 10, {150, 190, 250}, {80, 120, 210}, White, 2);
    drawText(cards, "Card A", {2, 2, 161, 41}, outlinedText(16, true, White, Navy));
    drawPlate(cards, {2, 47, 161, 41}, 10, {210, 160, 245}, {140, 80, 200}, White, 2);
    drawText(cards, "Card B", {2, 47, 161, 41}, outlinedText(16, true, White, {60, 25, 90}));
    savePicture(cards, "G-08");
}

// One row a zone, zone n in row n - 1, each row rowHeight high.
void writeZoneNames(const std::string& name, int width, int rowHeight, int textSize) {
    // The height follows ZoneCount, so the sheet grows with the table of zones.
    Canvas names = makeCanvas(width, rowHeight * ZoneCount);
    for (int i = 0; i < ZoneCount; ++i) {
        const Zone& zone = Zones[i];
        int y = i * rowHeight;
        // Half a row serves as the offset of the dot's centre and, less 4 px, as its radius. A 20
        // px row gives a radius of 6 and a 15 px row 3.5; rows of 8 px or less would leave no dot.
        double dot = rowHeight / 2.0;
        // A corner radius of half the plate's height makes both ends fully round.
        drawPlate(names, {1, y + 1, width - 2, rowHeight - 2}, (rowHeight - 2) / 2.0, {255, 250, 235},
                  mix({255, 250, 235}, zone.colour, 0.35), zone.colour, 1.5);
        fillCircle(names, 1 + dot, y + dot, dot - 4, zone.colour);
        // The text starts after the dot and stops 4 px before the right edge: at width 107 and row
        // height 20 it runs from x 22 to 103.
        drawText(names, zone.name, {2 + rowHeight, y + 1, width - rowHeight - 6, rowHeight - 2},
                 plainText(textSize, true, {60, 40, 30}));
    }
    savePicture(names, name);
}

// Two strokes meet in a low corner left of the centre. All lengths scale with size: size 4 at (81,
// 34) goes from (77, 34) through (79.8, 36.8) to (85, 30.8), with strokes 1.8 px wide.
void drawTick(Canvas& canvas, Point centre, double size, Colour colour) {
    Point corner{centre.x - size * 0.3, centre.y + size * 0.7};
    drawLine(canvas, {centre.x - size, centre.y}, corner, size * 0.45, colour);
    drawLine(canvas, corner, {centre.x + size, centre.y - size * 0.8}, size * 0.45, colour);
}

// Size is the reach from the centre in x and in y, so the cross spans twice that, plus the width
// of its strokes.
void drawCross(Canvas& canvas, Point centre, double size, Colour colour) {
    drawLine(canvas, {centre.x - size, centre.y - size}, {centre.x + size, centre.y + size}, size * 0.5, colour);
    drawLine(canvas, {centre.x - size, centre.y + size}, {centre.x + size, centre.y - size}, size * 0.5, colour);
}

void writeResultsPictures() {
    // Drawn from its top, 16 px a row: the separators fall between the rows
    // and between the cells (at x 1, 90, 179) and the mark (at x 270).
    Canvas panel = makeCanvas(330, 129);
    fillShape(panel, {0, 0, 330, 129}, roundedRect(0, 0, 330, 129, 3),
              verticalGradient({45, 55, 120}, {30, 35, 85}, 0, 129));
    Colour line{190, 200, 245};
    // Nine lines bound eight rows. The last lies at y 128, the bottom pixel of the panel, which is
    // why the height is 129 and not 128.
    for (int row = 0; row <= 8; ++row) fillRect(panel, {0, row * 16, 330, 1}, line);
    // The inner separators stand 2 or 3 px before the content they precede: 88 for 90, 177 for 179
    // and 267 for 270. The outer two are the first and last pixel columns.
    for (int x : {0, 88, 177, 267, 329}) fillRect(panel, {x, 0, 1, 129}, line);
    savePicture(panel, "G-13");

    // Two rows of 15 px in the same order as the captions, failure in row 0 and success in row 1.
    Canvas marks = makeCanvas(59, 30);
    drawPlate(marks, {1, 1, 57, 13}, 6, {240, 170, 160}, {200, 90, 80}, {255, 235, 230}, 1);
    drawCross(marks, {9, 7.5}, 3.2, White);
    drawText(marks, "Miss", {16, 1, 40, 13}, plainText(10, true, White));
    drawPlate(marks, {1, 16, 57, 13}, 6, {150, 230, 140}, {50, 160, 70}, {235, 255, 230}, 1);
    drawTick(marks, {9, 22.5}, 3.6, White);
    drawText(marks, "Clear", {16, 16, 40, 13}, plainText(10, true, White));
    savePicture(marks, "G-17");
}

// Dark, but never black: it is drawn as a sprite, and black would key out.
void writeDarkPicture() {
    Canvas dark = makeCanvas(640, 480);
    // Even at the darkest end each channel stays above zero.
    fillGradient(dark, {0, 0, 640, 480}, {28, 24, 52}, {14, 12, 30});
    savePicture(dark, "A-00B");
}

// Two 45 px cells side by side: a gold ring with four marks, then a green ring with a tick badge.
// The rings are hollow, so the middle of a cell stays unpainted.
void writeZoneMarkers() {
    Canvas markers = makeCanvas(90, 45);
    fillShape(markers, {0, 0, 45, 45}, ring(22.5, 22.5, 21.5, 16.5), {250, 215, 80});
    // The light ring, from 18 to 19.5, lies within the gold one, from 16.5 to 21.5, and looks like
    // a shine along its middle.
    fillShape(markers, {0, 0, 45, 45}, ring(22.5, 22.5, 19.5, 18), {255, 250, 210});
    for (int k = 0; k < 4; ++k) {
        // The marks stand on the diagonals at 45, 135, 225 and 315 degrees and point inwards from
        // radius 16 to 12.
        double angle = (45 + 90 * k) * Pi / 180;
        drawLine(markers, {22.5 + 16 * std::cos(angle), 22.5 + 16 * std::sin(angle)},
                 {22.5 + 12 * std::cos(angle), 22.5 + 12 * std::sin(angle)}, 2.5, {250, 215, 80});
    }
    fillShape(markers, {45, 0, 45, 45}, ring(67.5, 22.5, 21.5, 15), {80, 210, 110});
    fillShape(markers, {45, 0, 45, 45}, ring(67.5, 22.5, 19.5, 17.5), {210, 255, 215});
    // The badge overlaps the lower right of the ring and so comes after it. With radius 9 at x 81
    // it reaches exactly x 90, the edge of the sheet.
    fillCircle(markers, 81, 34, 9, {250, 250, 240});
    fillCircle(markers, 81, 34, 7.5, {50, 170, 80});
    drawTick(markers, {81, 34}, 4, White);
    savePicture(markers, "G-04");
}

void writeMessagePictures() {
    // Arrows pointing down (at the results table), right (at the corner
    // ornament) and up (at the progress marker).
    Canvas icons = makeCanvas(75, 25);
    const struct {
        Colour colour;
        // Measured from pointing right. Since y grows downwards, 90 points down and -90 points up.
        double turnDegrees;
    } arrows[] = {{{240, 140, 40}, 90}, {{230, 80, 150}, 0}, {{40, 170, 210}, -90}};
    for (int i = 0; i < 3; ++i) {
        Point c{12.5 + 25 * i, 12.5};
        fillCircle(icons, c.x, c.y, 12, White);
        fillCircle(icons, c.x, c.y, 10.5, arrows[i].colour);
        double angle = arrows[i].turnDegrees * Pi / 180;
        // Turns arrow coordinates into canvas coordinates, so one outline serves all three
        // directions. For the down arrow, at(7, 0) becomes 7 px below the centre; for the right
        // one, 7 px to its right.
        auto at = [&](double forward, double side) {
            return Point{c.x + forward * std::cos(angle) - side * std::sin(angle),
                         c.y + forward * std::sin(angle) + side * std::cos(angle)};
        };
        // Walks round the outline from the tip: one side of the head, the shaft, then back along
        // the other side. The points must stay in this order, or the edges would cross.
        fillPolygon(icons, {at(7, 0), at(0, 6.5), at(0, 2.5), at(-6.5, 2.5), at(-6.5, -2.5), at(0, -2.5), at(0, -6.5)},
                    White);
    }
    savePicture(icons, "E-01");

    Canvas window = makeCanvas(460, 60);
    drawPlate(window, {0, 0, 460, 60}, 14, {45, 70, 150}, {25, 35, 95}, {240, 200, 110}, 3);
    // Cutting a shape inset by 1 px out of a larger one leaves a fine line. The inner corner
    // radius is smaller by 1 too, which keeps the line equally thin round the corners.
    fillShape(window, {0, 0, 460, 60}, subtract(roundedRect(5, 5, 450, 50, 10), roundedRect(6, 6, 448, 48, 9)),
              {110, 130, 210});
    savePicture(window, "E-03");

    Canvas text = makeCanvas(440, MessageLineHeight * 30);
    int line = 0;
    for (const MessageLine& message : MessageLines) {
        // The row number is used before it is increased, so the first band is at y 0 and the last
        // at 580. The band leaves 8 px free on both sides.
        SDL_Rect band{8, line++ * MessageLineHeight, 424, MessageLineHeight};
        drawText(text, message.text, band, outlinedText(14, false, {255, 250, 230}, {20, 24, 60}),
                 message.inPair ? Align::Left : Align::Centre);
    }
    savePicture(text, "E-02");
}

}  // namespace

void writePlayPictures() {
    writeValley();
    writeProgressPictures();
    writeBannerAndCaption();
    writeChoicePictures();
    // The same name plates are made at two sizes, here in rows of 20 px and further down in rows
    // of 15.
    writeZoneNames("G-10", 107, 20, 12);
    writeResultsPictures();
    writeZoneNames("G-14", 86, 15, 10);
    writeDarkPicture();
    writeZoneMarkers();
    writeMessagePictures();
}
