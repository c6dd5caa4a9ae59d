// make_assets <outdir>: writes every picture (<outdir>/GDF/*.gd) and sound
// (<outdir>/SE/*.wav) that the game loads. The output is the same in every run.
#include "assets.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::string makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        fail("cannot create the folder " + folder.string() + ": " + error.message());
    return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <outdir>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    setPictureFolder(makeFolder(out / "GDF"));
    std::string soundFolder = makeFolder(out / "SE");

    openFonts();
    writeTitlePictures();
    writePlayPictures();
    writeReactionPictures();
    writeGalleryPictures();
    writeOptionsPictures();
    closeFonts();
    writeSounds(soundFolder);
    return 0;
}
