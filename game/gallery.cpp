// The gallery: a row of page tabs over one page at a time. Page 0 shows the
// six special pictures, pages 1..5 twenty thumbnails each, a locked picture
// as a frame of the placeholder. A click on an unlocked thumbnail opens the
// viewer, the picture full size over a dark screen.
#include "game.h"

namespace {

// Front records.
constexpr int pageTabs = 0;         // the tab of page k is front record k
constexpr int specialPictures = 6;  // special picture k is front record 6 + k
constexpr int viewer = 12;          // the dark screen; the full-size picture lies on it in 13

// Back records.
constexpr int thumbnails = 0;       // slot i is back record i
constexpr int placeholder = 20;     // holds the locked-thumbnail picture, never drawn itself
constexpr int seventhPageTab = 21;  // shown only once every picture is unlocked

constexpr int PageCount = 6;
constexpr int SlotsPerPage = 20;
constexpr int GridColumns = 5;
constexpr int ThumbnailWidth = 100;
constexpr int ThumbnailHeight = 75;
constexpr int TabIdle = 120;        // a tab that is not the current page's, and reacts
constexpr int SpecialFrameHeight = 135;
constexpr int FirstHiddenSlotOfLastPage = 14;  // pictures 94..99 show only once all are unlocked

const char* const TabStripFile = R"(.\GDF\A-05.gd)";
const char* const PlaceholderFile = R"(.\GDF\SG-999.gd)";
const char* const ThumbnailFormat = R"(.\GDF\SG-%02d.gd)";
const char* const FullSizeFormat = R"(.\GDF\C-%02d.gd)";
const char* const TabEffect = R"(.\SE\02.wav)";

Sprite& PageTab(int page) { return FrontSprite(pageTabs + page); }
Sprite& SpecialPicture(int k) { return FrontSprite(specialPictures + k); }
Sprite& ViewerDarkScreen() { return FrontSprite(viewer); }
Sprite& ViewerPicture() { return FrontSprite(viewer + 1); }
Sprite& Thumbnail(int slot) { return BackSprite(thumbnails + slot); }
Sprite& Placeholder() { return BackSprite(placeholder); }

// The tabs all load one strip, a 40 x 30 frame per page side by side.
// MarkCurrentTab then sets their fades: the current page's tab, and the
// seventh tab from allUnlocked.
const SpriteLayout tabLayout[] = {
    {MaskedPicture, TabStripFile, FrontArray, pageTabs + 0, 200, 50, 40, 30, TabIdle, 0, 0},
    {SameHandle, nullptr, FrontArray, pageTabs + 1, 250, 50, 40, 30, TabIdle, 40, 0},
    {SameHandle, nullptr, FrontArray, pageTabs + 2, 300, 50, 40, 30, TabIdle, 80, 0},
    {SameHandle, nullptr, FrontArray, pageTabs + 3, 350, 50, 40, 30, TabIdle, 120, 0},
    {SameHandle, nullptr, FrontArray, pageTabs + 4, 400, 50, 40, 30, TabIdle, 160, 0},
    {SameHandle, nullptr, FrontArray, pageTabs + 5, 450, 50, 40, 30, TabIdle, 200, 0},
    {SameHandle, nullptr, BackArray, seventhPageTab, 500, 50, 40, 30, 0, 240, 0},
};

const char* const specialPictureFiles[SpecialPictureCount] = {
    R"(.\GDF\SG-105.gd)", R"(.\GDF\SG-106.gd)", R"(.\GDF\SG-107.gd)",
    R"(.\GDF\SG-108.gd)", R"(.\GDF\SG-109.gd)", R"(.\GDF\SG-110.gd)",
};

// The special pictures are all loaded before any of them is placed.
const SpriteLayout specialAndViewerLayout[] = {
    {NoPicture, nullptr, FrontArray, specialPictures + 0, 30, 120, 180, 135, 1, 0, 0},
    {NoPicture, nullptr, FrontArray, specialPictures + 1, 230, 120, 180, 135, 1, 0, 0},
    {NoPicture, nullptr, FrontArray, specialPictures + 2, 430, 120, 180, 135, 1, 0, 0},
    {NoPicture, nullptr, FrontArray, specialPictures + 3, 30, 270, 180, 135, 1, 0, 0},
    {NoPicture, nullptr, FrontArray, specialPictures + 4, 230, 270, 180, 135, 1, 0, 0},
    {NoPicture, nullptr, FrontArray, specialPictures + 5, 430, 270, 180, 135, 1, 0, 0},
    {PlainPicture, R"(.\GDF\A-00B.gd)", FrontArray, viewer, 0, 0, ScreenWidth, ScreenHeight, 0, 0, 0},
    {NoPicture, nullptr, FrontArray, viewer + 1, 0, 0, ScreenWidth, ScreenHeight, 0, 0, 0},
};

// The placeholder holds four 100 x 75 frames stacked; a locked picture shows
// the frame of the range its number falls in.
struct PlaceholderFrame {
    int lastPicture;
    int srcY;
};
const PlaceholderFrame placeholderFrames[] = {
    {69, 0},
    {73, 75},
    {82, 150},
    {93, 225},
    {99, 0},  // hidden while not every picture is unlocked
};

int PlaceholderSrcY(int picture) {
    for (const PlaceholderFrame& frame : placeholderFrames) {
        if (picture <= frame.lastPicture) return frame.srcY;
    }
    return 0;
}

int FirstPictureOf(int page) { return SlotsPerPage * (page - 1); }

bool ViewerOpen() { return ViewerPicture().fade == 1; }

void MarkCurrentTab(int page) {
    for (int k = 0; k < PageCount; ++k) PageTab(k).fade = TabIdle;
    BackSprite(seventhPageTab).fade = TabIdle * game.allUnlocked;
    PageTab(page).fade = 1;
}

// Releases the previous page's thumbnails and placeholder before a page of
// thumbnails loads. Slots of locked pictures share the placeholder's handle,
// so most of these deletions are rejected by the kit, harmlessly.
bool ReleaseThumbnailsAndReloadPlaceholder() {
    for (int slot = 0; slot < SlotsPerPage; ++slot) {
        Sprite& thumbnail = Thumbnail(slot);
        DeleteGraphHandle(thumbnail.picture, 0);
        thumbnail.srcY = 0;
        thumbnail.fade = 1;
    }
    DeleteGraphHandle(Placeholder().picture, 0);
    return StorePicture(Placeholder().picture, LoadMaskedPicture(PlaceholderFile));
}

void ShowSpecialPictures() {
    for (int k = 0; k < SpecialPictureCount; ++k) {
        SpecialPicture(k).fade = 1;
        SpecialPicture(k).srcY = SpecialFrameHeight * game.specialUnlocked[k];
    }
    for (int slot = 0; slot < SlotsPerPage; ++slot) Thumbnail(slot).fade = 0;
}

void ShowThumbnails(int page, PathBuffer& path) {
    for (int slot = 0; slot < SlotsPerPage; ++slot) {
        const int picture = FirstPictureOf(page) + slot;
        Sprite& thumbnail = Thumbnail(slot);
        if (game.unlocked[picture] == 1) {
            FormatAssetPath(path, ThumbnailFormat, picture);
            if (!StorePicture(thumbnail.picture, LoadMaskedPicture(path))) return;
            thumbnail.srcY = 0;
        } else {
            thumbnail.picture = Placeholder().picture;
            thumbnail.srcY = PlaceholderSrcY(picture);
        }
    }
    if (page == PageCount - 1 && game.allUnlocked == 0) {
        for (int slot = FirstHiddenSlotOfLastPage; slot < SlotsPerPage; ++slot) Thumbnail(slot).fade = 0;
    }
}

// A tab that is not the current page's changes the page, viewer open or not.
void ClickTab(int x, int y) {
    for (int page = 0; page < PageCount; ++page) {
        if (!IsInside(PageTab(page), x, y) || PageTab(page).fade != TabIdle) continue;
        MarkCurrentTab(page);
        game.galleryPage = page;
        PlayEffect(TabEffect);
        LoadGalleryPage(page);
        return;
    }
}

void OpenViewer(int x, int y, PathBuffer& path) {
    for (int slot = 0; slot < SlotsPerPage; ++slot) {
        const int picture = FirstPictureOf(game.galleryPage) + slot;
        const Sprite& thumbnail = Thumbnail(slot);
        if (!IsInside(thumbnail, x, y) || game.unlocked[picture] != 1 || thumbnail.fade != 1) continue;
        FormatAssetPath(path, FullSizeFormat, picture);
        if (!StorePicture(ViewerPicture().picture, LoadMaskedPicture(path))) return;
        ViewerDarkScreen().fade = 1;
        ViewerPicture().fade = 1;
        return;
    }
}

}  // namespace

