// The reaction strips H-01 .. H-06: ten 240 x 180 frames stacked, one small
// animation of each place of the valley.
#include "assets.h"
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Produces one vertical strip of animation frames for each zone. For every zone and frame number,
// the painter from the FramePainters table draws the scene on a small canvas, the common border,
// name plate and progress dots go on top, and the result is copied into the strip, which is saved
// once all its frames are in. A painter keeps no state between frames: it works out everything
// from the frame number f, so frames could be drawn in any order. Much of the motion is timed so
// that the step after the last frame leads back to the first.
constexpr int FrameWidth = 240;
constexpr int FrameHeight = 180;
constexpr int FrameCount = 10;

// Covers the whole frame, so a painter has to call it before drawing anything else. The ground
// takes what the sky leaves, which requires a horizon between 0 and FrameHeight.
void paintSkyAndGround(Canvas& frame, Colour skyTop, Colour skyBottom, int horizon, Colour groundTop,
                       Colour groundBottom) {
    fillGradient(frame, {0, 0, FrameWidth, horizon}, skyTop, skyBottom);
    fillGradient(frame, {0, horizon, FrameWidth, FrameHeight - horizon}, groundTop, groundBottom);
}

// The wings meet at the given point. A positive wing lifts both tips, since smaller y is higher,
// and a negative one lowers them; alternating the two makes the bird flap.
void drawBird(Canvas& frame, Point at, double wing) {
    drawLine(frame, {at.x - 7, at.y - wing}, at, 2, {70, 70, 100});
    drawLine(frame, at, {at.x + 7, at.y - wing}, 2, {70, 70, 100});
}

// An apple falls from the swaying oak and rolls away; a bird crosses the sky.
void paintOak(Canvas& frame, int f) {
    paintSkyAndGround(frame, {165, 215, 250}, {225, 242, 255}, 130, {120, 195, 85}, {85, 160, 60});
    fillCircle(frame, 205, 38, 18, {255, 225, 100});
    drawBird(frame, {20.0 + 21 * f, 40 + 6 * std::sin(f * 1.3)}, f % 2 ? 5 : -2);
    // One full sine wave over ten frames, so the sway passes from the last frame back to the first
    // without a jump.
    drawOak(frame, {105, 78}, 2.5, 6 * std::sin(2 * Pi * f / FrameCount));
    // Goes from 0 to 1 over frames 0 to 5 and then stays there. The square below makes the apple
    // speed up: it has dropped 6.4 px at frame 2 and the full 40 at frame 5.
    double fall = std::min(f, 5) / 5.0;
    // The sideways part stays 0 until the fall has ended, then adds 12 px a frame, which brings
    // the apple to x 213 in frame 9.
    Point apple{165.0 + std::max(f - 5, 0) * 12, 98 + fall * fall * 40};
    fillCircle(frame, apple.x, apple.y, 8, {220, 50, 45});
    fillCircle(frame, apple.x - 2.5, apple.y - 2.5, 2.5, {250, 140, 120});
    drawLine(frame, {apple.x, apple.y - 7}, {apple.x + 3, apple.y - 12}, 2.5, {70, 130, 50});
}

// The sails turn a tenth of a round a frame while clouds drift by.
void paintWindmill(Canvas& frame, int f) {
    paintSkyAndGround(frame, {255, 210, 155}, {255, 240, 215}, 128, {140, 195, 95}, {100, 165, 70});
    fillEllipse(frame, 40, 140, 110, 30, {150, 200, 110});
    // The larger cloud moves 9 px a frame and the smaller one 6, which makes the small one look
    // further away.
    drawCloud(frame, {20.0 + 9 * f, 36}, 0.8);
    drawCloud(frame, {150.0 + 6 * f, 58}, 0.6);
    drawWindmill(frame, {125, 98}, 2.5, 36.0 * f);
}

