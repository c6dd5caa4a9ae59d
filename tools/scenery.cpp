/*
 * Draws the scenery pieces as flat layered shapes in small local units, turned into canvas
 * positions as origin plus scale times offset. Later shapes cover earlier ones, so the order of
 * calls inside each drawing matters. Y grows downward, so negative offsets lie above the given
 * point. The drawings keep no state between calls: sway, blade angle, flag height and lit windows
 * arrive as arguments, and animating means redrawing with new values.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

namespace {

Point offset(Point origin, double scale, double dx, double dy) {
    return {origin.x + scale * dx, origin.y + scale * dy};
}

// A rounded rectangle given relative to origin, in unscaled units.
void fillBlock(Canvas& canvas, Point origin, double scale, double dx, double dy, double w, double h, double radius,
               Colour colour) {
    // The shape keeps its fractional position, while the integer box starts a pixel early and is
    // three larger, making up for truncation. With x 10.6 and scaled width 5.7, the box runs from
    // 9 to 17 and the shape ends at 16.3.
    double x = origin.x + scale * dx, y = origin.y + scale * dy;
    fillShape(canvas, {int(x) - 1, int(y) - 1, int(w * scale) + 3, int(h * scale) + 3},
              roundedRect(x, y, w * scale, h * scale, radius * scale), colour);
}

void fillScaledPolygon(Canvas& canvas, Point origin, double scale, std::initializer_list<Point> points, Colour colour) {
    std::vector<Point> placed;
    for (Point p : points) placed.push_back(offset(origin, scale, p.x, p.y));
    fillPolygon(canvas, placed, colour);
}

}  // namespace

void drawOak(Canvas& canvas, Point crown, double scale, double sway) {
    // The trunk hangs from the unswayed crown point, so only the foliage and fruit move. Sway is
    // in local units and grows with scale.
    fillBlock(canvas, crown, scale, -3.5, 0, 7, 26, 2, {110, 75, 45});
    Point top = offset(crown, scale, sway, 0);
    fillCircle(canvas, top.x - 10 * scale, top.y - 2 * scale, 12 * scale, {55, 130, 55});
    fillCircle(canvas, top.x + 10 * scale, top.y - 2 * scale, 12 * scale, {60, 140, 60});
    fillCircle(canvas, top.x, top.y - 10 * scale, 15 * scale, {70, 155, 65});
    // The fruit zigzags: x offsets are -9, -3, 3, 9 and y offsets -6, 1, -6, 1.
    for (int i = 0; i < 4; ++i)
        fillCircle(canvas, top.x + (i * 6 - 9) * scale, top.y + (i % 2 * 7 - 6) * scale, 2.2 * scale, {220, 60, 50});
}

void drawWindmill(Canvas& canvas, Point centre, double scale, double bladeTurnDegrees) {
    fillScaledPolygon(canvas, centre, scale, {{-8, 22}, {8, 22}, {4, -6}, {-4, -6}}, {235, 225, 205});
    fillScaledPolygon(canvas, centre, scale, {{-6, -5}, {6, -5}, {0, -14}}, {190, 70, 60});
    fillBlock(canvas, centre, scale, -2.5, 13, 5, 9, 2, {120, 80, 50});
    Point hub = offset(centre, scale, 0, -7);
    for (int k = 0; k < 4; ++k) {
        // Angle 0 points right, and with y downward a growing angle turns clockwise on screen.
        double angle = (bladeTurnDegrees + 90 * k) * Pi / 180;
        Point tip{hub.x + 21 * scale * std::cos(angle), hub.y + 21 * scale * std::sin(angle)};
        Point mid{hub.x + 13 * scale * std::cos(angle), hub.y + 13 * scale * std::sin(angle)};
        drawLine(canvas, hub, tip, 5 * scale, {250, 248, 240});
        // Red covers the outer stretch from 13 to 21 units. It must follow the pale sail and
        // precede the thin spar, which stays visible along the whole blade.
        if (k == 0) drawLine(canvas, mid, tip, 5 * scale, {220, 70, 60});
        drawLine(canvas, hub, tip, 1.5 * scale, {150, 120, 90});
    }
    fillCircle(canvas, hub.x, hub.y, 2.5 * scale, {120, 80, 50});
}

void drawPond(Canvas& canvas, Point centre, double scale) {
    auto at = [&](double dx, double dy) { return offset(centre, scale, dx, dy); };
    // The green ellipse is 3 units larger each way than the water, which leaves an even bank
    // showing.
    fillEllipse(canvas, centre.x, centre.y, 34 * scale, 21 * scale, {70, 130, 80});
    fillEllipse(canvas, centre.x, centre.y, 31 * scale, 18 * scale, {80, 150, 225});
    Point shine = at(-8, -5);
    fillEllipse(canvas, shine.x, shine.y, 14 * scale, 5 * scale, {150, 200, 245});
    Point pad = at(14, 6), smallPad = at(-16, 8), bloom = at(14, 4);
    fillCircle(canvas, pad.x, pad.y, 5 * scale, {70, 160, 70});
    fillCircle(canvas, smallPad.x, smallPad.y, 4 * scale, {70, 160, 70});
    fillCircle(canvas, bloom.x, bloom.y, 2 * scale, {250, 170, 200});
}

void drawFlower(Canvas& canvas, Point head, double size, Colour petals) {
    // The stem goes first so the head hides its top. Its width stops shrinking at 1.2, reached
    // when size is below about 3.4.
    drawLine(canvas, head, {head.x, head.y + size * 2.6}, std::max(1.2, size * 0.35), {60, 130, 50});
    for (int k = 0; k < 5; ++k) {
        double angle = k * 2 * Pi / 5;
        fillCircle(canvas, head.x + size * std::cos(angle), head.y + size * std::sin(angle), size * 0.75, petals);
    }
    fillCircle(canvas, head.x, head.y, size * 0.6, {255, 220, 60});
}

void drawBridge(Canvas& canvas, Point centre, double scale) {
    // These are perpendicular and nearly unit length, so a and c act as distances along and across
    // the bridge. At scale 1, at(20, 0) lies 12.4 right and 15.6 above the centre.
    Point along{0.62, -0.78}, across{0.78, 0.62};
    auto at = [&](double a, double c) {
        return Point{centre.x + (along.x * a + across.x * c) * scale, centre.y + (along.y * a + across.y * c) * scale};
    };
    drawLine(canvas, at(-20, 0), at(20, 0), 13 * scale, {175, 125, 75});
    for (int i = -3; i <= 3; ++i) drawLine(canvas, at(i * 5, -6), at(i * 5, 6), scale, {130, 90, 55});
    // Rails come last because they cover the plank ends at 6 and the deck edges at 6.5.
    for (int side : {-1, 1}) drawLine(canvas, at(-20, 7 * side), at(20, 7 * side), 2.5 * scale, {110, 70, 40});
}

void drawCastle(Canvas& canvas, Point centre, double scale, double flagHeight, int litWindows) {
    Colour stone{185, 180, 200}, tower{165, 160, 185}, roof{200, 70, 70};
    fillBlock(canvas, centre, scale, -15, -6, 30, 26, 0, stone);
    for (int side : {-1, 1}) {
        double tx = 17 * side;
        fillBlock(canvas, centre, scale, tx - 5, -14, 10, 34, 0, tower);
        fillScaledPolygon(canvas, centre, scale, {{tx - 7, -13}, {tx + 7, -13}, {tx, -26}}, roof);
    }
    for (int i = 0; i < 4; ++i) fillBlock(canvas, centre, scale, -15 + i * 8, -10, 5, 4, 0, stone);
    for (int i = 0; i < 3; ++i)
        fillBlock(canvas, centre, scale, -10 + i * 8, 0, 4, 4, 1,
                  i < litWindows ? Colour{255, 225, 110} : Colour{95, 85, 120});
    fillBlock(canvas, centre, scale, -5, 7, 10, 14, 5, {100, 75, 85});
    drawLine(canvas, offset(centre, scale, 0, -6), offset(centre, scale, 0, -30), 1.5 * scale, {110, 90, 80});
    // The value isn't clamped. At 0 the flag spans -16 to -8; at 1 it spans -30 to -22, level with
    // the pole top.
    double flagTop = -16 - 14 * flagHeight;
    fillScaledPolygon(canvas, centre, scale, {{0, flagTop}, {11, flagTop + 4}, {0, flagTop + 8}}, {240, 200, 60});
}

void drawCloud(Canvas& canvas, Point centre, double scale) {
    // One shared colour lets the overlapping ellipses merge into a single outline.
    const Colour white{250, 252, 255};
    fillEllipse(canvas, centre.x, centre.y, 30 * scale, 10 * scale, white);
    fillEllipse(canvas, centre.x - 10 * scale, centre.y - 7 * scale, 15 * scale, 10 * scale, white);
    fillEllipse(canvas, centre.x + 10 * scale, centre.y - 5 * scale, 13 * scale, 9 * scale, white);
}

void drawFirework(Canvas& canvas, Point centre, double radius, Colour colour) {
    for (int k = 0; k < 10; ++k) {
        double angle = 2 * Pi * k / 10;
        // Rays start at 0.45 of the radius, leaving the middle open as the burst grows.
        Point inner{centre.x + radius * 0.45 * std::cos(angle), centre.y + radius * 0.45 * std::sin(angle)};
        Point outer{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        // The minimum keeps small bursts visible: ray width stays 2 up to radius 40, and the tip
        // dots stay 2.5 up to radius 35.
        drawLine(canvas, inner, outer, std::max(2.0, radius / 20), colour);
        fillCircle(canvas, outer.x, outer.y, std::max(2.5, radius / 14), mix(colour, {255, 255, 255}, 0.5));
    }
}
