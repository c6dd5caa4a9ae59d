// The frame loop around the screens, driven frame by frame: what closing the
// window or pressing Esc during a blocking wait does, the title's update in
// the frame of the right click that returns to it, and the edges of a
// gallery thumbnail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"
#include "turn_start.h"

namespace {

using testkit::Texts;
using turnplayer::Player;
using turnplayer::Point;
using turnplayer::RunFrameWith;
using turnplayer::StartAFreshGame;
using Strings = std::vector<std::string>;

int RunWinMain() { return WinMain(nullptr, nullptr, nullptr, 0); }

Strings LastCalls(size_t count) {
    Strings texts = Texts(testkit::Calls());
    if (texts.size() > count) texts.erase(texts.begin(), texts.end() - count);
    return texts;
}

// A wait keeps pumping messages: a close ends it early, Esc does not. Either
// way the update goes on, the frame is drawn and shown, and the loop ends at
// its next test.
TEST(FrameLoopTest, AWaitEndsEarlyOnlyForAClosedWindowAndItsFrameIsStillShown) {
    testkit::InputState closed;
    closed.closed = true;
    testkit::InputState escape;
    escape.escape = true;
    const Strings endOnClose = {"PresentScreen()", "PumpMessages()", "EndSystem()"};
    const Strings endOnEscape = {"PresentScreen()", "PumpMessages()", "IsKeyPressed(1)", "EndSystem()"};
    const struct {
        const char* name;
        bool inATurn;          // from a turn just started, else from the start of the program
        int atMilliseconds;    // when the input changes, over every wait so far
        testkit::InputState input;
        Strings waits;
        int waited;
        int screen, step;      // as the frame of the wait leaves them
        Strings tail;
    } cases[] = {
        {"the window closed during the logo's hold", false, 300, closed, {"WaitMilliseconds(1000)"}, 300,
         ScreenLogo, 3, endOnClose},
        {"Esc pressed during the logo's hold", false, 300, escape, {"WaitMilliseconds(1000)"}, 1000,
         ScreenLogo, 3, endOnEscape},
        {"the window closed during the turn's start pause", true, 500, closed, {"WaitMilliseconds(1200)"}, 500,
         ScreenPlay, 2, endOnClose},
        {"the window closed during the pause after the turn", true, 1200 + 400, closed,
         {"WaitMilliseconds(1200)", "WaitMilliseconds(1000)"}, 1600, ScreenTitle, 0, endOnClose},
    };
    testkit::AssetFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAFreshGame();
        Player player{{2, 5, 6}};
        if (c.inATurn) {
            // As the title's third item leaves it; the player plays the turn on.
            game.screen = ScreenPlay;
            LoadScene(ScenePlay);
            testkit::SetInputScript([&player](int) { return player.NextFrame(); });
        }
        testkit::ChangeInputWhileWaiting(c.atMilliseconds, c.input);

        EXPECT_EQ(RunWinMain(), 0);

        const std::vector<testkit::KitCall> waits = testkit::CallsNamed("WaitMilliseconds");
        ASSERT_EQ(Texts(waits), c.waits);
        EXPECT_EQ(waits.back().result, c.input.closed ? -1 : 0);
        EXPECT_EQ(testkit::WaitedMilliseconds(), c.waited);
        const int lastFrame = testkit::PresentCount() - 1;
        EXPECT_EQ(waits.back().frame, lastFrame);
        EXPECT_FALSE(testkit::DrawingInFrame(lastFrame).empty());
        EXPECT_EQ(game.screen, c.screen);
        EXPECT_EQ(game.step, c.step);
        EXPECT_EQ(game.quitRequested, 0);
        EXPECT_EQ(LastCalls(c.tail.size()), c.tail);
        EXPECT_FALSE(testkit::FrameLimitHit());
    }
}

constexpr Point MenuItemMiddle(int item) { return {125, 255 + 30 * item}; }

