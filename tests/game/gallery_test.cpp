// The gallery screen: its layout, the page loader, the tabs, the thumbnails
// and the viewer, against the recording kit in a fresh asset folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using Strings = std::vector<std::string>;

// These spellings serve both as disk paths for RemoveFile and as the text compared with the paths
// the kit recorded, so they must match the game's own spelling character for character.
const char* const PlaceholderFile = R"(.\GDF\SG-999.gd)";
const char* const ThumbnailZero = R"(.\GDF\SG-00.gd)";
const char* const FullSizeZero = R"(.\GDF\C-00.gd)";

// The layout's loads, in order; page 0 loads nothing more.
const Strings LayoutLoads = {
    R"(LoadGraphFile(".\GDF\A-03.gd"))",  R"(LoadGraphFile(".\GDF\A-05.gd"))",
    R"(LoadGraphFile(".\GDF\SG-105.gd"))", R"(LoadGraphFile(".\GDF\SG-106.gd"))",
    R"(LoadGraphFile(".\GDF\SG-107.gd"))", R"(LoadGraphFile(".\GDF\SG-108.gd"))",
    R"(LoadGraphFile(".\GDF\SG-109.gd"))", R"(LoadGraphFile(".\GDF\SG-110.gd"))",
    R"(LoadGraphFile(".\GDF\A-00B.gd"))",
};

// The accessors return references into the global game state, so a read after a click sees the new
// values. Front sprites 0 to 5 are the tabs and 6 to 11 the special pictures, so Tab(6) would
// silently be Special(0).
Sprite& Tab(int page) { return game.frontSprites[page]; }
Sprite& SeventhTab() { return game.backSprites[21]; }
Sprite& Special(int k) { return game.frontSprites[6 + k]; }
Sprite& DarkScreen() { return game.frontSprites[12]; }
Sprite& FullSize() { return game.frontSprites[13]; }
Sprite& Slot(int slot) { return game.backSprites[slot]; }
Sprite& Placeholder() { return game.backSprites[20]; }

// The asset folder is a member, so it is constructed before SetUp runs and lasts until the test
// ends. A test that removes or adds a file does so before the step that loads it.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
    }

    // As the title's gallery item does it.
    void OpenGallery() {
        // Set explicitly because a test may open the gallery a second time while another page is
        // still current.
        game.galleryPage = 0;
        LoadScene(SceneGallery);
        game.screen = ScreenGallery;
    }

    // A press on one frame and the release on the next.
    void Press(int buttons, int x, int y) {
        // The cursor and button change before the same frame runs. The second frame shows the game
        // the button up, so the next Press is a new click and not a held button. Whatever a test
        // reads afterwards is the state two frames later.
        testkit::SetCursor(x, y);
        testkit::SetButtons(buttons);
        RunFrame();
        testkit::SetButtons(0);
        RunFrame();
    }
    void LeftClick(int x, int y) { Press(MouseButtonLeft, x, y); }
    void RightClick() { Press(MouseButtonRight, 320, 240); }
    // Aims at the middle of a tab: page 3 starts at x 350 and is 40 wide, so the click lands at
    // (370, 65).
    void ClickTab(int page) { LeftClick(220 + 50 * page, 65); }
    // Aims at the middle of a slot in the grid of five columns. Slot 7 is column 2, row 1, so the
    // click lands at (320, 222), inside the box from (270, 185) to (370, 260).
    void ClickSlot(int slot) { LeftClick(90 + 115 * (slot % 5), 137 + 85 * (slot / 5)); }

    // Covers the loads recorded since the last ClearCalls or ResetKit, so tests clear the calls
    // just before the action they measure.
    Strings Loads() { return testkit::Texts(testkit::CallsNamed("LoadGraphFile")); }

    testkit::AssetFolder folder;
};