// Returns the closed outline of a fish with its middle at centre and its nose pointing along
// heading, in radians. The points run round the body in one direction, which keeps the polygon
// from crossing itself.
std::vector<Point> fishOutline(Point centre, double heading) {
    std::vector<Point> points;
    // Rotates an offset given for a fish facing right, then moves it to the centre. The eye in
    // paintPond repeats this formula for the offset (8, 2) so that it stays in place on the body.
    auto turned = [&](double dx, double dy) {
        return Point{centre.x + dx * std::cos(heading) - dy * std::sin(heading),
                     centre.y + dx * std::sin(heading) + dy * std::cos(heading)};
    };
    for (int i = 0; i <= 16; ++i) {
        // The angle sweeps from -90 to 90 degrees: from (0, -7) over the nose at (14, 0) to (0,
        // 7).
        double a = Pi * i / 16 - Pi / 2;  // the front half of the body...
        points.push_back(turned(14 * std::cos(a), 7 * std::sin(a)));
    }
    points.push_back(turned(-10, 5));  // ...narrowing into the tail
    points.push_back(turned(-20, 8));
    points.push_back(turned(-17, 0));
    points.push_back(turned(-20, -8));
    points.push_back(turned(-10, -5));
    return points;
}

// Draws two rings, flattened to 0.35 of their width to lie on the water. The hole of the smaller
// one has a height radius of size * 0.55 * 0.35 - 2, which must stay above zero; the smallest size
// passed, 13, gives about 0.5.
void drawRipple(Canvas& frame, Point centre, double size) {
    Colour foam{215, 235, 255};
    for (double r : {size, size * 0.55})
        fillShape(
            frame, {int(centre.x - r) - 2, int(centre.y - r) - 2, int(2 * r) + 5, int(r) + 5},
            subtract(ellipse(centre.x, centre.y, r, r * 0.35), ellipse(centre.x, centre.y, r - 2.5, r * 0.35 - 2)),
            foam);
}

// A fish leaps out of the pond in an arc and splashes back.
void paintPond(Canvas& frame, int f) {
    paintSkyAndGround(frame, {180, 225, 250}, {230, 245, 255}, 80, {70, 140, 215}, {40, 100, 180});
    fillRect(frame, {0, 78, FrameWidth, 12}, {110, 180, 100});
    fillCircle(frame, 30, 150, 9, {70, 160, 70});
    fillCircle(frame, 205, 160, 8, {70, 160, 70});
    fillCircle(frame, 203, 157, 3, {250, 170, 200});
    // The first and last frames show only a splash, where the leap starts and where it ends. The
    // early return leaves the fish out of them.
    if (f == 0 || f == FrameCount - 1) {
        Point splash{f == 0 ? 45.0 : 195.0, 128};
        drawRipple(frame, splash, 26);
        for (int k = 0; k < 5; ++k)
            fillCircle(frame, splash.x - 16 + 8 * k, splash.y - 12 - (k % 2) * 8, 2.5, {215, 235, 255});
        return;
    }
    // Frames 1 to 8 hold the leap, so p runs from 0 at frame 1 to 7 / 7 = 1 at frame 8.
    double p = (f - 1) / double(FrameCount - 3);
    Point fish{45 + 150 * p, 125 - 80 * std::sin(Pi * p)};
    // The direction of travel, from the derivatives of the path: 150 in x and -80 * Pi * cos(Pi *
    // p) in y. The fish leaves the water at about -59 degrees, nose up, is level at the top and
    // enters at about +59.
    double heading = std::atan2(-80 * Pi * std::cos(Pi * p), 150.0);
    fillPolygon(frame, fishOutline(fish, heading), {250, 140, 50});
    fillCircle(frame, fish.x + 8 * std::cos(heading) - 2 * std::sin(heading),
               fish.y + 8 * std::sin(heading) + 2 * std::cos(heading), 2, {255, 255, 255});
    // The ring at the starting point keeps spreading during the leap, from size 13 in frame 1 to
    // 34 in frame 8.
    drawRipple(frame, {45, 130}, 10 + 3 * f);
}

