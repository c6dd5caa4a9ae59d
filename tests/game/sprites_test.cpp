// Drawing the records: the fade classes, the backdrop, rotation, the grow
// rule and the order of the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;
using Lines = std::vector<std::string>;

// The value recurs as the seventh argument of the expected part draws, so a line such as
// 100,50,80,60,40,30,7 reads as position, frame corner, size and picture.
constexpr int Picture = 7;

// Each test puts records straight into the game state, lets Draw run the drawing once and compares
// the recorded kit calls as text, so call order and every argument count. SetUp runs once per
// test, not once per table row; a loop that fills different records therefore resets the state
// itself.
class SpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
    }

    // A record at (100, 50), 40 wide and 30 high, showing frame (80, 60).
    static Sprite Record(int fade) {
        // Zeroing first leaves angle and both grows at 0, so a record takes the plain part draw
        // unless a test sets one of them.
        Sprite sprite{};
        sprite.picture = Picture;
        sprite.x = 100;
        sprite.y = 50;
        sprite.width = 40;
        sprite.height = 30;
        sprite.srcX = 80;
        sprite.srcY = 60;
        sprite.fade = fade;
        return sprite;
    }

    static Lines Draw() {
        // Earlier calls are dropped first, so the returned list holds only what this one
        // DrawSprites made.
        testkit::ClearCalls();
        DrawSprites();
        return Texts(testkit::Calls());
    }
};

TEST_F(SpritesTest, NothingIsDrawnBeforeAnythingIsLoaded) {
    // The empty list also rules out stray blend calls, not just drawing.
    EXPECT_EQ(Draw(), Lines{});
}

TEST_F(SpritesTest, EachFadeClassMakesItsCalls) {
    const std::string part = "DrawPartGraph(100,50,80,60,40,30,7,1,0)";
    struct Case {
        int fade;
        Lines calls;
    };
    // A fade of 0 or less draws nothing and 1 draws without blending. From 2 up the blend level is
    // 255 - fade: 2 gives 253, 255 gives 0, and 256 gives -1, which is passed on unclamped. Each
    // blended draw is followed by a blend reset, so the next record does not inherit it.
    const Case cases[] = {
        {-3, {}},
        {0, {}},
        {1, {part}},
        {2, {"SetDrawBlend(1,253)", part, "SetDrawBlend(0,0)"}},
        {128, {"SetDrawBlend(1,127)", part, "SetDrawBlend(0,0)"}},
        {254, {"SetDrawBlend(1,1)", part, "SetDrawBlend(0,0)"}},
        {255, {"SetDrawBlend(1,0)", part, "SetDrawBlend(0,0)"}},
        {256, {"SetDrawBlend(1,-1)", part, "SetDrawBlend(0,0)"}},
    };
    for (const Case& c : cases) {
        for (bool back : {true, false}) {
            SCOPED_TRACE(std::to_string(c.fade) + (back ? " back" : " front"));
            // Without this reset the back record of the previous pass would still be drawn in the
            // front pass.
            ResetGameState();
            (back ? game.backSprites[4] : game.frontSprites[4]) = Record(c.fade);
            EXPECT_EQ(Draw(), c.calls);
        }
    }
}

