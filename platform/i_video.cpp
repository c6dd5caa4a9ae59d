// Pictures and the frame. An SDL renderer draws into a 640 x 480 target
// texture, the back buffer, which PresentScreen scales into the window with
// black bars where the window is wider or taller than 4:3.
#include "i_local.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Pictures are at most a few thousand pixels a side: a header that claims more
// is damaged, and SDL would allocate for it before finding out.
constexpr int64_t MaxPictureSide = 4096;
constexpr size_t MaxPictureFileBytes = 80u << 20;

struct Picture {
    SDL_Texture* plain;  // every pixel, for draws without the transparent flag
    SDL_Texture* keyed;  // black left out; the plain one when the picture has no black
    int width;
    int height;
};

SDL_Renderer* renderer = nullptr;
SDL_Texture* backBuffer = nullptr;
std::unordered_map<int, Picture> pictures;

// The front target shares the back buffer, and what is drawn to it is shown
// at once.
int drawTarget = DrawTargetFront;
int blendMode = BlendNone;
int blendParameter = 0;

// The pacer: frame n is due at pacerStart + n / 60 s.
Uint64 pacerStart = 0;
Uint64 framesPaced = 0;

// SDL reads any BMP that begins "BM", but allocates for whatever size the
// header claims and reads JPEG or PNG contents as raw pixels; so the header
// is checked here first.
bool HasSaneBmpHeader(const std::vector<uint8_t>& file) {
    constexpr size_t FileHeaderBytes = 14;
    constexpr size_t CoreHeaderBytes = 12;
    if (file.size() < FileHeaderBytes + CoreHeaderBytes || file[0] != 'B' || file[1] != 'M') return false;
    const uint8_t* info = file.data() + FileHeaderBytes;
    uint32_t infoBytes = ReadU32(info);
    int64_t width, height;
    unsigned bitsPerPixel;
    uint32_t compression = 0;
    if (infoBytes == CoreHeaderBytes) {
        width = ReadU16(info + 4);
        height = ReadU16(info + 6);
        bitsPerPixel = ReadU16(info + 10);
    } else if (infoBytes >= 40 && infoBytes <= 124 && FileHeaderBytes + infoBytes <= file.size()) {
        width = static_cast<int32_t>(ReadU32(info + 4));
        height = static_cast<int32_t>(ReadU32(info + 8));
        bitsPerPixel = ReadU16(info + 14);
        compression = ReadU32(info + 16);
    } else {
        return false;
    }
    height = std::abs(height);  // negative: stored top-down
    if (width < 1 || width > MaxPictureSide || height < 1 || height > MaxPictureSide) return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32) {
        return false;
    }
    constexpr uint32_t Rle8 = 1, Rle4 = 2, BitFields = 3;
    bool runLength = compression == Rle8 || compression == Rle4;
    if ((compression == Rle8 && bitsPerPixel != 8) || (compression == Rle4 && bitsPerPixel != 4) ||
        (compression == BitFields && bitsPerPixel != 16 && bitsPerPixel != 32) || compression > BitFields) {
        return false;
    }
    uint64_t pixelOffset = ReadU32(file.data() + 10);
    uint64_t rowBytes = (static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    // SDL checks run-length data against the file as it decodes it.
    uint64_t pixelBytes = runLength ? 2 : rowBytes * static_cast<uint64_t>(height);
    return pixelOffset >= FileHeaderBytes + infoBytes && pixelOffset + pixelBytes <= file.size();
}

bool HasBlack(const SDL_Surface* pixels) {
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                            static_cast<size_t>(y) * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            if ((row[x] & 0xFFFFFF) == 0) return true;
        }
    }
    return false;
}

// Takes an RGB888 surface; the colour key is set on it in passing.
int AddPicture(SDL_Surface* pixels) {
    SDL_Texture* plain = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_Texture* keyed = plain;
    if (plain && HasBlack(pixels)) {
        SDL_SetColorKey(pixels, SDL_TRUE, SDL_MapRGB(pixels->format, 0, 0, 0));
        keyed = SDL_CreateTextureFromSurface(renderer, pixels);
    }
    int handle = plain && keyed ? NewHandle() : -1;
    if (handle < 0) {
        if (keyed && keyed != plain) SDL_DestroyTexture(keyed);
        if (plain) SDL_DestroyTexture(plain);
        return -1;
    }
    pictures[handle] = Picture{plain, keyed, pixels->w, pixels->h};
    return handle;
}