// A flower grows and opens while a bee circles it.
void paintFlowers(Canvas& frame, int f) {
    paintSkyAndGround(frame, {200, 235, 255}, {240, 250, 255}, 110, {150, 215, 110}, {100, 175, 75});
    const Colour others[] = {{250, 220, 80}, {170, 110, 230}, {250, 140, 90}};
    for (int i = 0; i < 7; ++i)
        drawFlower(frame, {15.0 + i * 35 - (i == 3 ? 25 : 0), 135.0 + (i % 3) * 9}, 3.2, others[i % 3]);
    // Only the head rises, from y 140 to 59 in the last frame; the base stays put and the stem
    // stretches between them.
    Point base{120, 170}, head{120, 140.0 - 9 * f};
    drawLine(frame, base, head, 4, {60, 130, 50});
    fillEllipse(frame, 110, 158 - 2.0 * f, 9, 4, {80, 160, 60});
    // Frames 0 and 1 show a closed bud. From frame 2 the flower opens, its size growing from 3 to
    // 14.9.
    if (f >= 2)
        drawFlower(frame, head, 3 + 1.7 * (f - 2), {240, 100, 160});
    else
        fillEllipse(frame, head.x, head.y, 4, 6, {90, 170, 70});
    // One round in ten frames brings the bee back to its start as the strip repeats.
    double angle = 2 * Pi * f / FrameCount;
    Point bee{120 + 75 * std::cos(angle), 70 + 30 * std::sin(angle)};
    fillEllipse(frame, bee.x - 3, bee.y - 7, 5, 4, {240, 248, 255});
    fillEllipse(frame, bee.x + 3, bee.y - 7, 5, 4, {240, 248, 255});
    fillEllipse(frame, bee.x, bee.y, 8, 5.5, {255, 210, 40});
    // The step of 2 gives s the values -1 and 1, one stripe on each side of the middle.
    for (int s = -1; s <= 1; s += 2) fillRect(frame, {int(bee.x) + s * 3 - 1, int(bee.y) - 5, 2, 10}, {70, 45, 25});
}

// The rise of the bridge at x: 0 at 30, 22 at 120 and 0 again at 210. Without the clamp the sine
// would turn negative beyond the ends and bend the deck below its level. Deck, posts, rail and
// walker all use this curve and so stay together.
double archHeight(double x) { return 22 * std::sin(Pi * std::clamp((x - 30) / 180, 0.0, 1.0)); }

// A walker crosses the arched bridge over the running river.
void paintBridge(Canvas& frame, int f) {
    paintSkyAndGround(frame, {175, 215, 245}, {220, 240, 255}, 80, {120, 190, 90}, {95, 165, 70});
    fillGradient(frame, {0, 108, FrameWidth, 46}, {90, 160, 230}, {60, 125, 200});
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k < 6; ++k) {
            // The dashes are 50 px apart and move 5 px a frame, so after ten frames each has taken
            // the place of the next. Starting at k = -1 fills the left edge as they move right.
            double x = k * 50 + f * 5 + row * 17;
            drawLine(frame, {x, 118.0 + row * 12}, {x + 18, 118.0 + row * 12}, 2, {170, 210, 250});
        }
    std::vector<Point> deck;
    // The outline goes along the top from left to right and then back along the underside, which
    // closes the polygon without crossing.
    for (int x = 20; x <= 220; x += 5) deck.push_back({double(x), 96 - archHeight(x)});
    // Below the middle part the deck is 112 - 96 = 16 px thick; outside x 45 to 195 it reaches
    // down by 54 px and forms the piers.
    for (int x = 220; x >= 20; x -= 5) deck.push_back({double(x), (x < 45 || x > 195 ? 150 : 112) - archHeight(x)});
    fillPolygon(frame, deck, {175, 125, 75});
    for (int x = 25; x <= 215; x += 19)
        drawLine(frame, {double(x), 96 - archHeight(x)}, {double(x), 84 - archHeight(x)}, 2.5, {110, 70, 40});
    std::vector<Point> rail;
    for (int x = 25; x <= 215; x += 5) rail.push_back({double(x), 84 - archHeight(x)});
    for (size_t i = 0; i + 1 < rail.size(); ++i) drawLine(frame, rail[i], rail[i + 1], 2.5, {110, 70, 40});

    // The feet follow the deck's upper edge, and all parts of the walker are placed relative to
    // them. x runs from 32 to 207.5, inside the span of the deck.
    double x = 32 + 19.5 * f, feet = 96 - archHeight(x);
    double stride = f % 2 ? 5 : -5;
    drawLine(frame, {x, feet - 14}, {x - stride, feet}, 3, {60, 70, 130});
    drawLine(frame, {x, feet - 14}, {x + stride, feet}, 3, {60, 70, 130});
    fillShape(frame, {int(x) - 7, int(feet) - 32, 15, 20}, roundedRect(x - 6, feet - 30, 12, 17, 4), {220, 70, 60});
    fillCircle(frame, x, feet - 36, 6, {250, 210, 170});
    fillPolygon(frame, {{x - 8, feet - 39}, {x + 8, feet - 39}, {x, feet - 48}}, {60, 110, 200});
}

