// Reading and writing the frame file, and the private copy of its pictures.
#include "frame_file.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "kit.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, int line, const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

void WriteFrames(const std::string& path, const std::vector<std::string>& comments,
                 const std::vector<ScreenFrame>& frames) {
    std::ofstream out(path);
    for (const std::string& comment : comments) out << "# " << comment << "\n";
    for (const ScreenFrame& frame : frames) {
        out << "screen " << frame.screen << " " << frame.frame << "\n";
        for (const FrameCall& call : frame.calls) {
            if (call.isBlend) {
                out << "blend " << call.blendMode << " " << call.blendParameter << "\n";
            } else {
                // Field order must match the extraction in ReadFrames. The path may hold no
                // whitespace, since it is read back as one word: "A 1.gd" would return as "A".
                out << "draw " << call.x << " " << call.y << " " << call.srcX << " " << call.srcY << " "
                    << call.width << " " << call.height << " " << call.transparent << " " << call.picture << "\n";
            }
        }
        out << "end\n";
    }
    // Closing flushes the buffer first, so the check below also catches a write that fails late. A
    // failed open ends there too, because the stream stays in its failed state.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<ScreenFrame> ReadFrames(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<ScreenFrame> frames;
    bool inFrame = false;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string word;
        // Blank lines and comments are skipped even inside a block, but still count towards the
        // line number.
        if (!(words >> word) || word[0] == '#') continue;
        FrameCall call;
        // A screen line inside an open block does not match here and falls through to the unknown
        // call error, so a forgotten end is caught at the next screen.
        if (word == "screen" && !inFrame) {
            frames.emplace_back();
            if (!(words >> frames.back().screen >> frames.back().frame)) Fail(path, line, "a screen needs a name and a frame");
            inFrame = true;
            continue;
        }
        if (!inFrame) Fail(path, line, "'" + word + "' outside a screen's block");
        if (word == "end") {
            inFrame = false;
            continue;
        }
        if (word == "blend") {
            call.isBlend = true;
            if (!(words >> call.blendMode >> call.blendParameter)) Fail(path, line, "a blend needs a mode and a parameter");
        } else if (word == "draw") {
            if (!(words >> call.x >> call.y >> call.srcX >> call.srcY >> call.width >> call.height >> call.transparent >>
                  call.picture)) {
                Fail(path, line, "a draw needs x y srcX srcY width height transparent picture");
            }
        } else {
            Fail(path, line, "unknown call '" + word + "'");
        }
        frames.back().calls.push_back(call);
    }
    if (inFrame) Fail(path, 0, "the last screen's block has no end");
    if (frames.empty()) Fail(path, 0, "no frames");
    return frames;
}

std::vector<std::string> PicturesOf(const std::vector<ScreenFrame>& frames) {
    std::vector<std::string> pictures;
    for (const ScreenFrame& frame : frames) {
        for (const FrameCall& call : frame.calls) {
            // Blends carry no picture. The linear search keeps the order of first use, which a set
            // would lose.
            if (!call.isBlend && std::find(pictures.begin(), pictures.end(), call.picture) == pictures.end()) {
                pictures.push_back(call.picture);
            }
        }
    }
    return pictures;
}

PictureCopy::PictureCopy(const std::string& assetFolder, const std::vector<std::string>& pictures)
    : folder(fs::temp_directory_path() / ("tavolen-bench-" + std::to_string(getpid()))),
      previousDirectory(fs::current_path()) {
    // The folder is named by process id, so a leftover from an earlier process with the same id is
    // cleared first.
    fs::remove_all(folder);
    for (const std::string& picture : pictures) {
        const fs::path native = NativePath(picture.c_str());
        const fs::path source = fs::path(assetFolder) / native;
        std::ifstream in(source, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened yields no bytes, so this one test covers missing and too
        // short files, and guards the two writes below.
        if (bytes.size() < 2) throw std::runtime_error("no picture " + source.string());
        bytes[0] = 'B';
        bytes[1] = 'M';
        const fs::path target = folder / native;
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Entered only after the copying, so that a relative asset folder still resolves in the loop.
    fs::current_path(folder);
}

PictureCopy::~PictureCopy() {
    // A destructor must not throw, so errors go unreported. The process steps out of the folder
    // before removing it.
    std::error_code ignored;
    fs::current_path(previousDirectory, ignored);
    fs::remove_all(folder, ignored);
}

}  // namespace bench