TEST_F(GalleryTest, LayoutOpensOnPageZeroWithTheSpecialPictures) {
    OpenGallery();
    EXPECT_EQ(game.quitRequested, 0);
    EXPECT_EQ(Loads(), LayoutLoads);
    // The layout releases no single handle; the slots are first released when a page of thumbnails
    // loads.
    EXPECT_EQ(testkit::CountCalls("DeleteGraphHandle"), 0);

    EXPECT_EQ(game.backdrop.shown, 1);
    EXPECT_EQ(testkit::GraphPath(game.backdrop.picture), R"(.\GDF\A-03.gd)");

    // The tabs share one picture and differ only in the piece they cut from it: tab 3 stands at x
    // 350 and takes its piece from srcX 120.
    const int strip = Tab(0).picture;
    EXPECT_EQ(testkit::GraphPath(strip), R"(.\GDF\A-05.gd)");
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Tab(k).picture, strip);
        EXPECT_EQ(Tab(k).x, 200 + 50 * k);
        EXPECT_EQ(Tab(k).y, 50);
        EXPECT_EQ(Tab(k).width, 40);
        EXPECT_EQ(Tab(k).height, 30);
        EXPECT_EQ(Tab(k).srcX, 40 * k);
        // A fade of 0 hides a sprite, 1 draws it opaque, and a larger value blends it at 255 minus
        // the fade, so the tabs that are not current are drawn at opacity 135.
        EXPECT_EQ(Tab(k).fade, k == 0 ? 1 : 120);
    }
    // The strip's seventh piece follows the same spacing, 200 + 50 * 6 and 40 * 6, but stays
    // hidden and lives among the back sprites.
    EXPECT_EQ(SeventhTab().picture, strip);
    EXPECT_EQ(SeventhTab().x, 500);
    EXPECT_EQ(SeventhTab().srcX, 240);
    EXPECT_EQ(SeventhTab().fade, 0);

    const int specialX[] = {30, 230, 430, 30, 230, 430};
    const int specialY[] = {120, 120, 120, 270, 270, 270};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(testkit::GraphPath(Special(k).picture), R"(.\GDF\SG-)" + std::to_string(105 + k) + ".gd");
        EXPECT_EQ(Special(k).x, specialX[k]);
        EXPECT_EQ(Special(k).y, specialY[k]);
        EXPECT_EQ(Special(k).width, 180);
        EXPECT_EQ(Special(k).height, 135);
        EXPECT_EQ(Special(k).fade, 1);
        // The top frame is the locked look; an unlocked special picture would start one frame
        // height lower, at 135.
        EXPECT_EQ(Special(k).srcY, 0);
    }

    EXPECT_EQ(testkit::GraphPath(DarkScreen().picture), R"(.\GDF\A-00B.gd)");
    // Both viewer records get their size here while hidden. The full-size picture itself is loaded
    // only when a thumbnail is clicked.
    for (Sprite* viewer : {&DarkScreen(), &FullSize()}) {
        EXPECT_EQ(viewer->width, 640);
        EXPECT_EQ(viewer->height, 480);
        EXPECT_EQ(viewer->fade, 0);
    }

    // The grid is placed even though page 0 shows none of it, so a later page load finds the
    // positions ready.
    for (int slot = 0; slot < 20; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Slot(slot).x, 40 + 115 * (slot % 5));
        EXPECT_EQ(Slot(slot).y, 100 + 85 * (slot / 5));
        EXPECT_EQ(Slot(slot).width, 100);
        EXPECT_EQ(Slot(slot).height, 75);
        EXPECT_EQ(Slot(slot).fade, 0);
    }
    EXPECT_EQ(Placeholder().fade, 0);
}

// Each missing file stops the layout at that load: nothing after it loads,
// and the records it would have set keep what the scene reset left them.
TEST_F(GalleryTest, MissingLayoutPictureStopsTheLayoutThere) {
    // loadsBefore counts the entries of LayoutLoads that come before the failing file. SG-107.gd
    // is the fifth, so four loads are expected, and none for the file itself because it is masked.
    struct Case {
        const char* file;
        int loadsBefore;
        bool plain;  // a plain load is still asked of the kit; a masked one fails first
    };
    const Case cases[] = {
        {R"(.\GDF\A-03.gd)", 0, true},    {R"(.\GDF\A-05.gd)", 1, false},
        {R"(.\GDF\SG-105.gd)", 2, false}, {R"(.\GDF\SG-107.gd)", 4, false},
        {R"(.\GDF\SG-110.gd)", 7, false}, {R"(.\GDF\A-00B.gd)", 8, true},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.file);
        ResetGameState();
        testkit::ResetKit();
        // The previous round removed a file, so the assets are written again to leave exactly one
        // missing.
        testkit::WriteGameAssets();
        // Without this check a misspelled path would remove nothing, and the round would no longer
        // test a missing file.
        ASSERT_TRUE(testkit::RemoveFile(failing.file));
        OpenGallery();
        EXPECT_EQ(game.quitRequested, 1);
        Strings expected(LayoutLoads.begin(), LayoutLoads.begin() + failing.loadsBefore);
        if (failing.plain) expected.push_back(std::string("LoadGraphFile(\"") + failing.file + "\")");
        EXPECT_EQ(Loads(), expected);
        EXPECT_EQ(Slot(0).width, 0);  // the grid is never laid out
    }
}