void DestroyPicture(const Picture& picture) {
    if (picture.keyed != picture.plain) SDL_DestroyTexture(picture.keyed);
    SDL_DestroyTexture(picture.plain);
}

const Picture* FindPicture(int handle) {
    auto found = handle > 0 ? pictures.find(handle) : pictures.end();
    return found == pictures.end() ? nullptr : &found->second;
}

// The texture to draw with, set up for the blend in force; null when the draw
// would leave no trace.
SDL_Texture* PrepareTexture(const Picture& picture, int transparent) {
    SDL_Texture* texture = transparent ? picture.keyed : picture.plain;
    int alpha = blendMode == BlendAlpha ? blendParameter : 255;
    if (alpha == 0) return nullptr;
    bool opaque = alpha == 255 && texture == picture.plain;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
    return texture;
}

// One axis of a part draw: the source span [start, start + length) of a
// picture `limit` pixels long, drawn from screen position `at` (reversed when
// mirrored), cut to the picture and to a screen `screenLength` long. False
// when nothing is left.
bool ClipSpan(int64_t at, int64_t start, int64_t length, int64_t limit, int64_t screenLength, bool mirrored,
              int& clippedStart, int& clippedAt, int& clippedLength) {
    int64_t first = std::max<int64_t>(start, 0);
    int64_t end = std::min(start + length, limit);
    // Source pixel s lands on at + (s - start), mirrored on at + (start + length - 1 - s).
    int64_t screenFirst = mirrored ? at + start + length - screenLength : start - at;
    first = std::max(first, screenFirst);
    end = std::min(end, screenFirst + screenLength);
    if (first >= end) return false;
    clippedStart = static_cast<int>(first);
    clippedLength = static_cast<int>(end - first);
    clippedAt = static_cast<int>(mirrored ? at + start + length - end : at + first - start);
    return true;
}

// A draw to the front target shows at once.
int FinishDraw(int sdlResult) {
    if (sdlResult != 0) return -1;
    if (drawTarget == DrawTargetFront) ShowBackBuffer();
    return 0;
}

void WaitForFrameSlot() {
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    Uint64 due = pacerStart + framesPaced * frequency / 60;
    // A first frame, or one far behind (a pause, a long wait): start counting afresh.
    if (framesPaced == 0 || now > due + frequency / 10) {
        pacerStart = now;
        framesPaced = 1;
        return;
    }
    if (now < due) {
        Uint64 sleepMs = (due - now) * 1000 / frequency;
        if (sleepMs > 1) SDL_Delay(static_cast<Uint32>(sleepMs - 1));
        while (SDL_GetPerformanceCounter() < due) {
        }
    }
    ++framesPaced;
}

}  // namespace

bool StartVideo(SDL_Window* window, bool withVsync) {
    // SDL batches only when no render driver is named; naming one with
    // SDL_RENDER_DRIVER should not cost the batching.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Where only the software renderer works, it shows its frames straight
    // through the window system: SDL would pass them through OpenGL, which
    // costs more than it saves when the CPU draws that too (1.3 ms a frame
    // under Xvfb).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (withVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer) {
        SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
        backBuffer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, ScreenWidth,
                                       ScreenHeight);
    }
    if (!backBuffer) {
        StopVideo();
        return false;
    }
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    ResetDrawState();
    framesPaced = 0;
    return true;
}

void StopVideo() {
    DeleteAllGraphHandles(0);
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    if (renderer) SDL_DestroyRenderer(renderer);
    backBuffer = nullptr;
    renderer = nullptr;
}

void ResetDrawState() {
    drawTarget = DrawTargetFront;
    blendMode = BlendNone;
    blendParameter = 0;
    SDL_SetRenderTarget(renderer, backBuffer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

SDL_Renderer* KitRenderer() {
    return renderer;
}

void WindowToScreen(int windowX, int windowY, int* x, int* y) {
    // SDL maps through the window's letterbox only while the window, not the
    // back buffer, is the render target.
    SDL_SetRenderTarget(renderer, nullptr);
    float screenX, screenY;
    SDL_RenderWindowToLogical(renderer, windowX, windowY, &screenX, &screenY);
    SDL_SetRenderTarget(renderer, backBuffer);
    *x = static_cast<int>(std::floor(screenX));
    *y = static_cast<int>(std::floor(screenY));
}

void ShowBackBuffer() {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);  // the bars
    SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, backBuffer);
}

