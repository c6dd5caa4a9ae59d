// The busiest frame of each screen, as record_frames writes it and the
// benchmarks read it back: a small text file, one block per screen.
//
//     # any comment
//     screen title 412
//     draw 0 0 0 0 640 480 0 .\GDF\A-01.gd     (x y srcX srcY width height transparent picture)
//     blend 1 95                                (mode parameter)
//     end
//
// Pictures are named by the game's own paths. Needs no SDL.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct FrameCall {
    bool isBlend = false;
    int blendMode = 0, blendParameter = 0;               // SetDrawBlend
    int x = 0, y = 0, srcX = 0, srcY = 0, width = 0, height = 0, transparent = 0;  // DrawPartGraph
    std::string picture;                                  // DrawPartGraph: the game's path
};

struct ScreenFrame {
    std::string screen;
    int frame = 0;  // the game's frame number it was taken from
    std::vector<FrameCall> calls;
};

// Both throw std::runtime_error naming the file and line at fault.
void WriteFrames(const std::string& path, const std::vector<std::string>& comments,
                 const std::vector<ScreenFrame>& frames);
std::vector<ScreenFrame> ReadFrames(const std::string& path);

// Every picture the frames draw, each once, in order of first use.
std::vector<std::string> PicturesOf(const std::vector<ScreenFrame>& frames);

// A private working folder holding the named pictures of an asset folder,
// masked ones with their "BM" put back, so that any BMP reader takes them; the
// asset folder itself is only read. The process works inside it until the
// destructor, which goes back and removes it. Throws std::runtime_error when a
// picture is missing.
class PictureCopy {
public:
    PictureCopy(const std::string& assetFolder, const std::vector<std::string>& pictures);
    ~PictureCopy();
    PictureCopy(const PictureCopy&) = delete;
    PictureCopy& operator=(const PictureCopy&) = delete;

    const std::string& Folder() const { return folder; }

private:
    std::string folder;
    std::string previousDirectory;
};

}  // namespace bench
