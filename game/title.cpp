// The title screen: a menu of six items that light under the cursor, a hidden
// picture that fades in while the cursor rests on it, a notice for the first
// two items and an exit dialog that asks yes or no.
#include <algorithm>
#include <iterator>

#include "game.h"

namespace {

// Front records.
constexpr int menuItems = 1;          // menu item k (1..6) is front record k
constexpr int spareStripRecords = 7;  // 7..10 hold the menu strip too, never shown
constexpr int hiddenPicture = 12;
constexpr int exitDialog = 13;        // the frame; its answer strip lies on it in 14
constexpr int notice = 15;

constexpr int MenuItemCount = 6;
constexpr int SpareStripRecordCount = 4;

// The items that only show the notice, and the ones that act.
constexpr int FirstNoticeItem = 1;
constexpr int SecondNoticeItem = 2;
constexpr int PlayItem = 3;
constexpr int GalleryItem = 4;
constexpr int OptionsItem = 5;
constexpr int ExitItem = 6;

enum TitleStep : int32_t {
    TitleMenu = 0,
    TitleExitDialog = 99,
};

// A menu item's fade is also its lit flag; the items show the laid-out fade
// until the first update lights or dims them.
constexpr int ItemLit = 1;
constexpr int ItemDim = 160;
constexpr int ItemBeforeFirstUpdate = 100;

// One step past invisible, so the first frame under the cursor is still unseen.
constexpr int HiddenPictureUnseen = 256;

// The answer strip stacks three 15-pixel frames; the frame shown is also the
// dialog's answer state.
constexpr int NoAnswerLit = 0;
constexpr int YesLit = 15;
constexpr int NoLit = 30;
// Where the two answers lie across the strip, from its left edge.
constexpr int YesRight = 36;
constexpr int NoLeft = 61;

// allUnlocked counts pictures 0 to 93 only.
constexpr int CountedPictures = 94;

const char* const DialogOpenEffect = R"(.\SE\01.wav)";
const char* const DialogCloseEffect = R"(.\SE\03.wav)";
const char* const ScreenChangeEffect = R"(.\SE\04.wav)";

Sprite& MenuItem(int item) { return FrontSprite(menuItems + item - 1); }
Sprite& DialogFrame() { return FrontSprite(exitDialog); }
Sprite& AnswerStrip() { return FrontSprite(exitDialog + 1); }

bool IsLit(int item) { return MenuItem(item).fade == ItemLit; }

// The first six rows are the menu items, which share one strip of labels;
// the spare records take the strip right after them.
const SpriteLayout titleLayout[] = {
    // load         path                 array       record            x    y  wid  hgt  fade                  srcX srcY
    {MaskedPicture, R"(.\GDF\A-02.gd)",  FrontArray, menuItems + 0,   50, 270, 150,  30, ItemBeforeFirstUpdate, 0,   0},
    {SameHandle,    nullptr,             FrontArray, menuItems + 1,   50, 300, 150,  30, ItemBeforeFirstUpdate, 0,  30},
    {SameHandle,    nullptr,             FrontArray, menuItems + 2,   50, 330, 150,  30, ItemBeforeFirstUpdate, 0,  60},
    {SameHandle,    nullptr,             FrontArray, menuItems + 3,   50, 360, 150,  30, ItemBeforeFirstUpdate, 0,  90},
    {SameHandle,    nullptr,             FrontArray, menuItems + 4,   50, 390, 150,  30, ItemBeforeFirstUpdate, 0, 120},
    {SameHandle,    nullptr,             FrontArray, menuItems + 5,   50, 420, 150,  30, ItemBeforeFirstUpdate, 0, 150},
    {PlainPicture,  R"(.\GDF\A-01B.gd)", FrontArray, hiddenPicture,  418, 110, 222, 370, HiddenPictureUnseen,   0,   0},
    {MaskedPicture, R"(.\GDF\A-08.gd)",  FrontArray, exitDialog,     229, 179, 182, 122, 0,                     0,   0},
    {MaskedPicture, R"(.\GDF\A-09.gd)",  FrontArray, exitDialog + 1, 265, 233, 113,  15, 0,                     0,   0},
    {MaskedPicture, R"(.\GDF\A-99.gd)",  FrontArray, notice,         223, 235, 193,  29, 0,                     0,   0},
};

bool EveryCountedPictureUnlocked() {
    return std::all_of(game.unlocked, game.unlocked + CountedPictures, [](int32_t flag) { return flag != 0; });
}

// The rectangle of a record's own rows between two screen columns, for the
// hit tests that share one record's rows or one column.
Sprite Across(const Sprite& rows, int left, int width) {
    Sprite area = rows;
    area.x = left;
    area.width = width;
    return area;
}

// Every item tests the column of the first item against its own row.
void LightMenuItems(int x, int y) {
    const Sprite& column = MenuItem(1);
    for (int item = 1; item <= MenuItemCount; ++item) {
        Sprite& sprite = MenuItem(item);
        sprite.fade = IsInside(Across(sprite, column.x, column.width), x, y) ? ItemLit : ItemDim;
    }
}

void LightAnswer(int x, int y) {
    Sprite& strip = AnswerStrip();
    if (IsInside(Across(strip, strip.x, YesRight), x, y)) {
        strip.srcY = YesLit;
    } else if (IsInside(Across(strip, strip.x + NoLeft, strip.width - NoLeft), x, y)) {
        strip.srcY = NoLit;
    } else {
        strip.srcY = NoAnswerLit;
    }
}

void SetExitDialogShown(bool shown) {
    DialogFrame().fade = shown ? 1 : 0;
    AnswerStrip().fade = shown ? 1 : 0;
}

void CloseExitDialog() {
    SetExitDialogShown(false);
    PlayEffect(DialogCloseEffect);
    game.step = TitleMenu;
}

// The menu stays frozen with this item lit while the dialog is open, so every
// click of the dialog comes here.
void ExitItemClick() {
    switch (game.step) {
    case TitleMenu:
        SetExitDialogShown(true);
        PlayEffect(DialogOpenEffect);
        game.step = TitleExitDialog;
        break;
    case TitleExitDialog:
        if (AnswerStrip().srcY == YesLit) {
            game.quitRequested = 1;
        } else if (AnswerStrip().srcY == NoLit) {
            CloseExitDialog();
        }
        break;
    default:
        break;
    }
}

}  // namespace

