// Pictures and the frame. Draw calls are kept as a list and handed to an SDL
// renderer when the frame is shown; the renderer draws them into a 640 x 480
// target texture, the back buffer, which is then scaled into the window with
// black bars where the window is wider or taller than 4:3. SDL's software
// renderer draws a window of just that size straight into the window's own
// pixels instead. A frame that draws exactly what the window already shows is
// not drawn again.
#include "i_local.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unordered_map>

namespace {

// Pictures are at most a few thousand pixels a side: a header that claims more
// is damaged, and SDL would allocate for it before finding out.
constexpr int64_t MaxPictureSide = 4096;
constexpr size_t MaxPictureFileBytes = 80u << 20;

struct Picture {
    SDL_Texture* texture;  // black left out where the picture has any
    int width;
    int height;
    // Only for a picture with black: its pixels, and the texture that draws
    // its black too, made the first time a blended draw needs it.
    SDL_Surface* pixels;
    SDL_Texture* plain;
};

// One draw, as SDL will be asked for it.
struct DrawCommand {
    int handle;
    SDL_Texture* texture;
    SDL_BlendMode blend;
    Uint8 alpha;
    bool wholePicture;
    SDL_Rect source;  // when not the whole picture
    SDL_FRect screen;
    double degrees;
    SDL_RendererFlip flip;
    const SDL_Surface* keyedPixels;  // a keyed picture drawn transparent: what to draw by hand

    bool operator==(const DrawCommand& other) const {
        return handle == other.handle && texture == other.texture && blend == other.blend &&
               alpha == other.alpha && wholePicture == other.wholePicture &&
               (wholePicture || SDL_RectEquals(&source, &other.source)) && screen.x == other.screen.x &&
               screen.y == other.screen.y && screen.w == other.screen.w && screen.h == other.screen.h &&
               degrees == other.degrees && flip == other.flip;
    }
};

// A frame as the game draws it: a clear, or not, then draws; of those the
// first `submitted` are with SDL already.
struct Frame {
    bool cleared = false;
    bool clearPending = false;
    std::vector<DrawCommand> draws;
    size_t submitted = 0;

    bool Started() const { return submitted > 0 || (cleared && !clearPending); }
    void Begin(bool clear) {
        cleared = clearPending = clear;
        draws.clear();
        submitted = 0;
    }
};

SDL_Renderer* renderer = nullptr;
bool softwareRenderer = false;
SDL_Texture* backBuffer = nullptr;
std::unordered_map<int, Picture> pictures;

Frame building;
Frame shown;  // on the window, when shownKnown
bool shownKnown = false;

// The front target shares the back buffer, and what is drawn to it is shown
// at once.
int drawTarget = DrawTargetFront;
int blendMode = BlendNone;
int blendParameter = 0;

// The pacer: frame n is due at pacerStart + n / 60 s, on the monotonic clock.
constexpr int64_t NanosecondsPerSecond = 1'000'000'000;
int64_t pacerStart = 0;
int64_t framesPaced = 0;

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

// In an ARGB8888 surface, black becomes fully transparent and every other
// colour fully opaque; true when there was any black.
bool KeyBlack(SDL_Surface* pixels) {
    bool anyBlack = false;
    for (int y = 0; y < pixels->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) +
                                                static_cast<size_t>(y) * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            bool black = (row[x] & 0xFFFFFF) == 0;
            row[x] = black ? 0 : row[x] | 0xFF000000;
            anyBlack |= black;
        }
    }
    return anyBlack;
}

// Both texture formats share the surface's memory layout; an RGB888 texture
// ignores the alpha byte, so it draws black as black.
SDL_Texture* Upload(SDL_Surface* pixels, Uint32 format) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return texture;
}

// Takes an ARGB8888 surface, and keeps it only when it has black.
int AddPicture(SDL_Surface* pixels) {
    Picture picture{nullptr, pixels->w, pixels->h, pixels, nullptr};
    bool hasBlack = KeyBlack(pixels);
    picture.texture = Upload(pixels, hasBlack ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    int handle = picture.texture ? NewHandle() : -1;
    if (!hasBlack || handle < 0) {
        SDL_FreeSurface(pixels);
        picture.pixels = nullptr;
    }
    if (handle < 0) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        return -1;
    }
    pictures[handle] = picture;
    return handle;
}

