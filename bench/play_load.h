// The play scene's load through the game's own code, against the real kit
// (bench_kit's load/play). Apart from bench_kit.cpp, since the game's
// headers and the kit's private one do not mix.
#pragma once

#include <functional>
#include <string>

namespace bench {

// Registers load/play: the play scene's load as the title's click makes it
// (LoadScene), then the choice's three reaction pictures (HandleChoiceClick):
// 20 pictures, 19 of them masked (38 two-byte patches), and the music. It
// runs in a copy of the asset folder as generated, made in the working folder
// on first use. The loads delete every picture; `afterward` runs when they
// are done, back in the working folder.
void RegisterPlaySceneLoad(const std::string& assetFolder, const std::string& label,
                           const std::function<void()>& afterward);

}  // namespace bench
