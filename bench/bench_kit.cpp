// Benchmarks of the kit layer: the busiest play frame, drawn and shown
// without the 60 Hz pacer, and loading the play scene's pictures.
//
//   bench_kit [asset folder] [benchmark flags]
//
// The asset folder (or $TAVOLEN_ASSETS) is the generator's output, with GDF
// inside; its masked pictures are copied with "BM" restored. Without it the
// pictures are made up at the same sizes. The renderer is SDL's choice
// (opengl under X, software under the dummy driver); SDL_RENDER_DRIVER picks
// another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "i_local.h"

namespace {

namespace fs = std::filesystem;

struct PictureFile {
    const char* name;
    int width;  // the size to make up when there are no generated assets
    int height;
    bool hasBlack;
};

// The play scene's pictures, and the reaction strips of three picked zones.
const PictureFile PlayPictures[] = {
    {"S-01", 640, 480, false}, {"G-01", 420, 19, true},   {"G-02", 16, 15, true},   {"G-03", 19, 37, true},
    {"G-05", 172, 72, true},   {"G-07", 103, 60, true},   {"G-06", 262, 133, true}, {"G-08", 165, 90, true},
    {"G-10", 107, 120, true},  {"G-13", 330, 260, false}, {"G-14", 86, 90, true},   {"G-17", 59, 30, true},
    {"A-00B", 640, 480, false}, {"G-04", 90, 45, true},   {"E-01", 75, 25, true},   {"E-03", 460, 60, true},
    {"E-02", 440, 600, true},  {"H-01", 240, 1800, true}, {"H-02", 240, 1800, true}, {"H-03", 240, 1800, true},
};
constexpr int PictureCount = static_cast<int>(std::size(PlayPictures));
enum : int { S01, G01, G02, G03, G05, G07, G06, G08, G10, G13, G14, G17, A00B, G04, E01, E03, E02, H01, H02, H03 };

struct Record {
    int picture;  // index into PlayPictures
    int x, y, width, height, srcX, srcY, fade;
};

// Every record of the play screen on show at once, a third of them blended:
// the backdrop, 30 back and 47 front records.
const Record Backdrop{S01, 0, 0, 640, 480, 0, 0, 1};
const Record FrameRecords[] = {
    // back: the dark overlay, zones, four more markers, reaction panels, small extras
    {A00B, 0, 0, 640, 480, 0, 0, 120},
    {G04, 60, 130, 45, 45, 45, 0, 1}, {G04, 135, 140, 45, 45, 0, 0, 1}, {G04, 450, 350, 45, 45, 45, 0, 1},
    {G04, 485, 430, 45, 45, 0, 0, 1}, {G04, 387, 243, 45, 45, 45, 0, 1}, {G04, 460, 85, 45, 45, 0, 0, 1},
    {G04, 20, 60, 45, 45, 0, 0, 1},   {G04, 560, 60, 45, 45, 0, 0, 1},   {G04, 20, 400, 45, 45, 0, 0, 1},
    {G04, 560, 400, 45, 45, 0, 0, 1},
    {H01, 200, 50, 240, 180, 0, 540, 1}, {H02, 40, 280, 240, 180, 0, 900, 1}, {H03, 360, 280, 240, 180, 0, 0, 1},
    {E01, 10, 440, 25, 25, 0, 0, 1},   {E01, 40, 440, 25, 25, 25, 0, 80},  {E01, 70, 440, 25, 25, 50, 0, 1},
    {E01, 100, 440, 25, 25, 0, 0, 80}, {E01, 130, 440, 25, 25, 25, 0, 1},  {E01, 160, 440, 25, 25, 50, 0, 80},
    {E01, 190, 440, 25, 25, 0, 0, 1},  {E01, 220, 440, 25, 25, 25, 0, 80}, {E01, 400, 440, 25, 25, 50, 0, 1},
    {E01, 430, 440, 25, 25, 0, 0, 80}, {E01, 460, 440, 25, 25, 25, 0, 1},  {E01, 490, 440, 25, 25, 50, 0, 80},
    {E01, 520, 440, 25, 25, 0, 0, 1},  {E01, 550, 440, 25, 25, 25, 0, 80}, {E01, 580, 440, 25, 25, 50, 0, 1},
    {E01, 610, 440, 25, 25, 0, 0, 80},
    // front: bar, marker, ornament, banner, caption, buttons, never-shown pair, label
    {G01, 10, 5, 420, 19, 0, 0, 1},    {G02, 62, 7, 16, 15, 0, 0, 100},  {G03, 617, 5, 19, 37, 0, 0, 30},
    {G05, 234, 222, 172, 36, 0, 36, 1}, {G07, 270, 270, 103, 30, 0, 30, 1}, {G06, 154, 173, 131, 133, 0, 0, 1},
    {G06, 355, 173, 131, 133, 131, 0, 1}, {G08, 77, 265, 165, 45, 0, 0, 1}, {G08, 397, 265, 165, 45, 0, 45, 1},
    {G10, 0, 100, 107, 20, 0, 40, 1},
    // the results table: panel, 8 rows of 3 cells and a mark
    {G13, 6, 0, 330, 129, 0, 0, 1},
    {G14, 7, 4, 86, 15, 0, 0, 1},     {G14, 96, 4, 86, 15, 0, 15, 1},    {G14, 185, 4, 86, 15, 0, 30, 60},
    {G14, 7, 19, 86, 15, 0, 45, 1},   {G14, 96, 19, 86, 15, 0, 60, 1},   {G14, 185, 19, 86, 15, 0, 75, 60},
    {G14, 7, 34, 86, 15, 0, 0, 1},    {G14, 96, 34, 86, 15, 0, 15, 1},   {G14, 185, 34, 86, 15, 0, 30, 60},
    {G14, 7, 49, 86, 15, 0, 45, 1},   {G14, 96, 49, 86, 15, 0, 60, 1},   {G14, 185, 49, 86, 15, 0, 75, 60},
    {G14, 7, 64, 86, 15, 0, 0, 1},    {G14, 96, 64, 86, 15, 0, 15, 1},   {G14, 185, 64, 86, 15, 0, 30, 60},
    {G14, 7, 79, 86, 15, 0, 45, 1},   {G14, 96, 79, 86, 15, 0, 60, 1},   {G14, 185, 79, 86, 15, 0, 75, 60},
    {G14, 7, 94, 86, 15, 0, 0, 1},    {G14, 96, 94, 86, 15, 0, 15, 1},   {G14, 185, 94, 86, 15, 0, 30, 60},
    {G14, 7, 109, 86, 15, 0, 45, 1},  {G14, 96, 109, 86, 15, 0, 60, 1},  {G14, 185, 109, 86, 15, 0, 75, 60},
    {G17, 276, 4, 59, 15, 0, 0, 1},   {G17, 276, 19, 59, 15, 0, 15, 90}, {G17, 276, 34, 59, 15, 0, 0, 1},
    {G17, 276, 49, 59, 15, 0, 15, 90}, {G17, 276, 64, 59, 15, 0, 0, 1},  {G17, 276, 79, 59, 15, 0, 15, 90},
    {G17, 276, 94, 59, 15, 0, 0, 1},  {G17, 276, 109, 59, 15, 0, 15, 90},
    // icon, message window and line, and the cover fading away
    {E01, 520, 440, 25, 25, 0, 0, 111}, {E03, 90, 410, 460, 60, 0, 0, 50}, {E02, 100, 430, 440, 20, 0, 40, 1},
    {A00B, 0, 0, 640, 480, 0, 0, 200},
};
static_assert(std::size(FrameRecords) == 77, "30 back and 47 front records");

fs::path pictureFolder;  // a private copy the loads read from
int handles[PictureCount];

// A picture of its own colours, black in a grid of holes where it has any.
void MakePicture(const PictureFile& file, const fs::path& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, file.width, file.height, 24, SDL_PIXELFORMAT_BGR24);
    for (int y = 0; y < file.height; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < file.width; ++x) {
            bool hole = file.hasBlack && (x / 6 + y / 6) % 3 == 0;
            row[3 * x] = hole ? 0 : static_cast<uint8_t>(40 + x % 200);
            row[3 * x + 1] = hole ? 0 : static_cast<uint8_t>(40 + y % 200);
            row[3 * x + 2] = hole ? 0 : 160;
        }
    }
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
}

