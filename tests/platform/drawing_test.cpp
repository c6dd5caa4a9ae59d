// Drawing, read back from the back buffer: the transparent colour, blending,
// clipping, stretching and turning.
#include <climits>
#include <cmath>

#include "kit_fixture.h"

namespace {

using DrawingTest = KitTest;

// source x weight / 255 + under x (255 - weight) / 255, channel by channel.
uint32_t Weighed(uint32_t source, uint32_t under, int weight) {
    // Red, green and blue sit at shifts 16, 8 and 0, and each is rounded to the nearest whole
    // value by itself. A source channel of 200 at weight 64 over 0 gives 50.2, so 50.
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int s = (source >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        result |= static_cast<uint32_t>(std::lround((s * weight + u * (255 - weight)) / 255.0)) << shift;
    }
    return result;
}

// Every pixel of this picture tells where it came from.
constexpr int CodedWidth = 8, CodedHeight = 6;
uint32_t Coded(int x, int y) {
    // Red runs from 20 to 160 with x and green from 20 to 120 with y, while blue stays at 0x80. No
    // two pixels match and none is black or white, so a missing or shifted pixel shows against a
    // white screen.
    return static_cast<uint32_t>((20 + 20 * x) << 16 | (20 + 20 * y) << 8 | 0x80);
}

TEST_F(DrawingTest, BlackIsLeftOutOnlyWithTheTransparentFlag) {
    const uint32_t row[] = {Black, Red, Black, Green};
    int picture = LoadPicture("keyed.bmp", MakeBmp24(4, 1, [&](int x, int) { return row[x]; }));
    ASSERT_GT(picture, 0);
    // On white, a black pixel that was left out can be told from one that was drawn. The same
    // picture goes to screen row 0 with the transparent flag and to row 1 without it.
    FillScreen(White);
    ASSERT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 1, picture, 1, 0), 0);
    ASSERT_EQ(DrawPartGraph(0, 1, 0, 0, 4, 1, picture, 0, 0), 0);
    std::vector<uint32_t> screen = Screen();
    const uint32_t keyed[] = {White, Red, White, Green};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(screen[x], keyed[x]) << "transparent, x " << x;
        EXPECT_EQ(screen[ScreenWidth + x], row[x]) << "opaque, x " << x;
    }
}

TEST_F(DrawingTest, ClearFillsWithBlack) {
    FillScreen(White);
    ASSERT_EQ(ClearDrawTarget(), 0);
    for (uint32_t pixel : Screen()) ASSERT_EQ(pixel, Black);
}

// BlendAlpha p weighs the picture p / 255 over the screen; the parameter is
// clamped to 0..255, and BlendNone ignores it.
TEST_F(DrawingTest, BlendWeightsTheParameterClamped) {
    // The channels of the two colours differ, so a swapped channel or a reversed weight shows up.
    // At weight 128, red 200 over 0 gives 100, green 100 over 50 gives 75 and blue 0 over 250
    // gives 125.
    const uint32_t Source = 0xC86400, Under = 0x0032FA;
    int picture = LoadPicture("blend.bmp", MakeBmp24(2, 1, [&](int x, int) { return x == 0 ? Source : Black; }));
    ASSERT_GT(picture, 0);
    struct Case {
        int mode, parameter, weight;
    };
    // The third number is the weight the parameter should come to: 256 and 1000 count as 255, -1
    // and INT_MIN as 0. Under BlendNone it is 255 whatever the parameter, which means the picture
    // replaces the screen.
    const Case cases[] = {{BlendAlpha, 0, 0},      {BlendAlpha, 1, 1},       {BlendAlpha, 64, 64},
                          {BlendAlpha, 127, 127},  {BlendAlpha, 128, 128},   {BlendAlpha, 254, 254},
                          {BlendAlpha, 255, 255},  {BlendAlpha, 256, 255},   {BlendAlpha, 1000, 255},
                          {BlendAlpha, -1, 0},     {BlendAlpha, INT_MIN, 0}, {BlendNone, 10, 255},
                          {BlendNone, -50, 255}};
    for (const Case& c : cases) {
        for (int transparent : {0, 1}) {
            FillScreen(Under);
            ASSERT_EQ(SetDrawBlend(c.mode, c.parameter), 0);
            ASSERT_EQ(DrawPartGraph(5, 5, 0, 0, 2, 1, picture, transparent, 0), 0);
            // Blending is switched off again before the next round, so no case begins with the
            // weight of the one before.
            ASSERT_EQ(SetDrawBlend(BlendNone, 0), 0);
            std::string what = "mode " + std::to_string(c.mode) + " parameter " + std::to_string(c.parameter) +
                               " transparent " + std::to_string(transparent);
            EXPECT_TRUE(ColourNear(Pixel(5, 5), Weighed(Source, Under, c.weight), 1)) << what;
            // The picture's second pixel is black. With the transparent flag it leaves the screen
            // colour untouched at every weight; without the flag it darkens the screen like any
            // other colour.
            EXPECT_TRUE(ColourNear(Pixel(6, 5), transparent ? Under : Weighed(Black, Under, c.weight), 1))
                << what << ", the black pixel";
        }
    }
    // A blend mode that is not known is refused with -1.
    EXPECT_EQ(SetDrawBlend(7, 100), -1);
}