TEST_F(GalleryTest, SpecialPicturesAreAllLoadedBeforeAnyIsPlaced) {
    ASSERT_TRUE(testkit::RemoveFile(R"(.\GDF\SG-108.gd)"));
    OpenGallery();
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(Tab(0).fade, 1);  // the tabs came first
    EXPECT_EQ(Tab(1).fade, 120);
    // The first three pictures are loaded, yet have no size or fade: placing is a separate pass
    // that starts only after the sixth load succeeds.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(testkit::IsGraphLive(Special(k).picture));
        EXPECT_EQ(Special(k).fade, 0);
        EXPECT_EQ(Special(k).width, 0);
    }
    EXPECT_EQ(Special(3).picture, -1);
    EXPECT_EQ(DarkScreen().width, 0);
}

// Which placeholder frame (srcY) shows in which slot, or hidden.
TEST_F(GalleryTest, PagesShowThePlaceholderFrameOfEachLockedPicture) {
    // A marker for the table, not a source position: a hidden slot is expected to have fade 0 and
    // srcY 0.
    constexpr int Hidden = -1;
    struct SlotRun {
        int firstSlot, lastSlot, srcY;
    };
    struct PageCase {
        int page;
        std::vector<SlotRun> runs;
    };
    // A slot shows picture 20 * (page - 1) + slot, and both ends of a run are included. Page 4
    // slot 10 is picture 70, where the frame changes to 75; page 5 slot 3 is picture 83, where it
    // changes to 225; page 5 slot 14 is picture 94, the first hidden one.
    const PageCase pages[] = {
        {1, {{0, 19, 0}}},
        {2, {{0, 19, 0}}},
        {3, {{0, 19, 0}}},
        {4, {{0, 9, 0}, {10, 13, 75}, {14, 19, 150}}},
        {5, {{0, 2, 150}, {3, 13, 225}, {14, 19, Hidden}}},
    };
    OpenGallery();
    for (const PageCase& expected : pages) {
        SCOPED_TRACE(expected.page);
        ClickTab(expected.page);
        ASSERT_EQ(game.quitRequested, 0);
        EXPECT_EQ(game.galleryPage, expected.page);
        // Read again on every page, because each page load releases the old placeholder and loads
        // a new one.
        const int placeholder = Placeholder().picture;
        EXPECT_TRUE(testkit::IsGraphLive(placeholder));
        EXPECT_EQ(testkit::GraphPath(placeholder), PlaceholderFile);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Special(k).fade, 0);
        for (const SlotRun& run : expected.runs) {
            for (int slot = run.firstSlot; slot <= run.lastSlot; ++slot) {
                SCOPED_TRACE(slot);
                EXPECT_EQ(Slot(slot).picture, placeholder);
                EXPECT_EQ(Slot(slot).fade, run.srcY == Hidden ? 0 : 1);
                EXPECT_EQ(Slot(slot).srcY, run.srcY == Hidden ? 0 : run.srcY);
            }
        }
        for (int page = 0; page < 6; ++page) EXPECT_EQ(Tab(page).fade, page == expected.page ? 1 : 120);
    }
    // The locked slots all share the placeholder: no thumbnail file was asked for.
    for (const std::string& load : Loads()) EXPECT_EQ(load.find("SG-%"), std::string::npos);
}

