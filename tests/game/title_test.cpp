// The title screen on the recording kit: its layout and the ways a picture
// ends it, the menu under the cursor, the hidden picture, the notice, the
// exit dialog and the clicks that leave for the other screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;
using Strings = std::vector<std::string>;

// Front records of the title.
constexpr int HiddenPicture = 12;
constexpr int DialogFrame = 13;
constexpr int AnswerStrip = 14;
constexpr int Notice = 15;

constexpr int TitleMenu = 0;
constexpr int TitleExitDialog = 99;

const char* const BackdropFile = R"(.\GDF\A-01.gd)";
const char* const StripFile = R"(.\GDF\A-02.gd)";
const char* const HiddenFile = R"(.\GDF\A-01B.gd)";
const char* const DialogFile = R"(.\GDF\A-08.gd)";
const char* const AnswersFile = R"(.\GDF\A-09.gd)";
const char* const NoticeFile = R"(.\GDF\A-99.gd)";

const std::string DialogOpenEffect = R"(PlaySoundFromFile(".\SE\01.wav",1))";
const std::string DialogCloseEffect = R"(PlaySoundFromFile(".\SE\03.wav",1))";
const std::string ScreenChangeEffect = R"(PlaySoundFromFile(".\SE\04.wav",1))";

struct Point {
    int x, y;
};
// The middle of menu item k's row.
constexpr Point Item(int k) { return {125, 255 + 30 * k}; }
constexpr Point Yes = {283, 240};
constexpr Point No = {352, 240};
constexpr Point Nowhere = {320, 40};

Sprite& Record(int record) { return game.frontSprites[record]; }

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
    }

    // As the logo and the other screens enter the title.
    static void EnterTitle() {
        LoadScene(SceneTitle);
        game.screen = ScreenTitle;
    }

    static void Frame(int buttons, Point at) {
        testkit::SetInput({buttons, at.x, at.y, false, false});
        RunFrame();
    }
    static void Hover(Point at) { Frame(0, at); }
    // The cursor rests on the point for a frame, so the click finds it lit.
    static void ClickAt(Point at, int buttons = MouseButtonLeft) {
        Hover(at);
        Frame(buttons, at);
    }

    // The lit item, 0 when none is.
    static int LitItem() {
        int lit = 0;
        for (int item = 1; item <= 6; ++item)
            if (Record(item).fade == 1) lit = lit == 0 ? item : -1;
        return lit;
    }

    static void OpenDialog() {
        EnterTitle();
        ClickAt(Item(6));
        ASSERT_EQ(game.step, TitleExitDialog);
        testkit::ClearCalls();
    }

    static Strings Effects() { return Texts(testkit::CallsNamed("PlaySoundFromFile")); }

    testkit::AssetFolder folder;
};

TEST_F(TitleTest, LaysOutTheMenuHiddenPictureDialogAndNotice) {
    // What another scene left in the records 7 to 10.
    const Sprite earlier = {42, 7, 8, 9, 10, 5, 3, 4, 11, 12, 6};
    for (int record = 7; record <= 10; ++record) Record(record) = earlier;

    EnterTitle();

    EXPECT_EQ(Texts(testkit::CallsNamed("LoadGraphFile")),
              (Strings{R"(LoadGraphFile(".\GDF\A-01.gd"))", R"(LoadGraphFile(".\GDF\A-02.gd"))",
                       R"(LoadGraphFile(".\GDF\A-01B.gd"))", R"(LoadGraphFile(".\GDF\A-08.gd"))",
                       R"(LoadGraphFile(".\GDF\A-09.gd"))", R"(LoadGraphFile(".\GDF\A-99.gd"))"}));
    const int strip = testkit::LastGraphLoadedFrom(StripFile);
    const std::string backdrop = std::to_string(testkit::LastGraphLoadedFrom(BackdropFile));
    const std::string hidden = std::to_string(testkit::LastGraphLoadedFrom(HiddenFile));
    const std::string items = std::to_string(strip);

    // Drawn as it stands before the first update: the items half dim, the
    // hidden picture invisible, the dialog and the notice hidden.
    testkit::ClearCalls();
    DrawSprites();
    Strings expected = {"DrawPartGraph(0,0,0,0,640,480," + backdrop + ",0,0)"};
    for (int item = 1; item <= 6; ++item) {
        expected.insert(expected.end(), {"SetDrawBlend(1,155)",
                                         "DrawPartGraph(50," + std::to_string(240 + 30 * item) + ",0," +
                                             std::to_string(30 * (item - 1)) + ",150,30," + items + ",1,0)",
                                         "SetDrawBlend(0,0)"});
    }
    expected.insert(expected.end(),
                    {"SetDrawBlend(1,-1)", "DrawPartGraph(418,110,0,0,222,370," + hidden + ",1,0)", "SetDrawBlend(0,0)"});
    EXPECT_EQ(Texts(testkit::Calls()), expected);

    const struct {
        int record;
        const char* file;
        int x, y, width, height;
    } hiddenOnes[] = {{DialogFrame, DialogFile, 229, 179, 182, 122},
                      {AnswerStrip, AnswersFile, 265, 233, 113, 15},
                      {Notice, NoticeFile, 223, 235, 193, 29}};
    for (const auto& one : hiddenOnes) {
        SCOPED_TRACE(one.file);
        const Sprite& sprite = Record(one.record);
        EXPECT_EQ(sprite.picture, testkit::LastGraphLoadedFrom(one.file));
        EXPECT_EQ((std::vector<int>{sprite.x, sprite.y, sprite.width, sprite.height, sprite.fade, sprite.srcY}),
                  (std::vector<int>{one.x, one.y, one.width, one.height, 0, 0}));
    }

    // The spare records get the strip, hidden, and keep the rest.
    Sprite spare = earlier;
    spare.picture = strip;
    spare.fade = 0;
    spare.x = spare.y = spare.srcX = spare.srcY = 0;
    for (int record = 7; record <= 10; ++record)
        EXPECT_EQ(std::memcmp(&Record(record), &spare, sizeof(Sprite)), 0) << record;
    EXPECT_EQ(game.step, TitleMenu);
    EXPECT_EQ(game.quitRequested, 0);
}