// Copies the generated pictures (masked ones with "BM" put back) or makes
// them up, into a temporary folder.
void PreparePictures(const char* assetFolder) {
    pictureFolder = fs::temp_directory_path() / ("bench_kit-" + std::to_string(getpid()));
    fs::create_directories(pictureFolder);
    int copied = 0;
    for (const PictureFile& file : PlayPictures) {
        fs::path target = pictureFolder / (std::string(file.name) + ".bmp");
        std::ifstream in(fs::path(assetFolder ? assetFolder : "") / "GDF" / (std::string(file.name) + ".gd"),
                         std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (assetFolder && bytes.size() > 2) {
            bytes[0] = 'B';
            bytes[1] = 'M';
            std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ++copied;
        } else {
            MakePicture(file, target);
        }
    }
    std::fprintf(stderr, "pictures: %d of %d from %s\n", copied, PictureCount,
                 copied ? assetFolder : "nowhere (made up)");
}

void LoadPictures() {
    for (int i = 0; i < PictureCount; ++i) {
        handles[i] = LoadGraphFile((pictureFolder / (std::string(PlayPictures[i].name) + ".bmp")).c_str());
    }
}

// The game's drawing routine over the records above.
void DrawRecord(const Record& record, int transparent) {
    if (record.fade >= 2) SetDrawBlend(BlendAlpha, 255 - record.fade);
    DrawPartGraph(record.x, record.y, record.srcX, record.srcY, record.width, record.height, handles[record.picture],
                  transparent, 0);
    if (record.fade >= 2) SetDrawBlend(BlendNone, 0);
}

void DrawFrame() {
    ClearDrawTarget();
    DrawRecord(Backdrop, 0);
    for (const Record& record : FrameRecords) DrawRecord(record, 1);
}

std::string RendererName() {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(KitRenderer(), &info);
    return std::string(info.name) + " on " + SDL_GetCurrentVideoDriver();
}

void BM_BusiestFrame(benchmark::State& state) {
    LoadPictures();
    for (auto _ : state) {
        DrawFrame();
        ShowBackBuffer();
    }
    DeleteAllGraphHandles(0);
    state.SetLabel(RendererName());
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// For comparison, the same frame drawn the plain SDL way: one colour-keyed
// texture per picture, the blend as the texture's alpha. With
// SDL_RENDER_DRIVER=software this is SDL's software renderer on its own.
void BM_BusiestFramePlainSdl(benchmark::State& state) {
    SDL_Renderer* renderer = KitRenderer();
    std::vector<SDL_Texture*> textures;
    for (const PictureFile& file : PlayPictures) {
        SDL_Surface* loaded = SDL_LoadBMP((pictureFolder / (std::string(file.name) + ".bmp")).c_str());
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_SetColorKey(pixels, SDL_TRUE, 0);
        textures.push_back(SDL_CreateTextureFromSurface(renderer, pixels));
        SDL_FreeSurface(pixels);
        SDL_FreeSurface(loaded);
    }
    auto draw = [&](const Record& record, SDL_BlendMode blend) {
        SDL_Texture* texture = textures[record.picture];
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(record.fade >= 2 ? 255 - record.fade : 255));
        SDL_Rect source{record.srcX, record.srcY, record.width, record.height};
        SDL_Rect screen{record.x, record.y, record.width, record.height};
        SDL_RenderCopy(renderer, texture, &source, &screen);
    };
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw(Backdrop, SDL_BLENDMODE_NONE);
        for (const Record& record : FrameRecords) draw(record, SDL_BLENDMODE_BLEND);
        ShowBackBuffer();
    }
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    state.SetLabel(RendererName());
}
BENCHMARK(BM_BusiestFramePlainSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadPlayPictures(benchmark::State& state) {
    for (auto _ : state) {
        LoadPictures();
        state.PauseTiming();
        DeleteAllGraphHandles(0);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(PictureCount) + " pictures, " + RendererName());
}
BENCHMARK(BM_LoadPlayPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Not a speed goal: shows that PresentScreen paces to 60 frames a second
// (16.67 ms a frame) whatever the display.
void BM_PacedPresent(benchmark::State& state) {
    for (auto _ : state) {
        ClearDrawTarget();
        PresentScreen();
    }
    state.SetLabel(RendererName());
}
BENCHMARK(BM_PacedPresent)->Unit(benchmark::kMillisecond)->Iterations(180);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* assetFolder = argc > 1 ? argv[1] : std::getenv("TAVOLEN_ASSETS");
    if (assetFolder && !fs::is_directory(fs::path(assetFolder) / "GDF")) assetFolder = nullptr;
    // A private lock folder, so a running game does not stop the benchmark.
    std::string runtimeFolder = (fs::temp_directory_path() / ("bench_kit-run-" + std::to_string(getpid())));
    fs::create_directories(runtimeFolder);
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    if (InitSystem() != 0) {
        std::fprintf(stderr, "bench_kit: no display\n");
        return 1;
    }
    SetDrawTarget(DrawTargetBack);
    PreparePictures(assetFolder);
    benchmark::RunSpecifiedBenchmarks();
    EndSystem();
    fs::remove_all(pictureFolder);
    fs::remove_all(runtimeFolder);
    return 0;
}