TEST_F(SpritesTest, TheBackdropIsDrawnOpaqueOnlyWhenShownIsOne) {
    struct Case {
        int shown;
        Lines calls;
    };
    // The values 2 and -1 show that the test is for exactly 1, not for nonzero.
    const Case cases[] = {{1, {"DrawPartGraph(0,0,0,0,640,480,3,0,0)"}}, {2, {}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The whole backdrop is overwritten on each pass, so no reset is needed here.
        game.backdrop = {3, ScreenHeight, ScreenWidth, c.shown};
        EXPECT_EQ(Draw(), c.calls);
    }
}

// Only back records drawn opaque turn; the angle goes into radians through the
// single-precision pi / 180, and the rectangle and grow play no part then.
TEST_F(SpritesTest, OnlyOpaqueBackRecordsAreRotated) {
    struct Case {
        const char* name;
        bool back;
        int fade;
        int angle;
        int growWidth;
        Lines calls;
    };
    // For 90 degrees the expected 1.5707963146 differs from the double-precision 1.5707963268 in
    // the eighth decimal; computing the factor in double would change the text and fail the row.
    // The position goes through unchanged, and a negative angle keeps its sign.
    const Case cases[] = {
        {"back, 30 degrees", true, 1, 30, 0, {"DrawRotatedGraph(100,50,1,0.52359877154231071,7,1,0)"}},
        {"back, 90 degrees", true, 1, 90, 0, {"DrawRotatedGraph(100,50,1,1.5707963146269321,7,1,0)"}},
        {"back, 180 degrees, grown", true, 1, 180, 6, {"DrawRotatedGraph(100,50,1,3.1415926292538643,7,1,0)"}},
        {"back, -30 degrees", true, 1, -30, 0, {"DrawRotatedGraph(100,50,1,-0.52359877154231071,7,1,0)"}},
        {"front, 30 degrees", false, 1, 30, 0, {"DrawPartGraph(100,50,80,60,40,30,7,1,0)"}},
        {"back blended, 30 degrees", true, 100, 30, 0,
         {"SetDrawBlend(1,155)", "DrawPartGraph(100,50,80,60,40,30,7,1,0)", "SetDrawBlend(0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        Sprite sprite = Record(c.fade);
        sprite.angle = c.angle;
        sprite.growWidth = c.growWidth;
        (c.back ? game.backSprites[0] : game.frontSprites[0]) = sprite;
        EXPECT_EQ(Draw(), c.calls);
    }
}

// A grow stretches the whole picture; an odd grow puts its odd pixel on the
// right or bottom, for negative grows as well.
TEST_F(SpritesTest, AGrowStretchesTheWholePictureAboutTheRectangle) {
    struct Case {
        bool back;
        int fade;
        int growWidth;
        int growHeight;
        Lines calls;
    };
    // The arguments are two corners, not a size. The first moves back by grow / 2, truncated
    // toward zero, and the second lies size + grow beyond it: grow 5 gives 100 - 2 = 98 and 98 +
    // 45 = 143, while -5 gives 100 + 2 = 102 and 102 + 35 = 137.
    const Case cases[] = {
        {true, 1, 0, 4, {"DrawStretchedGraph(100,48,140,82,7,1)"}},
        {true, 1, 5, 0, {"DrawStretchedGraph(98,50,143,80,7,1)"}},
        {true, 1, -5, 0, {"DrawStretchedGraph(102,50,137,80,7,1)"}},
        {false, 1, 0, -3, {"DrawStretchedGraph(100,51,140,78,7,1)"}},
        {false, 2, 5, 4,
         {"SetDrawBlend(1,253)", "DrawStretchedGraph(98,48,143,82,7,1)", "SetDrawBlend(0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.back ? "back" : "front") << " fade " << c.fade << " grow "
                                          << c.growWidth << " x " << c.growHeight);
        ResetGameState();
        Sprite sprite = Record(c.fade);
        sprite.growWidth = c.growWidth;
        sprite.growHeight = c.growHeight;
        (c.back ? game.backSprites[9] : game.frontSprites[9]) = sprite;
        EXPECT_EQ(Draw(), c.calls);
    }
}

TEST_F(SpritesTest, TheBackdropThenBackThenFrontRecordsInAscendingOrder) {
    // Picture numbers 1 to 5 mark the expected drawing position, while the records are filled in
    // another order, so the result cannot come from the order of the writes.
    auto place = [](Sprite& sprite, int picture) {
        sprite = Record(1);
        sprite.picture = picture;
    };
    place(game.frontSprites[FrontSpriteCount - 1], 5);
    place(game.frontSprites[0], 4);
    place(game.backSprites[BackSpriteCount - 1], 3);
    place(game.backSprites[0], 1);
    place(game.backSprites[12], 2);
    game.backdrop = {9, ScreenHeight, ScreenWidth, 1};

    EXPECT_EQ(Draw(), (Lines{"DrawPartGraph(0,0,0,0,640,480,9,0,0)", "DrawPartGraph(100,50,80,60,40,30,1,1,0)",
                             "DrawPartGraph(100,50,80,60,40,30,2,1,0)", "DrawPartGraph(100,50,80,60,40,30,3,1,0)",
                             "DrawPartGraph(100,50,80,60,40,30,4,1,0)",
                             "DrawPartGraph(100,50,80,60,40,30,5,1,0)"}));
}

TEST_F(SpritesTest, HitTestsAreStrictlyInside) {
    const Sprite sprite = Record(1);  // x 100..140, y 50..80
    struct Case {
        int x, y;
        bool inside;
    };
    // The first two points lie one pixel inside opposite corners; the next four each sit on one
    // edge, with the other coordinate well inside, so a single loosened comparison fails its own
    // row.
    const Case cases[] = {{101, 51, true}, {139, 79, true}, {100, 60, false}, {140, 60, false},
                          {120, 50, false}, {120, 80, false}, {-5, -5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(IsInside(sprite, c.x, c.y), c.inside);
    }
}

}  // namespace