// A failed load ends the layout there: what came before is laid out, the
// failed record holds -1, and the rest keep what the last scene left.
TEST_F(TitleTest, AFailedPictureEndsTheLayoutAtThatPicture) {
    const struct {
        const char* file;
        std::vector<int> records;  // laid out from this picture
    } loads[] = {{BackdropFile, {}},
                 {StripFile, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                 {HiddenFile, {HiddenPicture}},
                 {DialogFile, {DialogFrame}},
                 {AnswersFile, {AnswerStrip}},
                 {NoticeFile, {Notice}}};
    const Sprite earlier = {42, 7, 8, 9, 10, 5, 0, 0, 11, 12, 0};
    Sprite untouched = earlier;
    untouched.x = untouched.y = untouched.srcX = untouched.srcY = 0;

    for (int failing = 0; failing < 6; ++failing) {
        SCOPED_TRACE(loads[failing].file);
        SetUp();
        testkit::WriteGameAssets();
        ASSERT_TRUE(testkit::RemoveFile(loads[failing].file));
        for (int record = 1; record <= Notice; ++record) Record(record) = earlier;
        // Computed before any load, so a failure cannot skip it.
        for (int picture = 0; picture < 94; ++picture) game.unlocked[picture] = 1;

        EnterTitle();

        EXPECT_EQ(game.quitRequested, 1);
        EXPECT_EQ(game.allUnlocked, 1);
        EXPECT_EQ(game.backdrop.picture, failing == 0 ? -1 : testkit::LastGraphLoadedFrom(BackdropFile));
        EXPECT_EQ(game.backdrop.shown, failing == 0 ? 0 : 1);
        for (int load = 1; load < 6; ++load) {
            for (int record : loads[load].records) {
                SCOPED_TRACE(record);
                const Sprite& sprite = Record(record);
                if (load < failing) {
                    EXPECT_EQ(sprite.picture, testkit::LastGraphLoadedFrom(loads[load].file));
                    EXPECT_NE(sprite.picture, -1);
                } else if (load == failing && record == loads[load].records.front()) {
                    EXPECT_EQ(sprite.picture, -1);
                    EXPECT_EQ(sprite.fade, earlier.fade);
                } else {
                    EXPECT_EQ(std::memcmp(&sprite, &untouched, sizeof(Sprite)), 0);
                }
            }
        }
        // Nothing after the failed picture was even tried.
        for (int later = failing + 1; later < 6; ++later)
            EXPECT_EQ(testkit::LastGraphLoadedFrom(loads[later].file), -1);
    }
}

TEST_F(TitleTest, AllUnlockedNeedsPicturesZeroTo93AndStaysOnceSet) {
    const struct {
        const char* name;
        int from, to;  // the pictures unlocked, from..to inclusive
        int skipped;   // one left locked, -1 for none
        int expected;
    } cases[] = {
        {"none", 0, -1, -1, 0},
        {"only picture 0", 0, 0, -1, 0},
        {"0 to 93", 0, 93, -1, 1},
        {"all but 93", 0, 104, 93, 0},
        {"all but 0", 0, 104, 0, 0},
        {"all but 94", 0, 104, 94, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int picture = c.from; picture <= c.to; ++picture) game.unlocked[picture] = picture == c.skipped ? 0 : 1;
        EnterTitle();
        EXPECT_EQ(game.allUnlocked, c.expected);
    }

    // Once set, it is never tested again.
    for (int32_t& flag : game.unlocked) flag = 0;
    EnterTitle();
    EXPECT_EQ(game.allUnlocked, 1);
}

// The six items share one column; a cursor on an edge is outside.
TEST_F(TitleTest, TheItemUnderTheCursorLightsAndItemsOneAndTwoShowTheNotice) {
    const struct {
        int x, y;
        int lit;
    } cases[] = {
        {51, 271, 1},  {199, 299, 1}, {50, 285, 0},  {200, 285, 0}, {125, 270, 0}, {125, 300, 0},
        {125, 301, 2}, {125, 329, 2}, {125, 330, 0}, {125, 345, 3}, {125, 375, 4}, {125, 405, 5},
        {125, 421, 6}, {125, 449, 6}, {125, 450, 0}, {-100, 345, 0}, {700, 345, 0}, {125, -30, 0},
    };
    EnterTitle();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Hover({c.x, c.y});
        EXPECT_EQ(LitItem(), c.lit);
        for (int item = 1; item <= 6; ++item) EXPECT_EQ(Record(item).fade, item == c.lit ? 1 : 160);
        EXPECT_EQ(Record(Notice).fade, c.lit == 1 || c.lit == 2 ? 1 : 0);
    }
}

