// Picking three touch zones (a pick can be taken back until the third is
// made), the pause after the picks, and the choice of the left button, which
// loads one reaction picture for each picked zone in pick order.
#include "play.h"

namespace {

constexpr int PicksPerTurn = 3;

// A zone's frame tells whether it is picked; its fade is its brightness and
// hover flag.
constexpr int FreeZoneFrame = 0;
constexpr int PickedZoneFrame = 45;
constexpr int LitFade = 1;

// The name label sits over the zone it names; row i - 1 names zone i.
constexpr int LabelOffsetX = -31;
constexpr int LabelOffsetY = 13;
constexpr int LabelRowHeight = 20;

// The choice scene: the darkened screen with the left button lit.
constexpr int DarkOverlayFade = 120;
constexpr int DimButtonFade = 180;
constexpr int FirstHiddenFrontRecord = resultsPanel;  // the results table ...
constexpr int LastHiddenFrontRecord = clickIcon;      // ... and the click icon

constexpr int PickPauseStep = StepPicking + 1;
constexpr int ChoiceDoneStep = 25;

bool IsPicked(const Sprite& zone) {
    return zone.srcX == PickedZoneFrame;
}

// The first zone that has the cursor on it and is lit, or 0.
int LabelledZone(int x, int y) {
    for (int zone = 1; zone <= PlayZoneCount; ++zone) {
        const Sprite& sprite = ZoneSprite(zone);
        if (IsInside(sprite, x, y) && sprite.fade == LitFade) return zone;
    }
    return 0;
}

void PickZone(int zone, PathBuffer& path) {
    game.picks[game.pickCount] = zone;
    game.turnHistory[game.turnCount][game.pickCount] = zone;
    game.pickCount += 1;
    ZoneSprite(zone).srcX = PickedZoneFrame;
    // One of the three pick sounds, numbered from 1, at random.
    FormatAssetPath(path, R"(.\SE\S%02d.wav)", GetRandomInt(2) + 1);
    PlayEffect(path);
}

// Taking back the first of two picks moves the second into first place, so
// the picks stay in pick order with no gap.
void TakeBackZone(int zone) {
    int32_t* turn = game.turnHistory[game.turnCount];
    if (game.pickCount == 2 && game.picks[0] == zone) {
        game.picks[0] = game.picks[1];
        turn[0] = turn[1];
    }
    PlayEffect(R"(.\SE\03.wav)");
    game.pickCount -= 1;
    ZoneSprite(zone).srcX = FreeZoneFrame;
}

}  // namespace

void UpdateZoneHover(int x, int y) {
    // A picked zone keeps the brightness it had when it was picked.
    for (int zone = 1; zone <= PlayZoneCount; ++zone) {
        Sprite& sprite = ZoneSprite(zone);
        if (!IsPicked(sprite)) sprite.fade = IsInside(sprite, x, y) ? LitFade : ZoneDimFade;
    }

    Sprite& label = FrontSprite(zoneLabel);
    const int zone = LabelledZone(x, y);
    if (zone == 0) {
        label.fade = 0;
        return;
    }
    const Sprite& named = ZoneSprite(zone);
    label.fade = LitFade;
    label.srcY = LabelRowHeight * (zone - 1);
    label.x = named.x + LabelOffsetX;
    label.y = named.y + LabelOffsetY;
}

void RunPickingStep() {
    if (game.pickCount == PicksPerTurn) game.step = PickPauseStep;
}

void RunPickPause() {
    game.frameCounter += 1;
    if (game.frameCounter <= 35 * game.settings.speed) return;

    for (int zone = 1; zone <= PlayZoneCount; ++zone) ZoneSprite(zone).fade = 0;
    BackSprite(darkOverlay).fade = DarkOverlayFade;
    FrontSprite(leftChoiceButton).fade = LitFade;
    FrontSprite(rightChoiceButton).fade = DimButtonFade;
    FrontSprite(zoneLabel).fade = 0;
    for (int record = FirstHiddenFrontRecord; record <= LastHiddenFrontRecord; ++record) {
        FrontSprite(record).fade = 0;
    }
    game.frameCounter = 0;
    ApplyMessageStep();  // the next two lines, in the window shown again
}

void RunChoiceStep(int x, int y) {
    Sprite& left = FrontSprite(leftChoiceButton);
    Sprite& right = FrontSprite(rightChoiceButton);
    if (IsInside(left, x, y)) {
        left.fade = LitFade;
        right.fade = DimButtonFade;
    } else if (IsInside(right, x, y)) {
        right.fade = LitFade;
        left.fade = DimButtonFade;
    } else {
        left.fade = DimButtonFade;
        right.fade = DimButtonFade;
    }
}

void HandleZoneClick(int x, int y, PathBuffer& path) {
    // Every zone is tested; the zones do not overlap, so at most one is hit.
    for (int zone = 1; zone <= game.zoneCount; ++zone) {
        const Sprite& sprite = ZoneSprite(zone);
        if (!IsInside(sprite, x, y)) continue;
        if (IsPicked(sprite)) {
            TakeBackZone(zone);
        } else if (game.pickCount < PicksPerTurn) {
            PickZone(zone, path);
        }
    }
}

void HandleChoiceClick(PathBuffer& path) {
    // The hover of the last update decides; the right button does nothing.
    if (FrontSprite(leftChoiceButton).fade != LitFade) return;
    for (int panel = 0; panel < PicksPerTurn; ++panel) {
        FormatAssetPath(path, R"(.\GDF\H-%02d.gd)", game.picks[panel]);
        if (!StorePicture(ReactionPanel(panel).picture, LoadMaskedPicture(path))) return;
    }
    BackSprite(darkOverlay).fade = 0;
    FrontSprite(leftChoiceButton).fade = 0;
    FrontSprite(rightChoiceButton).fade = 0;
    game.step = ChoiceDoneStep;
}