void LayOutGallery() {
    if (!LoadBackdrop(R"(.\GDF\A-03.gd)", false)) return;
    if (!LayOutSprites(tabLayout)) return;
    MarkCurrentTab(0);
    for (int k = 0; k < SpecialPictureCount; ++k) {
        if (!StorePicture(SpecialPicture(k).picture, LoadMaskedPicture(specialPictureFiles[k]))) return;
    }
    if (!LayOutSprites(specialAndViewerLayout)) return;
    for (int slot = 0; slot < SlotsPerPage; ++slot) {
        Sprite& thumbnail = Thumbnail(slot);
        thumbnail.picture = Placeholder().picture;
        thumbnail.fade = 0;
        thumbnail.width = ThumbnailWidth;
        thumbnail.height = ThumbnailHeight;
        thumbnail.x = 40 + 115 * (slot % GridColumns);
        thumbnail.y = 100 + 85 * (slot / GridColumns);
    }
    LoadGalleryPage(0);
}

void LoadGalleryPage(int page) {
    if (page == 0) {
        ShowSpecialPictures();
        return;
    }
    for (int k = 0; k < SpecialPictureCount; ++k) SpecialPicture(k).fade = 0;
    PathBuffer path = {};
    if (!ReleaseThumbnailsAndReloadPlaceholder()) return;
    ShowThumbnails(page, path);
}

void UpdateGallery() {}

void GalleryLeftClick(int x, int y, PathBuffer& path) {
    ClickTab(x, y);
    if (game.galleryPage != 0 && !ViewerOpen()) OpenViewer(x, y, path);
}

void GalleryRightClick() {
    if (ViewerOpen()) {
        DeleteGraphHandle(ViewerPicture().picture, 0);
        ViewerDarkScreen().fade = 0;
        ViewerPicture().fade = 0;
        return;
    }
    LoadScene(SceneTitle);
    game.screen = ScreenTitle;
}