void DestroyPicture(const Picture& picture) {
    SDL_DestroyTexture(picture.texture);
    if (picture.plain) SDL_DestroyTexture(picture.plain);
    SDL_FreeSurface(picture.pixels);
}

Picture* FindPicture(int handle) {
    auto found = handle > 0 ? pictures.find(handle) : pictures.end();
    return found == pictures.end() ? nullptr : &found->second;
}

// The texture and blend of a draw under the blend in force; false when the
// draw would leave no trace.
bool ChooseTexture(int handle, Picture& picture, int transparent, DrawCommand& draw) {
    int alpha = blendMode == BlendAlpha ? blendParameter : 255;
    if (alpha == 0) return false;
    bool keyed = picture.pixels != nullptr;
    draw.handle = handle;
    draw.texture = picture.texture;
    draw.alpha = static_cast<Uint8>(alpha);
    draw.blend = SDL_BLENDMODE_BLEND;
    if (alpha == 255 && (!transparent || !keyed)) {
        draw.blend = SDL_BLENDMODE_NONE;  // the key's alpha is not looked at
    } else if (!transparent && keyed) {
        // Blending its black in too needs a texture without the key.
        if (!picture.plain) picture.plain = Upload(picture.pixels, SDL_PIXELFORMAT_RGB888);
        if (!picture.plain) return false;
        draw.texture = picture.plain;
    } else if (keyed) {
        draw.keyedPixels = picture.pixels;
    }
    return true;
}

DrawCommand PlacedDraw(const SDL_FRect& screen, double degrees, int mirror) {
    DrawCommand draw{};
    draw.wholePicture = true;
    draw.screen = screen;
    draw.degrees = degrees;
    draw.flip = mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    return draw;
}

bool CoversTheScreen(const DrawCommand& draw) {
    return draw.blend == SDL_BLENDMODE_NONE && draw.degrees == 0 && draw.screen.x <= 0 && draw.screen.y <= 0 &&
           draw.screen.x + draw.screen.w >= ScreenWidth && draw.screen.y + draw.screen.h >= ScreenHeight;
}

// The software renderer's window keeps its pixels from one show to the next,
// so where no scaling is needed it serves as the back buffer: one copy less.
SDL_Texture* DrawingTarget() {
    int width, height;
    SDL_GetWindowSizeInPixels(KitWindow(), &width, &height);
    return softwareRenderer && width == ScreenWidth && height == ScreenHeight ? nullptr : backBuffer;
}

// The window's pixels where they are the back buffer and can be written
// directly; null elsewhere.
SDL_Surface* WritableWindowPixels() {
    SDL_Surface* pixels = DrawingTarget() ? nullptr : SDL_GetWindowSurface(KitWindow());
    return pixels && pixels->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(pixels) ? pixels : nullptr;
}

bool DrawsByHand(const DrawCommand& draw) {
    return draw.keyedPixels && !draw.wholePicture && draw.flip == SDL_FLIP_NONE;
}

// source x weight / 255 + under x keep / 255, rounded, for red and blue at
// once and then green: (x + 128 + (x + 128) / 256) / 256 is x / 255 rounded.
uint32_t Weigh(uint32_t source, uint32_t under, uint32_t weight, uint32_t keep) {
    uint32_t redBlue = (source & 0xFF00FF) * weight + (under & 0xFF00FF) * keep + 0x800080;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t green = (source & 0xFF00) * weight + (under & 0xFF00) * keep + 0x8000;
    green = ((green + ((green >> 8) & 0xFF00)) >> 8) & 0xFF00;
    return redBlue | green;
}

