// The play screen's records and the steps of a turn, shared by the play files:
// play_scene.cpp (layout and turn reset), play_turn.cpp (the step machine and
// its message script), play_picking.cpp (zones and the choice) and
// play_results.cpp (reactions, result and results table).
#pragma once

#include "game.h"

// Back records.
constexpr int darkOverlay = 0;
constexpr int firstZoneRecord = 1;  // zone n (1..6) is back record n
constexpr int firstReactionPanel = 11;  // panel k (0..2) is back record 11 + k

// Front records.
constexpr int progressBar = 0;
constexpr int progressMarker = 1;
constexpr int cornerOrnament = 2;
constexpr int banner = 3;
constexpr int resultCaption = 4;
constexpr int leftChoiceButton = 5;
constexpr int rightChoiceButton = 6;
constexpr int zoneLabel = 9;
constexpr int resultsPanel = 10;
constexpr int firstResultCell = 11;  // row r, column m is front record 11 + 3r + m
constexpr int firstResultMark = 35;  // row r is front record 35 + r
constexpr int clickIcon = 43;
constexpr int messageWindow = 44;
constexpr int messageText = 45;
constexpr int coverSprite = 46;

constexpr int PlayZoneCount = 6;
// The fade of a zone shown dim; the zone under the cursor is lit, at fade 1.
constexpr int ZoneDimFade = 150;

inline Sprite& ZoneSprite(int zone) { return BackSprite(firstZoneRecord + zone - 1); }
inline Sprite& ReactionPanel(int panel) { return BackSprite(firstReactionPanel + panel); }
inline Sprite& ResultCell(int row, int column) { return FrontSprite(firstResultCell + 3 * row + column); }
inline Sprite& ResultMark(int row) { return FrontSprite(firstResultMark + row); }

// Play steps with a name of their own.
enum PlayStep : int32_t {
    StepCoverFadeIn = 0,
    StepStartPause = 1,
    StepBannerRise = 2,
    StepPicking = 18,
    StepChoice = 24,
    StepReaction = 29,
    StepResult = 30,
    StepResultsTable = 42,
    StepFadeOut = 52,
};

// Applies the message script's row for the current step (the text line, the
// window on or off), sets waitingForClick where the row waits, and moves on
// to the next step.
void ApplyMessageStep();
// Shows the click icon, opaque, with one of its three frames (srcX 0, 25, 50).
void ShowClickIcon(int32_t frame, int32_t x, int32_t y);

// Zone picking and the choice (play_picking.cpp).
void UpdateZoneHover(int x, int y);          // every frame of step 18, before the switch
void RunPickingStep();                       // step 18
void RunPickPause();                         // step 19
void RunChoiceStep(int x, int y);            // step 24: the button hover
void HandleZoneClick(int x, int y, PathBuffer& path);  // a left click in step 18
void HandleChoiceClick(PathBuffer& path);    // a left click in step 24

// Reaction, result and results table (play_results.cpp).
void RunReactionPause();    // step 28
void RunReaction();         // step 29
void RunResult();           // step 30
void RunWrapUp();           // step 40
void ShowResultsTable();    // step 42
void CloseResultsTable();   // step 44
