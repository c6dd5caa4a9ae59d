// The play scene: the turn reset, the play music, and every record a turn
// uses, laid out the way the turn script finds them in its first step.
#include "play.h"

namespace {

// The play pictures in load order, each loaded just before the records that
// show it. Back records 7 to 10 and front records 7 and 8 are laid out but
// never shown; the reaction panels get their pictures from the choice. The
// results table's y values are set when the table is shown.
const SpriteLayout playLayout[] = {
    // load         path                  array       record                     x    y width height fade srcX srcY
    {MaskedPicture, R"(.\GDF\G-01.gd)",   FrontArray, progressBar,               10,   5, 420,  19,  1,   0,  0},
    {MaskedPicture, R"(.\GDF\G-02.gd)",   FrontArray, progressMarker,            12,   7,  16,  15,  0,   0,  0},
    {MaskedPicture, R"(.\GDF\G-03.gd)",   FrontArray, cornerOrnament,           617,   5,  19,  37, 30,   0,  0},
    {MaskedPicture, R"(.\GDF\G-05.gd)",   FrontArray, banner,                   234, 222, 172,  36,  0,   0,  0},
    {MaskedPicture, R"(.\GDF\G-07.gd)",   FrontArray, resultCaption,            270, 270, 103,  30,  0,   0,  0},
    {MaskedPicture, R"(.\GDF\G-06.gd)",   FrontArray, leftChoiceButton,         154, 173, 131, 133,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, rightChoiceButton,        355, 173, 131, 133,  0, 131,  0},
    {MaskedPicture, R"(.\GDF\G-08.gd)",   FrontArray, 7,                         77, 265, 165,  45,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 8,                        397, 265, 165,  45,  0,   0, 45},
    {MaskedPicture, R"(.\GDF\G-10.gd)",   FrontArray, zoneLabel,                  0, 100, 107,  20,  0,   0,  0},
    {MaskedPicture, R"(.\GDF\G-13.gd)",   FrontArray, resultsPanel,               6,   0, 330, 129,  0,   0,  0},
    // row r, columns 0..2: front records 11 + 3r .. 13 + 3r
    {MaskedPicture, R"(.\GDF\G-14.gd)",   FrontArray, 11,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 12,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 13,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 14,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 15,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 16,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 17,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 18,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 19,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 20,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 21,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 22,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 23,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 24,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 25,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 26,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 27,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 28,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 29,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 30,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 31,                       185,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 32,                         7,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 33,                        96,   0,  86,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 34,                       185,   0,  86,  15,  0,   0,  0},
    // row r: front record 35 + r
    {MaskedPicture, R"(.\GDF\G-17.gd)",   FrontArray, 35,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 36,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 37,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 38,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 39,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 40,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 41,                       276,   0,  59,  15,  0,   0,  0},
    {SameHandle,    nullptr,              FrontArray, 42,                       276,   0,  59,  15,  0,   0,  0},
    {PlainPicture,  R"(.\GDF\A-00B.gd)",  BackArray,  darkOverlay,                0,   0, 640, 480,  0,   0,  0},
    // zones 1 to 6 at their places, then four that stay hidden
    {MaskedPicture, R"(.\GDF\G-04.gd)",   BackArray,  1,                         60, 130,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  2,                        135, 140,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  3,                        450, 350,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  4,                        485, 430,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  5,                        387, 243,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  6,                        460,  85,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  7,                          0,   0,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  8,                          0,   0,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  9,                          0,   0,  45,  45,  0,   0,  0},
    {SameHandle,    nullptr,              BackArray,  10,                         0,   0,  45,  45,  0,   0,  0},
    {NoPicture,     nullptr,              BackArray,  firstReactionPanel,       200,  50, 240, 180,  0,   0,  0},
    {NoPicture,     nullptr,              BackArray,  firstReactionPanel + 1,    40, 280, 240, 180,  0,   0,  0},
    {NoPicture,     nullptr,              BackArray,  firstReactionPanel + 2,   360, 280, 240, 180,  0,   0,  0},
    // the cover shows the dark overlay's picture, shared after the table
    {NoPicture,     nullptr,              FrontArray, coverSprite,                0,   0, 640, 480,  1,   0,  0},
};

// The message pictures, which only a scene loaded for the play screen needs.
const SpriteLayout messageLayout[] = {
    {MaskedPicture, R"(.\GDF\E-01.gd)",   FrontArray, clickIcon,                  0,   0,  25,  25,  0,   0,  0},
    {MaskedPicture, R"(.\GDF\E-03.gd)",   FrontArray, messageWindow,             90, 410, 460,  60,  0,   0,  0},
    {MaskedPicture, R"(.\GDF\E-02.gd)",   FrontArray, messageText,              100, 430, 440,  20,  0,   0,  0},
};

// The previous music is released before its file is loaded again; 0 means
// no play scene has loaded any yet.
void ReplaceMusic() {
    if (game.musicHandle != 0) DeleteSoundHandle(game.musicHandle, 0);
    game.musicHandle = LoadSoundFile(R"(.\SE\00.wav)");
}

}  // namespace

void ResetTurn() {
    game.frameCounter = 0;
    game.loopCounter = 0;
    game.panelIndex = 0;
    game.pickCount = 0;
    game.turnCount = 0;

    FrontSprite(progressMarker).x = 12;
    FrontSprite(progressMarker).fade = 0;
    FrontSprite(cornerOrnament).srcX = 0;
    Sprite& startBanner = FrontSprite(banner);
    startBanner.y = 222;
    startBanner.fade = 0;
    startBanner.srcY = 0;
    BackSprite(darkOverlay).fade = 0;
    FrontSprite(coverSprite).fade = 1;

    game.zoneCount = PlayZoneCount;
    for (int zone = 1; zone <= game.zoneCount; ++zone) ZoneSprite(zone).srcX = 0;
}

void LayOutPlay() {
    ResetTurn();
    ReplaceMusic();
    if (!LoadBackdrop(R"(.\GDF\S-01.gd)", true)) return;
    if (!LayOutSprites(playLayout)) return;
    FrontSprite(coverSprite).picture = BackSprite(darkOverlay).picture;

    // A scene loaded for another screen leaves the message records as they were.
    if (game.screen != ScreenPlay) return;
    LayOutSprites(messageLayout);
}