struct PartDraw {
    const char* what;
    int x, y, srcX, srcY, width, height, mirror;
};

// The expected screen of a part draw, pixel by pixel.
uint32_t ExpectedAt(const PartDraw& d, int sx, int sy) {
    // The subtraction is done in 64 bits because the far cases overflow an int: column 0 less a
    // position of INT_MIN is already 2147483648.
    int64_t column = int64_t{sx} - d.x, row = int64_t{sy} - d.y;
    // A zero or negative size needs no case of its own, since no column or row can be both at
    // least 0 and below it.
    if (column < 0 || column >= d.width || row < 0 || row >= d.height) return White;
    // Mirroring turns the source rectangle about its own middle, not the picture's. For the
    // mirrored part at x -2 with srcX 1 and width 6, screen column 0 is column 2 of the rectangle
    // and reads picture column 1 + 6 - 1 - 2 = 4.
    int64_t px = d.srcX + (d.mirror ? d.width - 1 - column : column), py = d.srcY + row;
    // A rectangle reaching past the picture leaves a gap on the screen instead of moving the rest.
    // With srcX -3 the first three columns stay white and picture column 0 lands on the fourth.
    if (px < 0 || px >= CodedWidth || py < 0 || py >= CodedHeight) return White;
    return Coded(static_cast<int>(px), static_cast<int>(py));
}