TEST_F(GalleryTest, UnlockedPictureZeroShowsItsThumbnailAndOpensTheViewer) {
    // Locked: placeholder frame 0, and a click on it does nothing.
    OpenGallery();
    ClickTab(1);
    EXPECT_EQ(Slot(0).picture, Placeholder().picture);
    testkit::ClearCalls();
    ClickSlot(0);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(FullSize().fade, 0);

    // The thumbnail is chosen while the page loads, so the flag is set first and the page is then
    // loaded again.
    game.unlocked[0] = 1;
    OpenGallery();
    ClickTab(1);
    const int thumbnail = testkit::LastGraphLoadedFrom(ThumbnailZero);
    // The kit answers -1 when no picture was loaded from the path, so this stops the test before
    // it compares slots with a handle that does not exist.
    ASSERT_NE(thumbnail, -1);
    EXPECT_EQ(Slot(0).picture, thumbnail);
    EXPECT_EQ(Slot(0).srcY, 0);
    EXPECT_EQ(Slot(0).fade, 1);
    EXPECT_EQ(Slot(1).picture, Placeholder().picture);

    // The slot's edge does nothing; inside, the full-size picture opens.
    testkit::ClearCalls();
    // Slot 0 spans x 40 to 140, so this point is exactly on its right edge, which does not count
    // as inside.
    LeftClick(140, 137);
    EXPECT_TRUE(Loads().empty());
    ClickSlot(0);
    EXPECT_EQ(Loads(), Strings{R"(LoadGraphFile(".\GDF\C-00.gd"))"});
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
    const int full = testkit::LastGraphLoadedFrom(FullSizeZero);
    EXPECT_EQ(FullSize().picture, full);
    EXPECT_EQ(DarkScreen().fade, 1);
    EXPECT_EQ(FullSize().fade, 1);

    // Drawn last, over the page: the dark screen, then the picture at (0, 0).
    testkit::ClearCalls();
    RunFrame();
    const Strings draws = testkit::Texts(testkit::CallsNamed("DrawPartGraph"));
    // The next lines index from the end, and size() - 2 would wrap around on a shorter list.
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[draws.size() - 2], "DrawPartGraph(0,0,0,0,640,480," + std::to_string(DarkScreen().picture) + ",1,0)");
    EXPECT_EQ(draws.back(), "DrawPartGraph(0,0,0,0,640,480," + std::to_string(full) + ",1,0)");
}

TEST_F(GalleryTest, TabReactsOnlyStrictlyInsideAndOnlyWhenNotCurrent) {
    struct Case {
        int x, y;
        bool acts;
    };
    // Tab 0 spans x 200 to 240 and y 50 to 80. The first four points each lie on one edge; the
    // last two are one pixel inside opposite corners.
    const Case cases[] = {
        {200, 65, false}, {240, 65, false}, {220, 50, false}, {220, 80, false},
        {201, 51, true},  {239, 79, true},
    };
    OpenGallery();
    for (const Case& click : cases) {
        SCOPED_TRACE(testing::Message() << click.x << "," << click.y);
        // Tab 0 reacts only while another page is current, so every round starts from page 1. The
        // calls are cleared afterwards to keep this click's own sound out of the count.
        ClickTab(1);
        testkit::ClearCalls();
        LeftClick(click.x, click.y);
        EXPECT_EQ(game.galleryPage, click.acts ? 0 : 1);
        EXPECT_EQ(testkit::Texts(testkit::CallsNamed("PlaySoundFromFile")),
                  click.acts ? Strings{R"(PlaySoundFromFile(".\SE\02.wav",1))"} : Strings{});
    }

    // The current tab and the seventh tab's place do nothing at all.
    ClickTab(2);
    testkit::ClearCalls();
    ClickTab(2);
    LeftClick(520, 65);
    EXPECT_EQ(game.galleryPage, 2);
    EXPECT_EQ(Tab(2).fade, 1);
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
    EXPECT_EQ(testkit::CountCalls("DeleteGraphHandle"), 0);
    EXPECT_TRUE(Loads().empty());
}

TEST_F(GalleryTest, PageZeroHidesThumbnailsAndShowsSpecialPicturesLocked) {
    game.unlocked[0] = 1;
    game.specialUnlocked[2] = 1;  // never so in the game: shows the frame follows the flag
    OpenGallery();
    EXPECT_EQ(Special(2).srcY, 135);
    ClickTab(1);
    // The handles are noted before leaving the page, so that the end of the test can show that
    // they outlive the move to page 0.
    const int thumbnail = Slot(0).picture;
    const int placeholder = Placeholder().picture;
    testkit::ClearCalls();
    ClickTab(0);
    EXPECT_EQ(game.galleryPage, 0);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Special(k).fade, 1);
        EXPECT_EQ(Special(k).srcY, k == 2 ? 135 : 0);
    }
    for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(Slot(slot).fade, 0);
    // Hidden, not released.
    EXPECT_EQ(testkit::CountCalls("DeleteGraphHandle"), 0);
    EXPECT_TRUE(Loads().empty());
    EXPECT_TRUE(testkit::IsGraphLive(thumbnail));
    EXPECT_TRUE(testkit::IsGraphLive(placeholder));
}

