// The scene loader, the picture load rule, the masked picture files and the
// sound conventions.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "game.h"

namespace {

const char BitmapSignature[2] = {'B', 'M'};
const char MaskedSignature[2] = {' ', ' '};

// Opens an existing picture file for update; never creates one, and opens
// nothing but a regular file (a pipe in its place would block the game).
std::FILE* OpenForUpdate(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    return std::fopen(file.c_str(), "r+b");
}

// Gives the kit the file's "BM". Only a file that begins with two blanks, or
// with the "BM" of a load that was cut short, is one of our masked pictures:
// anything else is left as it is.
bool Unmask(const std::string& file) {
    std::FILE* stream = OpenForUpdate(file);
    if (!stream) return false;
    char start[2] = {};
    const bool masked = std::fread(start, 1, sizeof start, stream) == sizeof start &&
                        (std::memcmp(start, MaskedSignature, 2) == 0 || std::memcmp(start, BitmapSignature, 2) == 0);
    if (masked) {
        std::rewind(stream);
        std::fwrite(BitmapSignature, 1, sizeof BitmapSignature, stream);
    }
    std::fclose(stream);
    return masked;
}

void Mask(const std::string& file) {
    std::FILE* stream = OpenForUpdate(file);
    if (!stream) return;
    std::fwrite(MaskedSignature, 1, sizeof MaskedSignature, stream);
    std::fclose(stream);
}

}  // namespace

void LoadScene(int scene) {
    StopSoundHandle(game.musicHandle);
    DeleteAllGraphHandles(0);
    game.step = 0;
    game.frameCounter = 0;
    game.loopCounter = 0;
    game.panelIndex = 0;
    for (Sprite& sprite : game.backSprites) sprite.x = sprite.y = sprite.srcX = sprite.srcY = 0;
    for (Sprite& sprite : game.frontSprites) sprite.x = sprite.y = sprite.srcX = sprite.srcY = 0;

    switch (scene) {
    case SceneTitle: LayOutTitle(); break;
    case ScenePlay: LayOutPlay(); break;
    case SceneGallery: LayOutGallery(); break;
    case SceneOptions: LayOutOptions(); break;
    default: break;
    }
}

// The file holds "BM" only while the kit reads it; the blanks go back whether
// the load succeeded or not.
int LoadMaskedPicture(const char* path) {
    const std::string file = NativePath(path);
    if (!Unmask(file)) return -1;
    const int handle = LoadGraphFile(path);
    Mask(file);
    return handle;
}

bool StorePicture(int32_t& picture, int handle) {
    picture = handle;
    if (handle == -1) {
        game.quitRequested = 1;
        return false;
    }
    return true;
}

bool LoadBackdrop(const char* path, bool masked) {
    Backdrop& backdrop = game.backdrop;
    if (!StorePicture(backdrop.picture, masked ? LoadMaskedPicture(path) : LoadGraphFile(path))) return false;
    backdrop.width = ScreenWidth;
    backdrop.height = ScreenHeight;
    backdrop.shown = 1;
    return true;
}

void FormatAssetPath(PathBuffer& buffer, const char* format, int number) {
    std::snprintf(buffer, sizeof buffer, format, number);
}

void PlayEffect(const char* path) {
    PlaySoundFromFile(path, PlayBackground);
}

Sprite& SpriteAt(SpriteArray array, int record) {
    return array == BackArray ? game.backSprites[record] : game.frontSprites[record];
}

bool LayOutSprites(const SpriteLayout* rows, int count) {
    int handle = 0;
    for (int i = 0; i < count; ++i) {
        const SpriteLayout& row = rows[i];
        Sprite& sprite = SpriteAt(row.array, row.record);
        if (row.load == PlainPicture || row.load == MaskedPicture) {
            handle = row.load == MaskedPicture ? LoadMaskedPicture(row.path) : LoadGraphFile(row.path);
            if (!StorePicture(sprite.picture, handle)) return false;
        } else if (row.load == SameHandle) {
            sprite.picture = handle;
        }
        sprite.x = row.x;
        sprite.y = row.y;
        sprite.width = row.width;
        sprite.height = row.height;
        sprite.fade = row.fade;
        sprite.srcX = row.srcX;
        sprite.srcY = row.srcY;
    }
    return true;
}