// Evening at the castle: dusk deepens, the flag goes up, windows light and
// two fireworks burst one after the other.
void paintCastle(Canvas& frame, int f) {
    // Dividing by FrameCount - 1 makes the last frame exactly 1, the full evening colours.
    double dusk = f / double(FrameCount - 1);
    paintSkyAndGround(frame, mix({70, 55, 130}, {40, 35, 100}, dusk), mix({235, 140, 140}, {140, 85, 150}, dusk), 140,
                      {80, 120, 90}, {60, 95, 70});
    for (unsigned i = 0; i < 14; ++i)
        fillCircle(frame, hashUnit(i + 900) * FrameWidth, 30 + hashUnit(i + 950) * 60, 1.2, {255, 250, 220});
    fillEllipse(frame, 120, 175, 150, 45, {90, 135, 95});
    // The last argument goes up in steps: 0 at frame 0, 1 at frames 1 and 2, 2 at frames 3 to 5,
    // then 3. The comparison adds the first step, and the minimum holds frame 9 at 3 where the sum
    // would be 4.
    drawCastle(frame, {120, 112}, 2.5, dusk, std::min(3, f / 3 + (f > 0)));
    // Each firework has five frames and grows from 8 to 36; the second restarts its count at frame
    // 5.
    if (f < 5)
        drawFirework(frame, {192, 45}, 8 + f * 7, {255, 210, 80});
    else
        drawFirework(frame, {48, 50}, 8 + (f - 5) * 7, {120, 230, 255});
}

// Goes on after the scene so that nothing in the scene can cover the border, the name or the dots.
void addFrameFurniture(Canvas& frame, const Zone& zone, int f) {
    fillShape(
        frame, {0, 0, FrameWidth, FrameHeight},
        subtract(roundedRect(0, 0, FrameWidth, FrameHeight, 1), roundedRect(4, 4, FrameWidth - 8, FrameHeight - 8, 10)),
        mix(zone.colour, {255, 255, 255}, 0.25));
    drawPlate(frame, {10, 9, 96, 22}, 11, {255, 250, 235}, {245, 230, 200}, zone.colour, 2);
    drawText(frame, zone.name, {10, 9, 96, 22}, plainText(12, true, {60, 40, 30}));
    drawPlate(frame, {62, 156, 116, 16}, 8, {55, 60, 90}, {40, 45, 70}, {200, 205, 230}, 1);
    for (int i = 0; i < FrameCount; ++i) {
        // Ten dots 11 px apart run from x 70.5 to 169.5, which centres them on x 120, the middle
        // of the frame and of the plate.
        Point dot{70.5 + i * 11, 164};
        if (i == f)
            fillCircle(frame, dot.x, dot.y, 4, {255, 255, 255});
        else
            fillCircle(frame, dot.x, dot.y, 2.2, mix(zone.colour, {255, 255, 255}, 0.5));
    }
}

// Zone n's strip is H-0n.
void (*const FramePainters[ZoneCount])(Canvas&, int) = {paintOak,     paintWindmill, paintPond,
                                                        paintFlowers, paintBridge,   paintCastle};

}  // namespace

void writeReactionPictures() {
    for (int zone = 0; zone < ZoneCount; ++zone) {
        Canvas strip = makeCanvas(FrameWidth, FrameHeight * FrameCount);
        for (int f = 0; f < FrameCount; ++f) {
            // A canvas for each frame lets the painters count from (0, 0) and cuts off clouds or
            // hills at the frame's edge; drawn straight into the strip, they would spill into the
            // neighbouring frames. It is freed once copied.
            Canvas frame = makeCanvas(FrameWidth, FrameHeight);
            FramePainters[zone](frame, f);
            addFrameFurniture(frame, Zones[zone], f);
            blitCanvas(strip, frame, 0, f * FrameHeight);
            freeCanvas(frame);
        }
        char name[8];
        // Zones count from 0 but the strips from 1, so zone 0 becomes H-01. The name takes four
        // characters and the closing zero, which fits the buffer.
        std::snprintf(name, sizeof name, "H-%02d", zone + 1);
        savePicture(strip, name);
    }
}
