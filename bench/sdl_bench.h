// What the two frame benchmarks share: the kit's replay (bench_kit) and the
// plain SDL program drawing the same calls (plain_sdl).
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "frame_file.h"

namespace bench {

// The renderer as SDL names it, with OpenGL's own renderer string where it
// has one ("opengl: llvmpipe (LLVM 15.0.6, 256 bits)"), and the video driver.
std::string DescribeRenderer(SDL_Renderer* renderer);

// Prints the render drivers this SDL offers, one a line.
void PrintRenderDrivers();

// Registers frame/<screen> for every frame: each iteration draws the frame
// whole and shows it, unpaced. Wall time and the CPU time of the whole
// process (every thread: a renderer's own threads count too) per frame.
void RegisterFrameBenchmarks(const std::vector<ScreenFrame>& frames,
                             const std::function<void(const ScreenFrame&)>& drawAndShow,
                             const std::string& label);

}  // namespace bench
