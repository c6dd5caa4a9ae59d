// Tavolen: the game's shared records, constants and functions.
//
// All game state lives in one plain global record, `game`, zero at process
// start. Screens change record fields and counters; only DrawSprites draws.
#pragma once

#include <cstdint>

#include "kit.h"

// The screen selector and its values.
enum Screen : int32_t {
    ScreenLogo = 0,
    ScreenTitle = 1,
    ScreenPlay = 50,
    ScreenGallery = 80,
    ScreenOptions = 99,
};

// The argument of LoadScene.
enum SceneId : int32_t {
    SceneTitle = 0,
    ScenePlay = 30,
    SceneGallery = 80,
    SceneOptions = 99,
};

// Every visible element but the backdrop is drawn from one of these.
// Note the field order: height comes before width.
struct Sprite {
    int32_t picture;  // GraphHandle
    int32_t x;
    int32_t y;
    int32_t height;
    int32_t width;
    int32_t fade;     // <= 0 hidden, 1 opaque (and the hover flag), n >= 2 blended at 255 - n
    int32_t growWidth;
    int32_t growHeight;
    int32_t srcX;
    int32_t srcY;
    int32_t angle;    // whole degrees; honoured for back records drawn opaque
};

// The full-screen background, drawn opaque before every record when shown is 1.
struct Backdrop {
    int32_t picture;
    int32_t height;
    int32_t width;
    int32_t shown;
};

struct GameSettings {
    int32_t speed;        // 1..5, 1 fastest
    int32_t frameDelay;   // derived from speed by ApplySpeed
    int32_t optionSwitch;
    int32_t windowed;
};

constexpr int BackSpriteCount = 30;
constexpr int FrontSpriteCount = 47;
constexpr int GalleryPictureCount = 105;
constexpr int SpecialPictureCount = 6;
constexpr int TurnHistoryRows = 8;
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Numbered asset names are formatted into a buffer of this size.
constexpr int PathBufferSize = 24;
using PathBuffer = char[PathBufferSize];

struct GameState {
    // Shell.
    int32_t screen;
    int32_t step;
    int32_t quitRequested;
    int32_t buttonLatch;
    GameSettings settings;
    int32_t unlocked[GalleryPictureCount];
    int32_t specialUnlocked[SpecialPictureCount];
    int32_t allUnlocked;

    // Sprite records.
    Backdrop backdrop;
    Sprite backSprites[BackSpriteCount];
    Sprite frontSprites[FrontSpriteCount];

    // Counters that every scene load zeroes.
    int32_t frameCounter;
    int32_t loopCounter;
    int32_t panelIndex;

    // Play turn.
    int32_t musicHandle;
    int32_t zoneCount;
    int32_t turnCount;
    int32_t pickCount;
    int32_t picks[3];
    int32_t turnHistory[TurnHistoryRows][4];
    int32_t waitingForClick;

    // Gallery.
    int32_t galleryPage;
};

extern GameState game;

// Back to the zero state of process start (for tests that run the game
// several times in one process).
void ResetGameState();

// Shell.
void RunFrame();
void UpdateScreen();
void HandleLeftClick();
void HandleRightClick();
void ApplyDefaults();
void ApplySpeed();

// Sprites.
void DrawSprites();
bool IsInside(const Sprite& sprite, int x, int y);  // strictly inside its rectangle

// Scenes and assets.
void LoadScene(int scene);
int LoadMaskedPicture(const char* path);
// Stores a load's result in its record at once; a failed load asks the game
// to quit, and the caller then abandons the rest of its operation.
bool StorePicture(int32_t& picture, int handle);
// Loads a full-screen backdrop and shows it.
bool LoadBackdrop(const char* path, bool masked);
void FormatAssetPath(PathBuffer& buffer, const char* format, int number);
void PlayEffect(const char* path);

// One row of a scene's layout table: the picture a record shows and the
// fields the layout writes. A row marked SameHandle shows the picture that the
// row before it loaded; NoPicture leaves the record's picture as it is.
enum PictureLoad { NoPicture, PlainPicture, MaskedPicture, SameHandle };
enum SpriteArray { BackArray, FrontArray };
struct SpriteLayout {
    PictureLoad load;
    const char* path;
    SpriteArray array;
    int record;
    int x, y, width, height, fade, srcX, srcY;
};
Sprite& SpriteAt(SpriteArray array, int record);
inline Sprite& BackSprite(int record) { return game.backSprites[record]; }
inline Sprite& FrontSprite(int record) { return game.frontSprites[record]; }
// Lays out the rows in order, loading each picture just before its records;
// returns false when a load failed (the rows after it are left alone).
bool LayOutSprites(const SpriteLayout* rows, int count);
template <int N>
bool LayOutSprites(const SpriteLayout (&rows)[N]) {
    return LayOutSprites(rows, N);
}

// Logo screen.
void UpdateLogo();

// Title screen.
void LayOutTitle();
void UpdateTitle();
void TitleLeftClick();
void TitleRightClick();

// Play screen.
void ResetTurn();
void LayOutPlay();
void UpdatePlay();
void PlayLeftClick(int x, int y, PathBuffer& path);

// Gallery screen.
void LayOutGallery();
void LoadGalleryPage(int page);
void UpdateGallery();
void GalleryLeftClick(int x, int y, PathBuffer& path);
void GalleryRightClick();

// Options screen.
void LayOutOptions();
void UpdateOptions();
void OptionsLeftClick(int x, int y);
void OptionsRightClick();
