// The play turn's step machine: the opening, the message script that a left
// click anywhere moves on block by block, and the fade-out back to the title.
// The picking, choice, reaction and result steps live in their own files.
#include "play.h"

namespace {

enum WindowChange { WindowKept, WindowOn, WindowOff };

// One block of the message script. The text picture is a column of 20-px
// lines; each block starts where the one before it ended. With y 430 and
// height 20 one line sits in the middle of the window, with y 420 and height
// 40 two lines fill it, with y 420 and height 20 one line sits in its upper half.
struct MessageRow {
    int32_t step;
    int32_t srcYChange;
    int32_t y;       // y and height apply to rows that do not hide the window
    int32_t height;
    WindowChange window;
    bool waits;      // the next step waits for a click
};

const MessageRow messageScript[] = {
    // step srcY+   y  height  window      waits    lines
    { 2,     0, 430, 20, WindowOn,   true},   // 0 (waits in place)
    { 3,    20, 420, 20, WindowKept, true},   // 1
    { 5,    20, 420, 20, WindowKept, true},   // 2
    { 7,    20, 420, 40, WindowKept, true},   // 3-4
    { 9,    40, 430, 20, WindowKept, true},   // 5
    {11,    20, 420, 40, WindowKept, true},   // 6-7
    {13,    40, 420, 40, WindowKept, true},   // 8-9
    {15,    40, 420, 40, WindowKept, true},   // 10-11
    {17,     0,   0,  0, WindowOff,  false},  // picking
    {19,    40, 420, 40, WindowOn,   true},   // 12-13
    {21,    40, 420, 20, WindowKept, true},   // 14
    {23,     0,   0,  0, WindowOff,  false},  // choice
    {25,    20, 420, 20, WindowOn,   true},   // 15
    {27,     0,   0,  0, WindowOff,  false},  // reaction
    {30,    20, 420, 20, WindowOn,   true},   // 16
    {32,    20, 420, 40, WindowKept, true},   // 17-18
    {34,    40, 420, 40, WindowKept, true},   // 19-20
    {36,    40, 420, 20, WindowKept, true},   // 21
    {38,    20, 420, 40, WindowKept, true},   // 22-23
    {40,    40, 420, 40, WindowKept, true},   // 24-25
    {42,     0,   0,  0, WindowOff,  true},   // results table
    {46,    40, 420, 40, WindowOn,   true},   // 26-27
    {48,    40, 420, 20, WindowKept, true},   // 28
    {50,    20, 430, 20, WindowKept, true},   // 29
};

const MessageRow* FindMessageRow(int32_t step) {
    for (const MessageRow& row : messageScript) {
        if (row.step == step) return &row;
    }
    return nullptr;
}

// The current step's block: the next line or lines, the window shown or
// hidden, and the wait for the click. The step itself is left where it is.
void ApplyMessageRow() {
    const MessageRow* row = FindMessageRow(game.step);
    if (!row) return;
    Sprite& text = FrontSprite(messageText);
    Sprite& window = FrontSprite(messageWindow);
    if (row->window != WindowOff) {
        text.srcY += row->srcYChange;
        text.y = row->y;
        text.height = row->height;
    }
    if (row->window == WindowOn) {
        window.fade = 50;
        text.fade = 1;
    } else if (row->window == WindowOff) {
        window.fade = 0;
        text.fade = 0;
    }
    if (row->waits) game.waitingForClick = 1;
}

// The marker grows more opaque by 7 - speed a frame and vanishes at once.
void PulseMarker() {
    Sprite& marker = FrontSprite(progressMarker);
    if (marker.fade == 0) return;
    marker.fade += game.settings.speed - 7;
    if (marker.fade < 1) marker.fade = 255;
}

// A 26-frame cycle from opaque to nearly invisible.
void BlinkClickIcon() {
    Sprite& icon = FrontSprite(clickIcon);
    if (icon.fade == 0) return;
    icon.fade += 10;
    if (icon.fade > 255) icon.fade = 1;
}

// The scene comes out from under the cover over 127 frames; the music starts
// in the first of them.
void FadeCoverIn() {
    Sprite& cover = FrontSprite(coverSprite);
    cover.fade += 2;
    if (cover.fade == 3) PlaySoundHandle(game.musicHandle, PlayLoop, 1);
    if (cover.fade == 255) {
        FrontSprite(banner).fade = 1;
        cover.fade = 0;
        game.step = StepStartPause;
    }
}

// The banner rises and fades out; the fade bound ends it. Then line 0 shows
// and the step waits in place. The banner is hidden from then on, which also
// keeps it from rising again. Writing 255 every frame keeps the marker
// invisible until the click, so it starts to pulse with the next step.
void RaiseBanner() {
    Sprite& startBanner = FrontSprite(banner);
    if (startBanner.fade != 0 && startBanner.y >= -40 && startBanner.fade <= 255) {
        startBanner.y -= 10;
        startBanner.fade += 10;
        return;
    }
    ApplyMessageRow();
    startBanner.fade = 0;
    FrontSprite(progressMarker).fade = 255;
}

void ShowZonesDimmed() {
    for (int zone = 1; zone <= PlayZoneCount; ++zone) ZoneSprite(zone).fade = ZoneDimFade;
}

// The cover darkens everything over 127 frames; then the turn unlocks the
// first gallery picture and hands back to the title.
void FadeOutToTitle() {
    Sprite& cover = FrontSprite(coverSprite);
    cover.fade -= 2;
    if (cover.fade > 1) return;
    StopSoundHandle(game.musicHandle);
    cover.fade = 1;
    game.unlocked[0] = 1;
    LoadScene(SceneTitle);
    WaitMilliseconds(1000);
    game.screen = ScreenTitle;
}

}  // namespace