TEST_F(GalleryTest, MovingToAPageOfThumbnailsReleasesEverySlotThenThePlaceholder) {
    game.unlocked[0] = 1;
    OpenGallery();

    // First page of the visit: every slot and the placeholder still hold 0,
    // so all 21 deletions are rejected.
    testkit::ClearCalls();
    ClickTab(1);
    std::vector<testkit::KitCall> deletions = testkit::CallsNamed("DeleteGraphHandle");
    // The 21 are the twenty slots and the placeholder's own record.
    EXPECT_EQ(testkit::Texts(deletions), Strings(21, "DeleteGraphHandle(0,0)"));
    for (const testkit::KitCall& call : deletions) EXPECT_EQ(call.result, -1);

    const int thumbnail = Slot(0).picture;
    const int placeholder = Placeholder().picture;
    // The detour over page 0 only hides the pictures, so the move to page 2 still finds page 1's
    // handles to release. Clearing after it leaves only page 2's calls.
    ClickTab(0);
    testkit::ClearCalls();
    ClickTab(2);

    // Slot 0's thumbnail, then the shared placeholder once released and 19
    // times rejected, then the placeholder's own record; then the reload.
    Strings expected = {"DeleteGraphHandle(" + std::to_string(thumbnail) + ",0)"};
    // Nineteen locked slots and the placeholder's record hold the same handle, which makes 20
    // deletions; only the first of them can succeed.
    for (int i = 0; i < 20; ++i) expected.push_back("DeleteGraphHandle(" + std::to_string(placeholder) + ",0)");
    deletions = testkit::CallsNamed("DeleteGraphHandle");
    EXPECT_EQ(testkit::Texts(deletions), expected);
    ASSERT_EQ(deletions.size(), 21u);
    EXPECT_EQ(deletions[0].result, 0);
    EXPECT_EQ(deletions[1].result, 0);
    for (std::size_t i = 2; i < deletions.size(); ++i) EXPECT_EQ(deletions[i].result, -1);
    EXPECT_FALSE(testkit::IsGraphLive(thumbnail));
    EXPECT_FALSE(testkit::IsGraphLive(placeholder));

    const Strings calls = testkit::Texts(testkit::Calls());
    const auto lastDeletion = std::find(calls.rbegin(), calls.rend(), expected.back());
    const auto reload = std::find(calls.begin(), calls.end(), R"(LoadGraphFile(".\GDF\SG-999.gd"))");
    // The subtraction turns the reverse iterator into a forward index: with 30 calls and the last
    // deletion at index 24, rend is 25 steps away, and 25 - 1 is 24. A missing reload would also
    // pass here, which is why the loads are compared separately below.
    EXPECT_LT(calls.rend() - lastDeletion - 1, reload - calls.begin());
    EXPECT_EQ(Loads(), Strings{R"(LoadGraphFile(".\GDF\SG-999.gd"))"});  // page 2 has no unlocked picture
}

TEST_F(GalleryTest, ViewerIgnoresLeftClicksButTabsAndCloseWithTheRightButton) {
    game.unlocked[0] = 1;
    OpenGallery();
    ClickTab(1);
    ClickSlot(0);
    const int full = FullSize().picture;
    ASSERT_TRUE(testkit::IsGraphLive(full));

    // Anywhere but a tab, the thumbnail itself included: nothing.
    testkit::ClearCalls();
    // Slot 0 is unlocked and would open the viewer, so the silence shows that the open viewer
    // blocks it.
    ClickSlot(0);
    LeftClick(320, 240);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(testkit::CountCalls("DeleteGraphHandle"), 0);
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);

    // A tab changes the page beneath; the picture stays.
    ClickTab(3);
    EXPECT_EQ(game.galleryPage, 3);
    EXPECT_EQ(testkit::FileSound(), R"(.\SE\02.wav)");
    EXPECT_EQ(FullSize().fade, 1);
    EXPECT_EQ(DarkScreen().fade, 1);
    // A page load releases only the slots and the placeholder, so the full-size handle survives
    // it.
    EXPECT_EQ(FullSize().picture, full);
    EXPECT_TRUE(testkit::IsGraphLive(full));

    // The first right click closes the viewer on the new page.
    testkit::ClearCalls();
    RightClick();
    // Exactly one deletion: closing the viewer frees the full-size picture and leaves the page's
    // own pictures loaded.
    EXPECT_EQ(testkit::Texts(testkit::CallsNamed("DeleteGraphHandle")),
              Strings{"DeleteGraphHandle(" + std::to_string(full) + ",0)"});
    EXPECT_FALSE(testkit::IsGraphLive(full));
    EXPECT_EQ(FullSize().fade, 0);
    EXPECT_EQ(DarkScreen().fade, 0);
    EXPECT_EQ(game.screen, ScreenGallery);
    EXPECT_EQ(game.galleryPage, 3);
    EXPECT_EQ(Tab(3).fade, 1);
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 0);
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);

    // The second goes back to the title.
    RightClick();
    EXPECT_EQ(game.screen, ScreenTitle);
    // The calls were last cleared before the first right click, so this one deletion of all
    // handles belongs to the second.
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 1);
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
}