// Weighs a keyed picture by alpha / 255 over the window's pixels, black left
// out: the common draw of a sprite, and of one that fades. SDL's software
// renderer blends every pixel, in generic code when it fades, several times
// slower.
void DrawKeyedByHand(const DrawCommand& draw, SDL_Surface* window) {
    const uint32_t weight = draw.alpha, keep = 255 - weight;
    const int x = static_cast<int>(draw.screen.x), y = static_cast<int>(draw.screen.y);
    for (int row = 0; row < draw.source.h; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(draw.keyedPixels->pixels) +
                                                             static_cast<size_t>(draw.source.y + row) *
                                                                 draw.keyedPixels->pitch) +
                           draw.source.x;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) +
                                               static_cast<size_t>(y + row) * window->pitch) +
                   x;
        if (weight == 255) {
            for (int column = 0; column < draw.source.w; ++column) {
                to[column] = from[column] >> 24 ? from[column] & 0xFFFFFF : to[column];  // black left out
            }
            continue;
        }
        for (int column = 0; column < draw.source.w; ++column) {
            if (from[column] >> 24) to[column] = Weigh(from[column], to[column], weight, keep);
        }
    }
}

// Hands SDL what it has not been given of the frame yet.
void SubmitDraws() {
    if (!building.clearPending && building.submitted == building.draws.size()) return;
    SDL_SetRenderTarget(renderer, DrawingTarget());
    SDL_Surface* window = WritableWindowPixels();
    size_t first = building.submitted;
    // Whatever an opaque full-screen draw covers, the clear included, need
    // not be drawn.
    for (size_t i = building.draws.size(); i > first; --i) {
        if (CoversTheScreen(building.draws[i - 1])) {
            first = i - 1;
            building.clearPending = false;
            break;
        }
    }
    if (building.clearPending) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        building.clearPending = false;
    }
    for (size_t i = first; i < building.draws.size(); ++i) {
        const DrawCommand& draw = building.draws[i];
        if (window && DrawsByHand(draw)) {
            SDL_RenderFlush(renderer);
            DrawKeyedByHand(draw, window);
            continue;
        }
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        SDL_SetTextureAlphaMod(draw.texture, draw.alpha);
        SDL_RenderCopyExF(renderer, draw.texture, draw.wholePicture ? nullptr : &draw.source, &draw.screen,
                          draw.degrees, nullptr, draw.flip);
    }
    building.submitted = building.draws.size();
}

// The largest 4:3 rectangle centred in an area of the given size.
SDL_Rect Letterbox(int width, int height) {
    int64_t boxWidth = width, boxHeight = height;
    if (boxWidth * ScreenHeight > boxHeight * ScreenWidth) {
        boxWidth = boxHeight * ScreenWidth / ScreenHeight;
    } else {
        boxHeight = boxWidth * ScreenHeight / ScreenWidth;
    }
    return SDL_Rect{static_cast<int>((width - boxWidth) / 2), static_cast<int>((height - boxHeight) / 2),
                    static_cast<int>(boxWidth), static_cast<int>(boxHeight)};
}

// The back buffer as it is, into the window.
void ShowOnWindow() {
    if (DrawingTarget()) {
        // The software renderer gives the size of the target in force.
        SDL_SetRenderTarget(renderer, nullptr);
        int width, height;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        SDL_Rect box = Letterbox(width, height);
        if (box.w != width || box.h != height) {
            const SDL_Rect bars[] = {{0, 0, box.x, height},
                                     {box.x + box.w, 0, width - box.x - box.w, height},
                                     {box.x, 0, box.w, box.y},
                                     {box.x, box.y + box.h, box.w, height - box.y - box.h}};
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRects(renderer, bars, 4);
        }
        SDL_RenderCopy(renderer, backBuffer, nullptr, &box);
    }
    SDL_RenderPresent(renderer);
}

// Submits and shows the frame built so far, and remembers it as the window's.
void ShowFrame() {
    SubmitDraws();
    ShowOnWindow();
    shownKnown = building.cleared;
    std::swap(shown, building);
    building.Begin(false);
}

int AddDraw(const DrawCommand& draw) {
    building.draws.push_back(draw);
    if (drawTarget == DrawTargetFront) ShowFrame();
    return 0;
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

int64_t MonotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * NanosecondsPerSecond + now.tv_nsec;
}