// The part of a rectangle outside the picture or the screen draws nothing,
// and what is inside lands where it belongs.
TEST_F(DrawingTest, PartDrawsClipToPictureAndScreen) {
    int picture = LoadPicture("coded.bmp", MakeBmp24(CodedWidth, CodedHeight, Coded));
    ASSERT_GT(picture, 0);
    // Positions are those of the rectangle's top left corner before clipping, so -3 hides three
    // columns of the picture and 636 leaves four on the screen.
    const PartDraw draws[] = {
        {"inside", 100, 100, 0, 0, 8, 6, 0},
        {"a part of the picture", 100, 100, 2, 1, 4, 3, 0},
        {"over the left edge", -3, 50, 0, 0, 8, 6, 0},
        {"over the right edge", 636, 50, 0, 0, 8, 6, 0},
        {"over the top edge", 50, -4, 0, 0, 8, 6, 0},
        {"over the bottom edge", 50, 477, 0, 0, 8, 6, 0},
        {"over every corner", -2, -2, 0, 0, 645, 485, 0},
        {"rectangle left of and above the picture", 200, 200, -3, -2, 8, 6, 0},
        {"rectangle right of and below the picture", 200, 200, 5, 4, 8, 6, 0},
        {"rectangle larger than the picture", 200, 200, -2, -2, 20, 20, 0},
        {"mirrored", 300, 300, 0, 0, 8, 6, 1},
        {"mirrored part, over the left edge", -2, 300, 1, 0, 6, 6, 1},
        {"mirrored rectangle right of the picture", 300, 300, 4, 0, 8, 6, 1},
        {"off the screen to the left", -8, 50, 0, 0, 8, 6, 0},
        {"off the screen to the right", 640, 50, 0, 0, 8, 6, 0},
        {"off the screen below", 50, 480, 0, 0, 8, 6, 0},
        {"empty", 50, 50, 0, 0, 0, 6, 0},
        {"negative size", 50, 50, 0, 0, -8, -6, 0},
        {"far coordinates", INT_MAX - 2, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, 0},
        {"far source", 10, 10, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
    };
    for (const PartDraw& d : draws) {
        FillScreen(White);
        // A draw that ends up wholly outside, empty or negative in size still has to return 0, as
        // clipping is not an error.
        ASSERT_EQ(DrawPartGraph(d.x, d.y, d.srcX, d.srcY, d.width, d.height, picture, 0, d.mirror), 0) << d.what;
        std::vector<uint32_t> screen = Screen();
        int wrong = 0;
        // The whole screen is compared, so stray pixels far from the picture count too. Three
        // wrong pixels end a case, which keeps one bad draw from flooding the log.
        for (int sy = 0; sy < ScreenHeight && wrong < 3; ++sy) {
            for (int sx = 0; sx < ScreenWidth && wrong < 3; ++sx) {
                uint32_t expected = ExpectedAt(d, sx, sy);
                if (screen[sy * ScreenWidth + sx] != expected) {
                    ADD_FAILURE() << d.what << ": pixel " << sx << "," << sy << " is " << std::hex
                                  << screen[sy * ScreenWidth + sx] << ", expected " << expected;
                    ++wrong;
                }
            }
        }
    }
}

// The whole picture fills the rectangle from (x1, y1) up to but not
// including (x2, y2).
TEST_F(DrawingTest, StretchFillsTheRectangle) {
    // Each of the four pixels grows to a 3 by 3 block in the 6 by 6 rectangle, so (x - 10) / 3 and
    // (y - 20) / 3 give the source pixel.
    const uint32_t quarters[2][2] = {{Red, Green}, {Blue, Black}};
    int picture = LoadPicture("quarters.bmp", MakeBmp24(2, 2, [&](int x, int y) { return quarters[y][x]; }));
    ASSERT_GT(picture, 0);
    FillScreen(White);
    ASSERT_EQ(DrawStretchedGraph(10, 20, 16, 26, picture, 1), 0);
    // The loops go two pixels beyond the rectangle on each side, which catches a right or bottom
    // edge drawn one pixel too far.
    for (int y = 18; y < 28; ++y) {
        for (int x = 8; x < 18; ++x) {
            bool inside = x >= 10 && x < 16 && y >= 20 && y < 26;
            uint32_t expected = inside ? quarters[(y - 20) / 3][(x - 10) / 3] : White;
            if (expected == Black) expected = White;  // transparent
            EXPECT_EQ(Pixel(x, y), expected) << x << "," << y;
        }
    }
    FillScreen(White);
    // Half of this 8 by 8 rectangle lies left of the screen. Screen column 0 is its fifth column
    // and so already shows the right half, green above and black below, the black drawn because
    // the flag is 0.
    ASSERT_EQ(DrawStretchedGraph(-4, 470, 4, 478, picture, 0), 0);
    EXPECT_EQ(Pixel(0, 470), Green);
    EXPECT_EQ(Pixel(3, 477), Black);
    EXPECT_EQ(Pixel(4, 470), White);
    EXPECT_EQ(DrawStretchedGraph(30, 30, 20, 40, picture, 0), 0);  // inverted: nothing
    EXPECT_EQ(DrawStretchedGraph(30, 30, 30, 40, picture, 0), 0);
    // Row 35 runs through the middle of both refused rectangles, from two pixels left of them to
    // one past their right edge.
    for (int x = 18; x < 32; ++x) EXPECT_EQ(Pixel(x, 35), White);
    EXPECT_EQ(DrawStretchedGraph(-10000, 0, 10000, 10, picture, 0), -1) << "absurd size";
}

// Left half red, right half green; turned about its centre.
TEST_F(DrawingTest, RotationTurnsClockwiseAboutTheCentre) {
    // Centred on (100, 100), the unturned picture covers x 90 to 109 and y 95 to 104.
    int picture = LoadPicture("halves.bmp", MakeBmp24(20, 10, [](int x, int) { return x < 10 ? Red : Green; }));
    ASSERT_GT(picture, 0);
    struct Case {
        const char* what;
        double scale, angle;
        int redX, redY, greenX, greenY;  // points well inside each half after the turn
        int outsideX, outsideY;          // a point just outside the turned picture
    };
    const double quarter = 1.5707963146269321;  // what the game passes for 90 degrees
    // A positive angle takes the red left half to the top. After a quarter turn the picture is
    // about 10 wide and 20 high, so (93, 100) falls outside, where it was inside before. At twice
    // the size, (83, 108) is reached only because both directions grew.
    const Case cases[] = {
        {"no turn", 1.0, 0.0, 94, 100, 106, 100, 100, 93},
        {"a quarter clockwise", 1.0, quarter, 100, 94, 100, 106, 93, 100},
        {"a quarter anticlockwise", 1.0, -quarter, 100, 106, 100, 94, 93, 100},
        {"half a turn", 1.0, 2 * quarter, 106, 100, 94, 100, 100, 93},
        {"twice the size", 2.0, 0.0, 83, 108, 117, 92, 100, 88},
    };
    for (const Case& c : cases) {
        FillScreen(White);
        ASSERT_EQ(DrawRotatedGraph(100, 100, c.scale, c.angle, picture, 1, 0), 0) << c.what;
        EXPECT_EQ(Pixel(c.redX, c.redY), Red) << c.what;
        EXPECT_EQ(Pixel(c.greenX, c.greenY), Green) << c.what;
        EXPECT_EQ(Pixel(c.outsideX, c.outsideY), White) << c.what;
    }
    // Mirroring without a turn swaps the halves, so green is found where red was in the first
    // case.
    FillScreen(White);
    ASSERT_EQ(DrawRotatedGraph(100, 100, 1.0, 0.0, picture, 1, 1), 0);
    EXPECT_EQ(Pixel(94, 100), Green) << "mirrored";
    // A scale or an angle that is not a finite number has to be refused with -1.
    EXPECT_EQ(DrawRotatedGraph(100, 100, NAN, 0.0, picture, 1, 0), -1);
    EXPECT_EQ(DrawRotatedGraph(100, 100, 1.0, INFINITY, picture, 1, 0), -1);
    EXPECT_EQ(DrawRotatedGraph(100, 100, 1e6, 0.0, picture, 1, 0), -1) << "absurd scale";
}

// The back buffer is shown by PresentScreen; what is drawn to the front
// target is shown at once.
TEST_F(DrawingTest, FrontTargetShowsAtOnceBackWaitsForPresent) {
    int red = LoadFilled("red.bmp", 4, 4, Red), green = LoadFilled("green.bmp", 4, 4, Green);
    // Presenting before the first draw brings the window level with the back buffer, so the black
    // checked next is what was there before the red square.
    ASSERT_EQ(PresentScreen(), 0);
    ASSERT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 4, red, 0, 0), 0);
    EXPECT_EQ(WindowPixel(1, 1), Black) << "shown before PresentScreen";
    ASSERT_EQ(PresentScreen(), 0);
    EXPECT_EQ(WindowPixel(1, 1), Red);
    // No PresentScreen follows from here on, so the green square and the clearing can reach the
    // window only through the front target.
    ASSERT_EQ(SetDrawTarget(DrawTargetFront), 0);
    ASSERT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 4, green, 0, 0), 0);
    EXPECT_EQ(WindowPixel(1, 1), Green) << "not shown at once";
    ASSERT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(WindowPixel(1, 1), Black) << "not cleared at once";
    // Values that name no draw target are refused with -1.
    EXPECT_EQ(SetDrawTarget(0), -1);
    EXPECT_EQ(SetDrawTarget(-4), -1);
}

}  // namespace
