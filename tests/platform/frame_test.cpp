// The frame: which renderer draws it, and a frame that the window already
// shows is not drawn again, while what is drawn stays right.
#include "kit_fixture.h"

namespace {

using FrameTest = KitTest;

// Each row gives what was asked for, what is offered and what OpenGL calls itself. The name must
// match a software rasterizer, not just contain "LLVM": the radeonsi row has "LLVM 15.0.6" in it
// and still keeps opengles2. A driver asked for by name wins even on llvmpipe, and with nothing
// offered the answer is software.
TEST(RendererChoice, SoftwareWhereOpenGlIsOnlyTheCpu) {
    const struct {
        const char* requested;
        const char* offered;
        const char* glRenderer;
        const char* chosen;
    } cases[] = {
        {nullptr, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", "software"},
        {nullptr, "opengles2", "softpipe", "software"},
        {nullptr, "opengl", "Software Rasterizer (swrast)", "software"},
        {nullptr, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "opengl"},
        {nullptr, "opengles2", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "opengles2"},
        {nullptr, "direct3d11", nullptr, "direct3d11"},
        {nullptr, nullptr, nullptr, "software"},
        {nullptr, "software", nullptr, "software"},
        {"", "opengl", "llvmpipe", "software"},
        {"opengl", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", "opengl"},
        {"software", "software", nullptr, "software"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(ChooseRenderDriver(c.requested, c.offered, c.glRenderer), c.chosen)
            << (c.offered ? c.offered : "none") << " / " << (c.glRenderer ? c.glRenderer : "not OpenGL");
    }
}

// Writes straight into what the window shows, behind the kit's back.
void ScribbleOnWindow() {
    // The surface belongs to the window, so it isn't freed here, and it is fetched afresh on each
    // call because a resize or mode change can replace it. A failed ASSERT leaves just this
    // function; the calling test runs on.
    SDL_Surface* shown = SDL_GetWindowSurface(KitWindow());
    ASSERT_NE(shown, nullptr);
    // Covers (1, 1), the pixel the tests sample, and lies inside the 16 x 16 picture that
    // DrawFrame puts at the origin, so a frame that is really shown must overwrite it.
    SDL_Rect corner{0, 0, 8, 8};
    SDL_FillRect(shown, &corner, SDL_MapRGB(shown->format, 0, 0, 255));
}

// Makes the same two calls with the same arguments for a given picture, so two frames drawn
// through it are equal by construction.
void DrawFrame(int picture) {
    ClearDrawTarget();
    DrawPartGraph(0, 0, 0, 0, 16, 16, picture, 0, 0);
}

// Blue is the telltale: no frame here contains it, so blue left at (1, 1) after a present means
// the window was not touched, and red or green means it was.
TEST_F(FrameTest, AFrameTheWindowShowsIsNotShownAgainUntilExposed) {
    int red = LoadFilled("red.bmp", 16, 16, Red), green = LoadFilled("green.bmp", 16, 16, Green);
    DrawFrame(red);
    ASSERT_EQ(PresentScreen(), 0);
    ASSERT_EQ(WindowPixel(1, 1), Red);

    ScribbleOnWindow();
    DrawFrame(red);
    ASSERT_EQ(PresentScreen(), 0);
    EXPECT_EQ(WindowPixel(1, 1), Blue) << "the same frame was drawn and shown again";

    // Pushing only queues a copy of the event. PumpMessages has to run before the next present, or
    // the kit would not yet know of the exposure and the red frame would again count as already
    // shown.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(KitWindow());
    SDL_PushEvent(&exposed);
    ASSERT_EQ(PumpMessages(), 0);
    DrawFrame(red);
    ASSERT_EQ(PresentScreen(), 0);
    EXPECT_EQ(WindowPixel(1, 1), Red) << "not shown again once exposed";

    // Anything that differs is shown: another picture, another blend, no clear.
    const std::function<void()> changes[] = {
        [&] { DrawFrame(green); },
        [&] {
            // Same picture in the same place as the frame before, so the blend alone makes the
            // difference: red at 128 over the cleared black gives about half red.
            ClearDrawTarget();
            SetDrawBlend(BlendAlpha, 128);
            DrawPartGraph(0, 0, 0, 0, 16, 16, red, 0, 0);
            // The blend outlasts the frame. Left on, it would also apply to the next round's
            // DrawFrame(red) and spoil the baseline.
            SetDrawBlend(BlendNone, 0);
        },
        [&] { DrawPartGraph(0, 0, 0, 0, 16, 16, red, 0, 0); },
    };
    // Every round first shows the plain red frame, so each change is compared with the same
    // predecessor. "Not blue" is all that is asked, because the three changes end in different
    // colours: green, dark red, and red again for the one without a clear, whose pixels look the
    // same as before.
    for (const auto& change : changes) {
        DrawFrame(red);
        ASSERT_EQ(PresentScreen(), 0);
        ScribbleOnWindow();
        change();
        ASSERT_EQ(PresentScreen(), 0);
        EXPECT_NE(WindowPixel(1, 1), Blue);
    }
}

// The frame is an empty one each time, equal to the one shown before the mode change. The scribble
// comes after the change, so that it lands on the surface the window has now; black at (1, 1) then
// proves that the present was not skipped.
TEST_F(FrameTest, AModeChangeShowsTheNextFrameEvenWhenItIsTheSame) {
    ClearDrawTarget();
    ASSERT_EQ(PresentScreen(), 0);
    for (int mode : {FullScreenMode, WindowedMode}) {
        ASSERT_EQ(ChangeWindowMode(mode), 0);
        SetDrawTarget(DrawTargetBack);
        ScribbleOnWindow();
        ClearDrawTarget();
        ASSERT_EQ(PresentScreen(), 0);
        EXPECT_EQ(WindowPixel(1, 1), Black) << "mode " << mode;
    }
}

// An opaque draw over the whole screen hides what came before it; one with
// black in it, drawn transparent, does not.
TEST_F(FrameTest, DrawsUnderAFullScreenPictureStayRight) {
    int green = LoadFilled("green.bmp", 16, 16, Green);
    int blue = LoadFilled("blue.bmp", ScreenWidth, ScreenHeight, Blue);
    // Black in columns 0 to 7 and red from 8 on, so the pixel read at (1, 1) falls in the black
    // part and the one at (100, 100) in the red.
    int holed = LoadPicture("holed.bmp", MakeBmp24(ScreenWidth, ScreenHeight, [](int x, int) {
                                return x < 8 ? Black : Red;
                            }));
    const struct {
        const char* what;
        int cover;
        int transparent;
        uint32_t left, right;
    } cases[] = {
        {"opaque", blue, 0, Blue, Blue},
        {"black drawn as black", holed, 0, Black, Red},
        {"black left out", holed, 1, Green, Red},
    };
    for (const auto& c : cases) {
        ClearDrawTarget();
        DrawPartGraph(0, 0, 0, 0, 16, 16, green, 1, 0);
        DrawPartGraph(0, 0, 0, 0, ScreenWidth, ScreenHeight, c.cover, c.transparent, 0);
        // Lies on top of the cover, so it must survive in all three cases: a cover may make
        // earlier draws needless, but not later ones.
        DrawPartGraph(600, 400, 0, 0, 16, 16, green, 1, 0);
        ASSERT_EQ(PresentScreen(), 0);
        EXPECT_EQ(Pixel(1, 1), c.left) << c.what;
        EXPECT_EQ(Pixel(100, 100), c.right) << c.what;
        EXPECT_EQ(Pixel(601, 401), Green) << c.what << ": drawn after the cover";
    }
}

// A window of the screen's size is drawn straight into, with keyed pictures
// blended by hand; any other size through the back buffer, all by SDL. Both
// give the same pixels, but for SDL's rounding of a blend (2 at most).
TEST_F(FrameTest, BothWaysOfDrawingGiveTheSamePixels) {
    // Replays one fixed list of draws, so the two runs differ in nothing but the window's size.
    // The list takes in cuts at the screen's edges, mirroring, keyed and unkeyed blends, and the
    // strengths 1 and 254 next to the ends of the range.
    auto frame = [](int handle) {
        ClearDrawTarget();
        const struct {
            int x, y, srcX, srcY, width, height, transparent, mirror, alpha;
        } draws[] = {
            {0, 0, 0, 0, ScreenWidth, ScreenHeight, 0, 0, 255},  // the whole picture, black as black
            {-7, -5, 3, 2, 40, 30, 1, 0, 100},                     // cut by the screen's corner
            {620, 470, 0, 0, 48, 36, 1, 0, 1},
            {100, 100, 5, 4, 30, 20, 1, 0, 254},
            {200, 100, 0, 0, 48, 36, 1, 1, 128},                   // mirrored
            {300, 100, 0, 0, 48, 36, 0, 0, 77},                    // black blended in too
            {400, 100, 0, 0, 48, 36, 1, 0, 255},
        };
        for (const auto& d : draws) {
            // Set before every draw, since the strength of the row before would otherwise carry
            // over; 255 means no blend at all.
            SetDrawBlend(d.alpha < 255 ? BlendAlpha : BlendNone, d.alpha);
            DrawPartGraph(d.x, d.y, d.srcX, d.srcY, d.width, d.height, handle, d.transparent, d.mirror);
        }
        SetDrawBlend(BlendNone, 0);
        PresentScreen();
    };
    // About a quarter of the pixels are black, in small blocks, so keyed edges occur everywhere.
    // The channels spill into each other for larger x and y, which does no harm: MakeBmp24 keeps
    // the low 24 bits and any varied colour serves. At (3, 0) the sum is 1, giving 0x150003; at
    // (0, 0) it is 0, giving black.
    int picture = LoadPicture("mixed.bmp", MakeBmp24(ScreenWidth, ScreenHeight, [](int x, int y) {
                                  return (x / 3 + y / 2) % 4 == 0 ? Black : static_cast<uint32_t>(x * 7 << 16 | y * 5 << 8 | (x ^ y));
                              }));
    ASSERT_GT(picture, 0);
    frame(picture);
    const std::vector<uint32_t> straight = Screen();
    // The width alone is enough to leave the screen's size. The pump lets the kit learn of the new
    // size before the second run draws.
    SDL_SetWindowSize(KitWindow(), 1000, 480);
    ASSERT_EQ(PumpMessages(), 0);
    frame(picture);
    const std::vector<uint32_t> throughTheBackBuffer = Screen();
    int differing = 0;
    for (size_t i = 0; i < straight.size(); ++i) {
        ::testing::AssertionResult near = ColourNear(straight[i], throughTheBackBuffer[i], 2);
        // The count goes up on each mismatch, but just the first five are described, so a wholly
        // wrong frame doesn't print a line for every pixel; the total is checked after the loop.
        if (!near && ++differing <= 5) {
            ADD_FAILURE() << "at " << i % ScreenWidth << "," << i / ScreenWidth << ": " << near.message();
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
