// The game's busiest frames drawn the plain SDL way, as the yardstick for the
// kit: its own window and renderer, one colour-keyed texture per picture, the
// blend as the texture's alpha, and a present without pacing. It does not use
// the kit.
//
//   plain_sdl <frame file> <asset folder> [benchmark flags]
//
// SDL's defaults choose the renderer; SDL_RENDER_DRIVER=software with
// SDL_FRAMEBUFFER_ACCELERATION=0 is SDL's software renderer showing its frames
// straight through the window system.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "frame_file.h"
#include "kit.h"
#include "sdl_bench.h"

namespace {

SDL_Renderer* renderer = nullptr;
std::map<std::string, SDL_Texture*> textures;  // game path -> texture

SDL_Texture* LoadKeyedTexture(const std::string& picture) {
    SDL_Surface* surface = SDL_LoadBMP(NativePath(picture.c_str()).c_str());
    if (!surface) throw std::runtime_error("SDL did not load " + picture + ": " + SDL_GetError());
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) throw std::runtime_error("no texture for " + picture + ": " + SDL_GetError());
    return texture;
}

void DrawFrame(const bench::ScreenFrame& frame) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Uint8 alpha = 255;
    for (const bench::FrameCall& call : frame.calls) {
        if (call.isBlend) {
            alpha = static_cast<Uint8>(call.blendMode == BlendAlpha ? std::clamp(call.blendParameter, 0, 255) : 255);
            continue;
        }
        SDL_Texture* texture = textures.at(call.picture);
        SDL_SetTextureBlendMode(texture, call.transparent || alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, alpha);
        const SDL_Rect source{call.srcX, call.srcY, call.width, call.height};
        const SDL_Rect screen{call.x, call.y, call.width, call.height};
        SDL_RenderCopy(renderer, texture, &source, &screen);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plain_sdl <frame file> <asset folder> [benchmark flags]\n");
        return 2;
    }
    SDL_Window* window = nullptr;
    try {
        const std::vector<bench::ScreenFrame> frames = bench::ReadFrames(argv[1]);
        const std::vector<std::string> pictures = bench::PicturesOf(frames);
        bench::PictureCopy copy(std::filesystem::absolute(argv[2]), pictures);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no video: ") + SDL_GetError());
        window = SDL_CreateWindow("Tavolen frames, plain SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  640, 480, SDL_WINDOW_SHOWN);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!renderer) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
        for (const std::string& picture : pictures) textures[picture] = LoadKeyedTexture(picture);
        bench::RegisterFrameBenchmarks(frames, DrawFrame, bench::DescribeRenderer(renderer));
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plain_sdl: %s\n", error.what());
        SDL_Quit();
        return 1;
    }
    for (const auto& entry : textures) SDL_DestroyTexture(entry.second);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