TEST_F(GalleryTest, MissingPlaceholderEndsTheGameAtTheFirstPageOfThumbnails) {
    game.unlocked[0] = 1;
    ASSERT_TRUE(testkit::RemoveFile(PlaceholderFile));
    OpenGallery();
    EXPECT_EQ(game.quitRequested, 0);  // page 0 does not need it

    ClickTab(1);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(Placeholder().picture, -1);
    // The page number has already changed and the special pictures are already hidden when the
    // failed load asks to quit.
    EXPECT_EQ(game.galleryPage, 1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Special(k).fade, 0);
    for (int slot = 0; slot < 20; ++slot) {
        // The slots are marked shown although they hold no live picture, so a fade of 1 alone does
        // not prove that a page loaded.
        EXPECT_EQ(Slot(slot).fade, 1);
        EXPECT_FALSE(testkit::IsGraphLive(Slot(slot).picture));
    }
    EXPECT_EQ(testkit::LastGraphLoadedFrom(ThumbnailZero), -1);  // the page load ended
}

TEST_F(GalleryTest, MissingFullSizePictureEndsTheGameWithTheViewerClosed) {
    game.unlocked[0] = 1;
    ASSERT_TRUE(testkit::RemoveFile(FullSizeZero));
    OpenGallery();
    ClickTab(1);
    // The page loads without the full-size file, so the request to quit checked below comes from
    // the click on the thumbnail.
    ASSERT_EQ(game.quitRequested, 0);
    ClickSlot(0);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(FullSize().picture, -1);
    // The viewer is shown only after its picture has loaded, so a failure leaves both of its
    // sprites hidden.
    EXPECT_EQ(FullSize().fade, 0);
    EXPECT_EQ(DarkScreen().fade, 0);
}

TEST_F(GalleryTest, MissingThumbnailEndsThePageLoadAtItsSlot) {
    game.unlocked[0] = 1;
    ASSERT_TRUE(testkit::RemoveFile(ThumbnailZero));
    OpenGallery();
    ClickTab(1);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(Slot(0).picture, -1);
    // Slot 1 is locked and would get the placeholder, but the load stops at slot 0 before reaching
    // it.
    EXPECT_FALSE(testkit::IsGraphLive(Slot(1).picture));  // later slots keep their released handles
}

// Pictures 94..99 stay hidden, and a hidden slot does not open the viewer
// even for an unlocked picture.
TEST_F(GalleryTest, HiddenSlotsOfTheLastPageDoNotReact) {
    // Index 94 is page 5, slot 14: 20 * 4 + 14.
    game.unlocked[94] = 1;
    // Both files are provided so that a click that did get through would open the viewer, instead
    // of failing on a missing picture.
    testkit::WritePicture(R"(.\GDF\SG-94.gd)", 100, 75, true);
    testkit::WritePicture(R"(.\GDF\C-94.gd)", 640, 480, true);
    OpenGallery();
    ClickTab(5);
    ASSERT_EQ(game.quitRequested, 0);
    // The slot is given its thumbnail like any unlocked one; only its fade keeps it hidden and
    // closed to clicks.
    EXPECT_EQ(testkit::GraphPath(Slot(14).picture), R"(.\GDF\SG-94.gd)");
    EXPECT_EQ(Slot(14).fade, 0);
    testkit::ClearCalls();
    ClickSlot(14);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(FullSize().fade, 0);
}

}  // namespace