void LayOutTitle() {
    // Before any load, so that it holds even when a load fails.
    if (game.allUnlocked == 0 && EveryCountedPictureUnlocked()) game.allUnlocked = 1;

    if (!LoadBackdrop(R"(.\GDF\A-01.gd)", false)) return;
    if (!LayOutSprites(titleLayout, MenuItemCount)) return;
    // The spare records share the strip, hidden; the rest of them is left as it was.
    for (int record = spareStripRecords; record < spareStripRecords + SpareStripRecordCount; ++record) {
        FrontSprite(record).picture = MenuItem(1).picture;
        FrontSprite(record).fade = 0;
    }
    LayOutSprites(titleLayout + MenuItemCount, static_cast<int>(std::size(titleLayout)) - MenuItemCount);
}

void UpdateTitle() {
    int x = 0;
    int y = 0;
    GetMousePosition(&x, &y);

    // One frame outside hides it at once; inside it gains one step a frame.
    Sprite& hidden = FrontSprite(hiddenPicture);
    if (!IsInside(hidden, x, y)) {
        hidden.fade = HiddenPictureUnseen;
    } else if (hidden.fade > 1) {
        --hidden.fade;
    }

    switch (game.step) {
    case TitleMenu: LightMenuItems(x, y); break;
    case TitleExitDialog: LightAnswer(x, y); break;
    default: break;
    }

    FrontSprite(notice).fade = IsLit(FirstNoticeItem) || IsLit(SecondNoticeItem) ? 1 : 0;
}

// Acts on the item lit by the previous frame's update; the cursor plays no part.
// The first two items only show the notice, so a click on them does nothing.
void TitleLeftClick() {
    if (IsLit(PlayItem)) {
        // The play scene reads the screen while it loads.
        game.screen = ScreenPlay;
        LoadScene(ScenePlay);
    } else if (IsLit(GalleryItem)) {
        PlayEffect(ScreenChangeEffect);
        game.galleryPage = 0;
        LoadScene(SceneGallery);
        game.screen = ScreenGallery;
    } else if (IsLit(OptionsItem)) {
        PlayEffect(ScreenChangeEffect);
        LoadScene(SceneOptions);
        game.screen = ScreenOptions;
    } else if (IsLit(ExitItem)) {
        ExitItemClick();
    }
}

void TitleRightClick() {
    if (game.step == TitleExitDialog) CloseExitDialog();
}