// Sleeps to the deadline itself, so that lateness does not add up.
void SleepUntil(int64_t deadline) {
    timespec due{static_cast<time_t>(deadline / NanosecondsPerSecond),
                 static_cast<long>(deadline % NanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

void WaitForFrameSlot() {
    int64_t now = MonotonicNanoseconds();
    int64_t due = pacerStart + framesPaced * NanosecondsPerSecond / 60;
    // A first frame, or one far behind (a pause, a long wait): start counting afresh.
    if (framesPaced == 0 || now > due + NanosecondsPerSecond / 10) {
        pacerStart = now;
        framesPaced = 1;
        return;
    }
    if (now < due) SleepUntil(due);
    ++framesPaced;
}

bool IsSoftwareRasteriser(const char* glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (SDL_strcasestr(glRenderer, name)) return true;
    }
    return false;
}

// The OpenGL renderer string of the context current on this thread, if any.
const char* CurrentGlRenderer() {
    constexpr unsigned GlRendererName = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = SDL_GL_GetCurrentContext() && getString ? getString(GlRendererName) : nullptr;
    return reinterpret_cast<const char*>(name);
}

// Without a GPU's device node, any OpenGL here could only be Mesa's CPU
// rasteriser, which is not worth loading (tens of MB and a dozen threads) just
// to find that out.
bool MayHaveGpu() {
#ifdef __linux__
    for (const char* node : {"/dev/dri", "/dev/nvidiactl"}) {
        if (access(node, F_OK) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Where a GPU draws, SDL's accelerated renderer; else SDL's software one.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool withVsync) {
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // SDL itself creates the driver that SDL_RENDER_DRIVER names.
    SDL_Renderer* offered = (requested && *requested) || MayHaveGpu()
                                ? SDL_CreateRenderer(window, -1, flags | (withVsync ? SDL_RENDERER_PRESENTVSYNC : 0))
                                : nullptr;
    SDL_RendererInfo info{};
    if (offered && SDL_GetRendererInfo(offered, &info) == 0 &&
        SDL_strcasecmp(ChooseRenderDriver(requested, info.name, CurrentGlRenderer()), info.name) == 0) {
        return offered;
    }
    if (offered) SDL_DestroyRenderer(offered);
    return SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
}

}  // namespace

const char* ChooseRenderDriver(const char* requested, const char* offered, const char* glRenderer) {
    if (requested && *requested) return requested;
    if (!offered || SDL_strcasecmp(offered, "software") == 0) return "software";
    if (glRenderer && IsSoftwareRasteriser(glRenderer)) return "software";
    return offered;
}

bool StartVideo(SDL_Window* window, bool withVsync) {
    // SDL batches only when no render driver is named; naming one with
    // SDL_RENDER_DRIVER should not cost the batching.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer shows its frames straight through the window
    // system: passing them through OpenGL costs more than it saves when the
    // CPU draws that too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = CreateRenderer(window, withVsync);
    if (renderer) {
        backBuffer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, ScreenWidth,
                                       ScreenHeight);
    }
    if (!backBuffer) {
        StopVideo();
        return false;
    }
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    softwareRenderer = SDL_GetRendererInfo(renderer, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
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
    building.Begin(true);
    SubmitDraws();
    shownKnown = false;
}

SDL_Renderer* KitRenderer() {
    return renderer;
}

void WindowToScreen(int windowX, int windowY, int* x, int* y) {
    int width, height;
    SDL_GetWindowSize(KitWindow(), &width, &height);
    SDL_Rect box = Letterbox(width, height);
    auto toScreen = [](int64_t at, int64_t boxAt, int64_t boxLength, int64_t screenLength) {
        int64_t scaled = (at - boxAt) * screenLength;
        // Rounded down, also left of and above the box.
        return static_cast<int>(scaled >= 0 ? scaled / boxLength : -((-scaled + boxLength - 1) / boxLength));
    };
    *x = box.w > 0 ? toScreen(windowX, box.x, box.w, ScreenWidth) : windowX;
    *y = box.h > 0 ? toScreen(windowY, box.y, box.h, ScreenHeight) : windowY;
}

void RedrawWindow() {
    shownKnown = false;
}

void ShowBackBuffer() {
    if (renderer) ShowFrame();
}

bool ReadBackBuffer(uint32_t* pixels) {
    if (!renderer) return false;
    SubmitDraws();
    SDL_SetRenderTarget(renderer, DrawingTarget());
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels,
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
    // What was drawn since the last show is covered: only the clear is left.
    building.Begin(true);
    if (drawTarget == DrawTargetFront) ShowFrame();
    return 0;
}

int PresentScreen() {
    if (!renderer) return -1;
    WaitWhileInactive();
    WaitForFrameSlot();
    // The window already shows this frame: the title at rest, say.
    bool unchanged = shownKnown && building.cleared && !building.Started() && building.draws == shown.draws;
    if (unchanged) {
        building.Begin(false);
    } else {
        ShowFrame();
    }
    return 0;
}

int LoadGraphFile(const char* path) {
    if (!renderer || !path) return -1;
    std::vector<uint8_t> file;
    if (!ReadWholeFile(NativePath(path), MaxPictureFileBytes, file) || !HasSaneBmpHeader(file)) return -1;
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!loaded) return -1;
    // Keyed after the conversion: a palette picture may have black at several
    // entries, and a 32-bit one may come with an alpha channel of its own.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return pixels ? AddPicture(pixels) : -1;
}

int DeleteGraphHandle(int handle, int) {
    const Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    SubmitDraws();
    DestroyPicture(*picture);
    pictures.erase(handle);
    return 0;
}

int DeleteAllGraphHandles(int) {
    if (!pictures.empty()) SubmitDraws();
    for (const auto& entry : pictures) DestroyPicture(entry.second);
    pictures.clear();
    return 0;
}

int DrawPartGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int mirror) {
    WaitWhileInactive();
    Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    SDL_Rect source;
    int screenX, screenY;
    if (!ClipSpan(x, srcX, width, picture->width, ScreenWidth, mirror != 0, source.x, screenX, source.w) ||
        !ClipSpan(y, srcY, height, picture->height, ScreenHeight, false, source.y, screenY, source.h)) {
        return 0;
    }
    DrawCommand draw = PlacedDraw({static_cast<float>(screenX), static_cast<float>(screenY),
                                   static_cast<float>(source.w), static_cast<float>(source.h)},
                                  0, mirror);
    draw.wholePicture = false;
    draw.source = source;
    return ChooseTexture(handle, *picture, transparent, draw) ? AddDraw(draw) : 0;
}

int DrawStretchedGraph(int x1, int y1, int x2, int y2, int handle, int transparent) {
    WaitWhileInactive();
    Picture* picture = FindPicture(handle);
    if (!picture) return -1;
    int64_t width = int64_t{x2} - x1, height = int64_t{y2} - y1;
    // SDL's software renderer stretches a picture that crosses the screen's
    // edge into a whole copy of the stretched size first.
    if (width > MaxPictureSide || height > MaxPictureSide) return -1;
    if (width <= 0 || height <= 0 || x2 <= 0 || y2 <= 0 || x1 >= ScreenWidth || y1 >= ScreenHeight) return 0;
    DrawCommand draw = PlacedDraw({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(width),
                                   static_cast<float>(height)},
                                  0, 0);
    return ChooseTexture(handle, *picture, transparent, draw) ? AddDraw(draw) : 0;
}

int DrawRotatedGraph(int centreX, int centreY, double scale, double angle, int handle, int transparent,
                     int mirror) {
    WaitWhileInactive();
    Picture* picture = FindPicture(handle);
    if (!picture || !std::isfinite(scale) || !std::isfinite(angle)) return -1;
    double width = picture->width * scale, height = picture->height * scale;
    // SDL's software renderer builds the whole turned picture in memory too.
    if (width > MaxPictureSide || height > MaxPictureSide) return -1;
    if (!(scale > 0)) return 0;
    // Positive angles turn clockwise on the screen in SDL too.
    DrawCommand draw = PlacedDraw({static_cast<float>(centreX - width / 2), static_cast<float>(centreY - height / 2),
                                   static_cast<float>(width), static_cast<float>(height)},
                                  angle * 180 / M_PI, mirror);
    return ChooseTexture(handle, *picture, transparent, draw) ? AddDraw(draw) : 0;
}

int SetDrawBlend(int mode, int parameter) {
    if (mode != BlendNone && mode != BlendAlpha) return -1;
    blendMode = mode;
    blendParameter = std::clamp(parameter, 0, 255);
    return 0;
}