TEST_F(TitleTest, TheHiddenPictureFadesInOverTwoHundredFiftyFiveFramesAndVanishesAtOnce) {
    EnterTitle();
    Sprite& hidden = Record(HiddenPicture);
    const Point corner = {639, 479};

    Hover(corner);
    EXPECT_EQ(hidden.fade, 255);
    const Strings drawn = Texts(testkit::DrawingInFrame(0));
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(Strings(drawn.end() - 3, drawn.end()),
              (Strings{"SetDrawBlend(1,0)",
                       "DrawPartGraph(418,110,0,0,222,370," +
                           std::to_string(testkit::LastGraphLoadedFrom(HiddenFile)) + ",1,0)",
                       "SetDrawBlend(0,0)"}));
    for (int frame = 2; frame <= 254; ++frame) Hover(corner);
    EXPECT_EQ(hidden.fade, 2);
    Hover(corner);
    EXPECT_EQ(hidden.fade, 1);
    for (int frame = 0; frame < 20; ++frame) Hover(corner);
    EXPECT_EQ(hidden.fade, 1);

    // One frame outside, on any edge, starts it over.
    for (const Point edge : {Point{640, 300}, Point{500, 480}, Point{418, 300}, Point{500, 110}}) {
        SCOPED_TRACE(std::to_string(edge.x) + "," + std::to_string(edge.y));
        Hover(edge);
        EXPECT_EQ(hidden.fade, 256);
        Hover(corner);
        EXPECT_EQ(hidden.fade, 255);
    }

    // The same while the dialog is open.
    OpenDialog();
    Hover(corner);
    EXPECT_EQ(hidden.fade, 255);
    Hover(corner);
    EXPECT_EQ(hidden.fade, 254);
    Hover(Nowhere);
    EXPECT_EQ(hidden.fade, 256);
}

TEST_F(TitleTest, TheExitItemOpensTheDialogAndFreezesTheMenu) {
    EnterTitle();
    Hover(Item(6));
    testkit::ClearCalls();
    Frame(MouseButtonLeft, Item(6));

    EXPECT_EQ(game.step, TitleExitDialog);
    EXPECT_EQ(Effects(), Strings{DialogOpenEffect});
    EXPECT_EQ(Record(DialogFrame).fade, 1);
    EXPECT_EQ(Record(AnswerStrip).fade, 1);

    // Items 1 to 5 stay dim and the notice hidden wherever the cursor goes.
    for (int item = 1; item <= 6; ++item) {
        Hover(Item(item));
        EXPECT_EQ(LitItem(), 6);
        EXPECT_EQ(Record(Notice).fade, 0);
    }
    // Clicks that light no answer do nothing, wherever they are.
    testkit::ClearCalls();
    for (const Point at : {Item(1), Item(3), Item(6), Nowhere, Point{313, 240}})
        ClickAt(at);
    EXPECT_EQ(game.step, TitleExitDialog);
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(game.quitRequested, 0);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 0);
}

// The strip's frame follows the cursor inside the band 233 < Y < 248.
TEST_F(TitleTest, TheAnswersLightOnlyStrictlyInsideTheirParts) {
    const struct {
        int x, y;
        int srcY;
    } cases[] = {
        {266, 240, 15}, {300, 240, 15}, {265, 240, 0},  {301, 240, 0},  {313, 240, 0}, {326, 240, 0},
        {327, 240, 30}, {377, 240, 30}, {378, 240, 0},  {283, 234, 15}, {283, 247, 15}, {283, 233, 0},
        {283, 248, 0},  {352, 233, 0},  {352, 248, 0},  {250, 240, 0},  {400, 240, 0},
    };
    OpenDialog();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Hover({c.x, c.y});
        EXPECT_EQ(Record(AnswerStrip).srcY, c.srcY);
    }
}