bool ReadBackBuffer(uint32_t* pixels) {
    return renderer && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels,
                                            ScreenWidth * static_cast<int>(sizeof(uint32_t))) == 0;
}

int SetDrawTarget(int target) {
    if (!renderer || (target != DrawTargetBack && target != DrawTargetFront)) return -1;
    drawTarget = target;
    return 0;
}

int ClearDrawTarget() {
    if (!renderer) return -1;
    WaitWhileInactive();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    return FinishDraw(SDL_RenderClear(renderer));
}

int PresentScreen() {
    if (!renderer) return -1;
    WaitWhileInactive();
    WaitForFrameSlot();
    ShowBackBuffer();
    return 0;
}

int LoadGraphFile(const char* path) {
    if (!renderer || !path) return -1;
    std::vector<uint8_t> file;
    if (!ReadWholeFile(NativePath(path), MaxPictureFileBytes, file) || !HasSaneBmpHeader(file)) return -1;
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!loaded) return -1;
    // Keyed after the conversion: keying a palette picture keys only its first
    // black entry, and a 32-bit one may come with an alpha channel.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) return -1;
    int handle = AddPicture(pixels);
    SDL_FreeSurface(pixels);
    return handle;
}

int DeleteGraphHandle(int handle, int) {
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    DestroyPicture(*picture);
    pictures.erase(handle);
    return 0;
}

int DeleteAllGraphHandles(int) {
    for (const auto& entry : pictures) DestroyPicture(entry.second);
    pictures.clear();
    return 0;
}

int DrawPartGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int mirror) {
    WaitWhileInactive();
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    SDL_Rect source, screen;
    if (!ClipSpan(x, srcX, width, picture->width, ScreenWidth, mirror != 0, source.x, screen.x, source.w) ||
        !ClipSpan(y, srcY, height, picture->height, ScreenHeight, false, source.y, screen.y, source.h)) {
        return 0;
    }
    screen.w = source.w;
    screen.h = source.h;
    SDL_Texture* texture = PrepareTexture(*picture, transparent);
    if (!texture) return 0;
    if (!mirror) return FinishDraw(SDL_RenderCopy(renderer, texture, &source, &screen));
    return FinishDraw(SDL_RenderCopyEx(renderer, texture, &source, &screen, 0, nullptr, SDL_FLIP_HORIZONTAL));
}

int DrawStretchedGraph(int x1, int y1, int x2, int y2, int handle, int transparent) {
    WaitWhileInactive();
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    int64_t width = int64_t{x2} - x1, height = int64_t{y2} - y1;
    // SDL's software renderer stretches a picture that crosses the screen's
    // edge into a whole copy of the stretched size first.
    if (width > MaxPictureSide || height > MaxPictureSide) return -1;
    if (width <= 0 || height <= 0 || x2 <= 0 || y2 <= 0 || x1 >= ScreenWidth || y1 >= ScreenHeight) return 0;
    SDL_Texture* texture = PrepareTexture(*picture, transparent);
    if (!texture) return 0;
    SDL_Rect screen{x1, y1, static_cast<int>(width), static_cast<int>(height)};
    return FinishDraw(SDL_RenderCopy(renderer, texture, nullptr, &screen));
}

int DrawRotatedGraph(int centreX, int centreY, double scale, double angle, int handle, int transparent,
                     int mirror) {
    WaitWhileInactive();
    const Picture* picture = FindPicture(handle);
    if (!picture || !std::isfinite(scale) || !std::isfinite(angle)) return -1;
    double width = picture->width * scale, height = picture->height * scale;
    // SDL's software renderer builds the whole turned picture in memory too.
    if (width > MaxPictureSide || height > MaxPictureSide) return -1;
    if (!(scale > 0)) return 0;
    SDL_Texture* texture = PrepareTexture(*picture, transparent);
    if (!texture) return 0;
    SDL_FRect screen{static_cast<float>(centreX - width / 2), static_cast<float>(centreY - height / 2),
                     static_cast<float>(width), static_cast<float>(height)};
    double degrees = angle * 180 / M_PI;  // positive turns clockwise on the screen in SDL too
    return FinishDraw(SDL_RenderCopyExF(renderer, texture, nullptr, &screen, degrees, nullptr,
                                        mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE));
}

int SetDrawBlend(int mode, int parameter) {
    if (mode != BlendNone && mode != BlendAlpha) return -1;
    blendMode = mode;
    blendParameter = std::clamp(parameter, 0, 255);
    return 0;
}
