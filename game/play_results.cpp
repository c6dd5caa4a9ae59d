// After the choice: the three reaction pictures play in turn, the result is
// shown, the turn is wrapped up, and the results table lists every completed
// turn of the play scene.
#include "play.h"

namespace {

constexpr int PanelCount = 3;
constexpr int ReactionFrameHeight = 180;
constexpr int LastReactionFrame = 9 * ReactionFrameHeight;
constexpr int LoopsPerPanel = 2;

// The result, counted in ticks of `speed` frames each.
constexpr int FlagTick = 1;
constexpr int BannerTick = 10;
constexpr int ResultTick = 50;
constexpr int TurnResult = 1;        // every turn has the same result
constexpr int ResultFlagColumn = 3;
constexpr int CaptionResultFrame = 30;
constexpr int BannerStartY = 222;
constexpr int BannerResultFrame = 36;

constexpr int MarkerStepX = 50;      // the progress marker moves on once a turn

// The results table grows upwards from a fixed lower edge, one row per turn.
constexpr int TablePanelBottom = 477;
constexpr int TableRowPitch = 16;
constexpr int TableStripRowHeight = 15;
constexpr int TablePanelFade = 50;

// Where the click icon shows with the table, and after it: x, y, frame.
constexpr int IconTableX = 160;
constexpr int IconTableY = 432;
constexpr int IconTableFrame = 0;
constexpr int IconAfterTableX = 58;
constexpr int IconAfterTableY = 30;
constexpr int IconAfterTableFrame = 50;

constexpr int AfterTableStep = 46;   // past the waiting step 45

void SetTableRowsFade(int rows, int fade) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column) ResultCell(row, column).fade = fade;
        ResultMark(row).fade = fade;
    }
}

}  // namespace

void RunReactionPause() {
    game.frameCounter += 1;
    if (game.frameCounter <= 35 * game.settings.speed) return;
    ReactionPanel(0).fade = 1;
    game.frameCounter = 0;
    game.step = StepReaction;
}

// Each panel plays its ten frames twice and stays on its first frame; the
// next panel starts in the frame in which the previous one ends.
void RunReaction() {
    game.frameCounter += 1;
    if (game.frameCounter <= game.settings.frameDelay) return;
    game.frameCounter = 0;

    Sprite& panel = ReactionPanel(game.panelIndex);
    if (panel.srcY < LastReactionFrame) {
        panel.srcY += ReactionFrameHeight;
        return;
    }
    panel.srcY = 0;
    game.loopCounter += 1;
    if (game.loopCounter < LoopsPerPanel) return;
    game.loopCounter = 0;
    if (game.panelIndex < PanelCount - 1) {
        game.panelIndex += 1;
        ReactionPanel(game.panelIndex).fade = 1;
    } else {
        game.panelIndex = 0;
        game.step = StepResult;
    }
}

// frameCounter holds the tick, loopCounter the frames of the current tick.
void RunResult() {
    if (game.frameCounter <= ResultTick) {
        game.loopCounter += 1;
        if (game.loopCounter >= game.settings.speed) {
            game.frameCounter += 1;
            game.loopCounter = 0;
        }
    }

    switch (game.frameCounter) {
    case FlagTick:
        game.turnHistory[game.turnCount][ResultFlagColumn] = TurnResult;
        FrontSprite(resultCaption).srcY = CaptionResultFrame;
        break;
    case BannerTick: {
        Sprite& bannerSprite = FrontSprite(banner);
        bannerSprite.fade = 1;
        bannerSprite.y = BannerStartY;
        bannerSprite.srcY = BannerResultFrame;
        break;
    }
    case ResultTick:
        FrontSprite(resultCaption).fade = 1;
        PlayEffect(R"(.\SE\R01.wav)");
        ApplyMessageStep();  // the result's message line
        break;
    default: break;
    }
}

void RunWrapUp() {
    FrontSprite(clickIcon).fade = 0;
    for (int zone = 1; zone <= game.zoneCount; ++zone) {
        Sprite& sprite = ZoneSprite(zone);
        sprite.srcX = 0;
        sprite.fade = ZoneDimFade;
    }
    FrontSprite(progressMarker).x += MarkerStepX;
    game.turnCount += 1;
    FrontSprite(banner).fade = 0;
    FrontSprite(resultCaption).fade = 0;
    for (int panel = 0; panel < PanelCount; ++panel) ReactionPanel(panel).fade = 0;
    game.frameCounter = 0;
    game.pickCount = 0;
    ApplyMessageStep();  // the next two lines
}

void ShowResultsTable() {
    ShowClickIcon(IconTableFrame, IconTableX, IconTableY);

    const int rows = game.turnCount;
    Sprite& panel = FrontSprite(resultsPanel);
    panel.height = TableRowPitch * rows + 1;
    panel.y = TablePanelBottom - panel.height;
    panel.fade = TablePanelFade;

    // Each row names the turn's zones in pick order, then its result mark.
    for (int row = 0; row < rows; ++row) {
        const int32_t* turn = game.turnHistory[row];
        const int rowY = panel.y + TableRowPitch * row + 1;
        for (int column = 0; column < 3; ++column) {
            Sprite& cell = ResultCell(row, column);
            cell.y = rowY;
            cell.srcY = TableStripRowHeight * (turn[column] - 1);
        }
        Sprite& mark = ResultMark(row);
        mark.y = rowY;
        mark.srcY = TableStripRowHeight * turn[ResultFlagColumn];
    }
    SetTableRowsFade(rows, 1);

    PlayEffect(R"(.\SE\04.wav)");
    ApplyMessageStep();  // hides the message window while the table shows
}

void CloseResultsTable() {
    // The icon keeps its fade, and so its blink.
    Sprite& icon = FrontSprite(clickIcon);
    icon.srcX = IconAfterTableFrame;
    icon.x = IconAfterTableX;
    icon.y = IconAfterTableY;

    FrontSprite(resultsPanel).fade = 0;
    SetTableRowsFade(game.turnCount, 0);
    game.step = AfterTableStep;
}