TEST_F(TitleTest, YesEndsTheProgramSilently) {
    OpenDialog();
    ClickAt(Yes);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_TRUE(Effects().empty());
}

// The no answer and a right click anywhere close the dialog alike, and the
// menu follows the cursor again in the same frame.
TEST_F(TitleTest, NoOrARightClickClosesTheDialogWithItsSound) {
    const struct {
        const char* name;
        int buttons;
        Point at;
        int litAfter;
    } cases[] = {
        {"no", MouseButtonLeft, No, 0},
        {"right click on an item", MouseButtonRight, Item(3), 3},
        {"right click on yes", MouseButtonRight, Yes, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenDialog();
        ClickAt(c.at, c.buttons);
        EXPECT_EQ(game.step, TitleMenu);
        EXPECT_EQ(Record(DialogFrame).fade, 0);
        EXPECT_EQ(Record(AnswerStrip).fade, 0);
        EXPECT_EQ(Effects(), Strings{DialogCloseEffect});
        EXPECT_EQ(LitItem(), c.litAfter);
        EXPECT_EQ(game.quitRequested, 0);
    }
}

TEST_F(TitleTest, ClicksThatDoNothing) {
    EnterTitle();
    testkit::ClearCalls();
    // The notice items, no item at all, and a right click with the dialog closed.
    ClickAt(Item(1));
    ClickAt(Item(2));
    ClickAt(Nowhere);
    ClickAt(Item(6), MouseButtonRight);
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(game.step, TitleMenu);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 0);
    EXPECT_EQ(Record(DialogFrame).fade, 0);
}

// The click reads the flags of the frame before; right after the load no
// item is lit yet.
TEST_F(TitleTest, AClickActsOnTheItemLitInTheFrameBefore) {
    EnterTitle();
    Frame(MouseButtonLeft, Item(3));
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(LitItem(), 3);
    Hover(Item(3));

    // Lit 6 before, cursor on 3 at the click: the dialog opens.
    Hover(Item(6));
    Frame(MouseButtonLeft, Item(3));
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(game.step, TitleExitDialog);
    Hover(Nowhere);

    // Cursor arriving on yes at the click: nothing; lit before and moved off: yes.
    Frame(MouseButtonLeft, Yes);
    EXPECT_EQ(game.quitRequested, 0);
    EXPECT_EQ(game.step, TitleExitDialog);
    Hover(Yes);
    Frame(MouseButtonLeft, Nowhere);
    EXPECT_EQ(game.quitRequested, 1);
}

TEST_F(TitleTest, ThePlayItemSetsTheScreenBeforeLoadingThePlayScene) {
    EnterTitle();
    Hover(Item(3));
    testkit::ClearCalls();
    Frame(MouseButtonLeft, Item(3));

    EXPECT_EQ(game.screen, ScreenPlay);
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 1);
    // The play scene loads its message pictures only for the play screen.
    EXPECT_GT(testkit::LastGraphLoadedFrom(R"(.\GDF\E-01.gd)"), 0);
    EXPECT_TRUE(Effects().empty());
}

// The effect starts before the scene loads and plays on over the new screen.
TEST_F(TitleTest, GalleryAndOptionsPlayTheirSoundAndOpenTheirScreen) {
    const struct {
        int item;
        int screen;
        const char* backdrop;
        int pageAfter;  // the gallery always opens on page 0
    } cases[] = {{4, ScreenGallery, R"(.\GDF\A-03.gd)", 0}, {5, ScreenOptions, R"(.\GDF\A-04.gd)", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        SetUp();
        game.galleryPage = 3;
        EnterTitle();
        Hover(Item(c.item));
        testkit::ClearCalls();
        Frame(MouseButtonLeft, Item(c.item));

        EXPECT_EQ(game.screen, c.screen);
        EXPECT_GT(testkit::LastGraphLoadedFrom(c.backdrop), 0);
        EXPECT_EQ(Effects(), Strings{ScreenChangeEffect});
        Strings order;
        for (const testkit::KitCall& call : testkit::Calls())
            if (call.name == "PlaySoundFromFile" || call.name == "DeleteAllGraphHandles") order.push_back(call.Text());
        EXPECT_EQ(order, (Strings{ScreenChangeEffect, "DeleteAllGraphHandles(0)"}));
        EXPECT_EQ(testkit::FileSound(), R"(.\SE\04.wav)");
        EXPECT_EQ(game.galleryPage, c.pageAfter);
        EXPECT_EQ(game.quitRequested, 0);
    }
}

}  // namespace