void ApplyMessageStep() {
    ApplyMessageRow();
    game.step += 1;
}

void ShowClickIcon(int32_t frame, int32_t x, int32_t y) {
    Sprite& icon = FrontSprite(clickIcon);
    icon.fade = 1;
    icon.srcX = frame;
    icon.x = x;
    icon.y = y;
}

void UpdatePlay() {
    int x = 0;
    int y = 0;
    GetMousePosition(&x, &y);
    PulseMarker();
    BlinkClickIcon();
    if (game.step == StepPicking) UpdateZoneHover(x, y);

    switch (game.step) {
    case StepCoverFadeIn: FadeCoverIn(); break;
    case StepStartPause:
        WaitMilliseconds(1200);
        game.step = StepBannerRise;
        break;
    case StepBannerRise: RaiseBanner(); break;
    case 11:
        ShowZonesDimmed();
        ApplyMessageStep();
        break;
    case StepPicking: RunPickingStep(); break;
    case 19: RunPickPause(); break;
    case StepChoice: RunChoiceStep(x, y); break;
    case 28: RunReactionPause(); break;
    case StepReaction: RunReaction(); break;
    case StepResult: RunResult(); break;
    case 38:
        ShowClickIcon(25, 590, 11);
        ApplyMessageStep();
        break;
    case 40: RunWrapUp(); break;
    case StepResultsTable: ShowResultsTable(); break;
    case 44: CloseResultsTable(); break;
    case 48:
        FrontSprite(clickIcon).fade = 0;
        ApplyMessageStep();
        break;
    case 50:
        FrontSprite(coverSprite).fade = 255;  // drawn, fully transparent
        ApplyMessageStep();
        break;
    case StepFadeOut: FadeOutToTitle(); break;
    default:
        // Every other step with a block in the script shows it. The rest do
        // nothing: the waiting steps, and any value outside the turn.
        if (FindMessageRow(game.step)) ApplyMessageStep();
        break;
    }
}

// A click anywhere moves a waiting script on; only then come the zone and
// choice clicks of the steps that take them.
void PlayLeftClick(int x, int y, PathBuffer& path) {
    if (game.waitingForClick == 1) {
        game.waitingForClick = 0;
        game.step += 1;
    }
    if (game.step == StepPicking) {
        HandleZoneClick(x, y, path);
    } else if (game.step == StepChoice) {
        HandleChoiceClick(path);
    }
}