// The menu items as a frame drew them, e.g. "item 3 opaque" or "item 1 at opacity 95".
Strings MenuAsDrawn(int frame) {
    const int strip = game.frontSprites[1].picture;
    const std::vector<testkit::KitCall> drawing = testkit::DrawingInFrame(frame);
    Strings items;
    for (size_t i = 0; i < drawing.size(); ++i) {
        const testkit::KitCall& call = drawing[i];
        if (call.name != "DrawPartGraph" || call.ints[6] != strip) continue;
        std::string item = "item " + std::to_string((call.ints[1] - 240) / 30);
        const bool blended = i > 0 && drawing[i - 1].name == "SetDrawBlend" && drawing[i - 1].ints[0] == BlendAlpha;
        items.push_back(item + (blended ? " at opacity " + std::to_string(drawing[i - 1].ints[1]) : " opaque"));
    }
    return items;
}

Strings Menu(int litItem, int otherOpacity) {
    Strings items;
    for (int item = 1; item <= 6; ++item) {
        items.push_back("item " + std::to_string(item) +
                        (item == litItem ? " opaque" : " at opacity " + std::to_string(otherOpacity)));
    }
    return items;
}

// A right click back from the gallery or the options screen is followed in
// its frame by the title's update, so the item under the cursor is drawn lit
// at once; the logo's hand-over draws the title as laid out, before any update.
TEST(FrameLoopTest, TheTitleUpdatesInTheFrameOfTheRightClickBackToIt) {
    const struct {
        const char* name;
        int leftBy;  // the menu item that left the title; 0: the title comes after the logo
        Strings menu;
    } cases[] = {
        {"back from the gallery", 4, Menu(3, 95)},
        {"back from the options", 5, Menu(3, 95)},
        {"after the logo", 0, Menu(0, 155)},
    };
    const Point cursor = MenuItemMiddle(3);
    testkit::AssetFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAFreshGame();
        if (c.leftBy != 0) {
            LoadScene(SceneTitle);
            game.screen = ScreenTitle;
            RunFrameWith(0, MenuItemMiddle(c.leftBy));
            RunFrameWith(MouseButtonLeft, MenuItemMiddle(c.leftBy));
            ASSERT_NE(game.screen, ScreenTitle);
            RunFrameWith(0, cursor);
            RunFrameWith(MouseButtonRight, cursor);
        } else {
            while (game.screen == ScreenLogo && testkit::PresentCount() < 100) RunFrameWith(0, cursor);
        }
        ASSERT_EQ(game.screen, ScreenTitle);
        EXPECT_EQ(MenuAsDrawn(testkit::PresentCount() - 1), c.menu);
    }
}

// Slot 0 of page 1 (x 40 to 140, y 100 to 175) holds picture 0, unlocked.
TEST(FrameLoopTest, AThumbnailOpensOnlyForAClickStrictlyInsideItsFourEdges) {
    const struct {
        const char* name;
        Point at;
        bool opens;
    } cases[] = {
        {"on the left edge", {40, 137}, false},   {"inside the left edge", {41, 137}, true},
        {"on the right edge", {140, 137}, false}, {"inside the right edge", {139, 137}, true},
        {"on the top edge", {90, 100}, false},    {"inside the top edge", {90, 101}, true},
        {"on the bottom edge", {90, 175}, false}, {"inside the bottom edge", {90, 174}, true},
    };
    constexpr Point PageOneTab = {270, 65};
    testkit::AssetFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAFreshGame();
        game.unlocked[0] = 1;
        LoadScene(SceneGallery);
        game.screen = ScreenGallery;
        RunFrameWith(0, PageOneTab);
        RunFrameWith(MouseButtonLeft, PageOneTab);
        ASSERT_EQ(game.galleryPage, 1);

        RunFrameWith(0, c.at);
        testkit::ClearCalls();
        RunFrameWith(MouseButtonLeft, c.at);
        EXPECT_EQ(game.frontSprites[13].fade, c.opens ? 1 : 0);
        EXPECT_EQ(testkit::Texts(testkit::CallsNamed("LoadGraphFile")),
                  c.opens ? Strings{R"(LoadGraphFile(".\GDF\C-00.gd"))"} : Strings{});
    }
}

}  // namespace
