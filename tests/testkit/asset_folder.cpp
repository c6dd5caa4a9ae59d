// Asset folders for the game's tests (see asset_folder.h).
#include "asset_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "kit.h"

namespace testkit {
namespace {

namespace fs = std::filesystem;

constexpr AssetKind Plain = AssetKind::PlainPicture;
constexpr AssetKind Masked = AssetKind::MaskedPicture;
constexpr AssetKind Sound = AssetKind::Sound;

// The 14-byte BMP file header plus the 40-byte info header; pixel data starts right after it, so
// this is also the pixel offset.
constexpr int BmpHeaderSize = 54;

// Files given the immutable flag, which must be cleared before removal.
std::vector<std::string> immutableFiles;

// Stores the low size bytes of value, least significant first, so 54 in four bytes becomes 36 00
// 00 00 in hex. There is no bounds check: the caller must have sized bytes to at least at + size.
void PutLittle(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = (value >> (8 * i)) & 0xFF;
}

// Replaces any existing content and throws unless every byte arrives. The parent folder must exist
// already, because fopen does not create it.
void WriteWhole(const std::string& nativePath, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(nativePath.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) throw std::runtime_error("cannot write " + nativePath);
}

// Probes write access by trying it. The r+b mode neither creates nor truncates, so the content
// survives the probe and a missing file gives false.
bool OpensForUpdate(const std::string& nativePath) {
    std::FILE* file = std::fopen(nativePath.c_str(), "r+b");
    if (file) std::fclose(file);
    return file != nullptr;
}

// Returns false if the file cannot be opened, or if the file system or the process's privileges do
// not allow the flag change.
bool ChangeImmutableFlag(const std::string& nativePath, bool set) {
    // Read-only is enough for the ioctl calls, and it is needed when clearing the flag, since an
    // immutable file cannot be opened for writing.
    int fd = open(nativePath.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool changed = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (changed) {
        // SETFLAGS replaces the whole set, so the flags read above are kept and just the one bit
        // changes.
        flags = set ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        changed = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return changed;
}

}  // namespace

// The list is built on the first call and shared afterwards. Paths are in the game's backslash
// form and go through NativePath when written; sounds carry 0 by 0 because their size is not used.
const std::vector<GameAsset>& GameAssets() {
    static const std::vector<GameAsset> assets = {
        // Logo and title.
        {".\\GDF\\AL.gd", Plain, 232, 66},
        {".\\GDF\\A-01.gd", Plain, 640, 480},
        {".\\GDF\\A-02.gd", Masked, 150, 180},
        {".\\GDF\\A-01B.gd", Plain, 222, 370},
        {".\\GDF\\A-08.gd", Masked, 182, 122},
        {".\\GDF\\A-09.gd", Masked, 113, 45},
        {".\\GDF\\A-99.gd", Masked, 193, 29},
        // Play turn.
        {".\\GDF\\S-01.gd", Masked, 640, 480},
        {".\\GDF\\G-01.gd", Masked, 420, 19},
        {".\\GDF\\G-02.gd", Masked, 16, 15},
        {".\\GDF\\G-03.gd", Masked, 19, 37},
        {".\\GDF\\G-05.gd", Masked, 172, 72},
        {".\\GDF\\G-07.gd", Masked, 103, 60},
        {".\\GDF\\G-06.gd", Masked, 262, 133},
        {".\\GDF\\G-08.gd", Masked, 165, 90},
        {".\\GDF\\G-10.gd", Masked, 107, 120},
        {".\\GDF\\G-13.gd", Masked, 330, 129},
        {".\\GDF\\G-14.gd", Masked, 86, 90},
        {".\\GDF\\G-17.gd", Masked, 59, 30},
        {".\\GDF\\A-00B.gd", Plain, 640, 480},
        {".\\GDF\\G-04.gd", Masked, 90, 45},
        {".\\GDF\\E-01.gd", Masked, 75, 25},
        {".\\GDF\\E-03.gd", Masked, 460, 60},
        {".\\GDF\\E-02.gd", Masked, 440, 600},
        {".\\GDF\\H-01.gd", Masked, 240, 1800},
        {".\\GDF\\H-02.gd", Masked, 240, 1800},
        {".\\GDF\\H-03.gd", Masked, 240, 1800},
        {".\\GDF\\H-04.gd", Masked, 240, 1800},
        {".\\GDF\\H-05.gd", Masked, 240, 1800},
        {".\\GDF\\H-06.gd", Masked, 240, 1800},
        // Gallery.
        {".\\GDF\\A-03.gd", Plain, 640, 480},
        {".\\GDF\\A-05.gd", Masked, 280, 30},
        {".\\GDF\\SG-105.gd", Masked, 180, 270},
        {".\\GDF\\SG-106.gd", Masked, 180, 270},
        {".\\GDF\\SG-107.gd", Masked, 180, 270},
        {".\\GDF\\SG-108.gd", Masked, 180, 270},
        {".\\GDF\\SG-109.gd", Masked, 180, 270},
        {".\\GDF\\SG-110.gd", Masked, 180, 270},
        {".\\GDF\\SG-999.gd", Masked, 100, 300},
        {".\\GDF\\SG-00.gd", Masked, 100, 75},
        {".\\GDF\\C-00.gd", Masked, 640, 480},
        // Options.
        {".\\GDF\\A-04.gd", Plain, 640, 480},
        {".\\GDF\\O-01.gd", Masked, 125, 25},
        {".\\GDF\\O-02.gd", Masked, 160, 1200},
        {".\\GDF\\O-03.gd", Masked, 70, 50},
        {".\\GDF\\O-04.gd", Masked, 153, 50},
        // Music and effects.
        {".\\SE\\00.wav", Sound, 0, 0},
        {".\\SE\\01.wav", Sound, 0, 0},
        {".\\SE\\02.wav", Sound, 0, 0},
        {".\\SE\\03.wav", Sound, 0, 0},
        {".\\SE\\04.wav", Sound, 0, 0},
        {".\\SE\\R01.wav", Sound, 0, 0},
        {".\\SE\\S01.wav", Sound, 0, 0},
        {".\\SE\\S02.wav", Sound, 0, 0},
        {".\\SE\\S03.wav", Sound, 0, 0},
    };
    return assets;
}

AssetFolder::AssetFolder(bool writeGameAssets) {
    std::string pattern = (fs::temp_directory_path() / "tavolen-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
    path = pattern;
    // Must be read before the current directory changes below, as the destructor returns to it.
    previousDirectory = fs::current_path().string();
    fs::create_directory(fs::path(path) / "GDF");
    fs::create_directory(fs::path(path) / "SE");
    fs::current_path(path);
    if (writeGameAssets) WriteGameAssets();
}

// Uses the error_code overloads so that a failed clean-up does not throw out of the destructor.
AssetFolder::~AssetFolder() {
    std::error_code ignored;
    fs::current_path(previousDirectory, ignored);
    // The closing slash keeps a folder whose name merely begins with this one's name from
    // matching.
    std::string inside = path + "/";
    for (auto file = immutableFiles.begin(); file != immutableFiles.end();) {
        if (file->compare(0, inside.size(), inside) == 0) {
            // An immutable file cannot be deleted even by root, so this has to happen before
            // remove_all.
            ChangeImmutableFlag(*file, false);
            file = immutableFiles.erase(file);
        } else {
            ++file;
        }
    }
    fs::remove_all(path, ignored);
}

// Writes a 24-bit BMP with a true header and all-zero pixels. A negative height, which in a BMP
// means rows stored top down, goes into the header as given, while the sizes use its magnitude.
void WritePicture(const std::string& gamePath, int width, int height, bool masked) {
    // Widened to 64 bits before negating, so that even the smallest int does not overflow.
    std::uint32_t rows = height < 0 ? -std::int64_t(height) : height;
    // BMP rows are padded to a multiple of four bytes: width 113 needs 339 bytes and takes 340.
    // With 45 rows that makes 15300 pixel bytes and a 15354-byte file.
    std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    std::uint32_t pixelBytes = rowBytes * rows;
    std::vector<unsigned char> header(BmpHeaderSize, 0);
    // A masked picture has two spaces where a plain one has the BM signature; the rest of the
    // header is the same.
    header[0] = masked ? ' ' : 'B';
    header[1] = masked ? ' ' : 'M';
    PutLittle(header, 2, BmpHeaderSize + pixelBytes, 4);
    PutLittle(header, 10, BmpHeaderSize, 4);
    PutLittle(header, 14, 40, 4);
    PutLittle(header, 18, std::uint32_t(width), 4);
    PutLittle(header, 22, std::uint32_t(height), 4);
    PutLittle(header, 26, 1, 2);
    PutLittle(header, 28, 24, 2);
    PutLittle(header, 34, pixelBytes, 4);
    PutLittle(header, 38, 2835, 4);  // 72 dpi
    PutLittle(header, 42, 2835, 4);
    std::string nativePath = NativePath(gamePath.c_str());
    WriteWhole(nativePath, header);
    // The black pixels as a hole: the size is true, nothing is written.
    std::error_code failed;
    fs::resize_file(nativePath, BmpHeaderSize + std::uintmax_t(pixelBytes), failed);
    if (failed) throw std::runtime_error("cannot size " + nativePath);
}

void WriteSound(const std::string& gamePath) {
    constexpr std::uint32_t SampleRate = 22050;
    constexpr std::uint32_t DataBytes = 200;  // 100 silent 16-bit mono samples
    // The 44 bytes are the RIFF, fmt and data headers; the zeros after them are the silent
    // samples.
    std::vector<unsigned char> bytes(44 + DataBytes, 0);
    auto tag = [&](std::size_t at, const char* text) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = text[i];
    };
    tag(0, "RIFF");
    // The RIFF size leaves out the first eight bytes: the file has 244 bytes, so 236 is stored.
    PutLittle(bytes, 4, 36 + DataBytes, 4);
    tag(8, "WAVE");
    tag(12, "fmt ");
    PutLittle(bytes, 16, 16, 4);
    PutLittle(bytes, 20, 1, 2);  // PCM
    PutLittle(bytes, 22, 1, 2);  // mono
    PutLittle(bytes, 24, SampleRate, 4);
    // Bytes per second: 22050 samples of two bytes make 44100.
    PutLittle(bytes, 28, SampleRate * 2, 4);
    PutLittle(bytes, 32, 2, 2);
    PutLittle(bytes, 34, 16, 2);
    tag(36, "data");
    PutLittle(bytes, 40, DataBytes, 4);
    WriteWhole(NativePath(gamePath.c_str()), bytes);
}

void WriteGameAssets() {
    for (const GameAsset& asset : GameAssets()) {
        if (asset.kind == AssetKind::Sound)
            WriteSound(asset.path);
        else
            WritePicture(asset.path, asset.width, asset.height, asset.kind == Masked);
    }
}

bool FileExists(const std::string& gamePath) {
    std::error_code ignored;
    return fs::exists(NativePath(gamePath.c_str()), ignored);
}

// False covers both a file that was not there and one that could not be removed.
bool RemoveFile(const std::string& gamePath) {
    std::error_code ignored;
    return fs::remove(NativePath(gamePath.c_str()), ignored);
}

bool MakeFileReadOnly(const std::string& gamePath) {
    std::string nativePath = NativePath(gamePath.c_str());
    if (chmod(nativePath.c_str(), 0444) != 0) return false;
    // Root writes through any mode bits; the immutable flag stops it too.
    if (OpensForUpdate(nativePath) && ChangeImmutableFlag(nativePath, true))
        immutableFiles.push_back(fs::absolute(nativePath).lexically_normal().string());
    // Reports what a fresh attempt to open shows, so the result is false if the file can still be
    // written despite the steps above.
    return !OpensForUpdate(nativePath);
}

// A file that cannot be opened gives an empty vector, the same as an empty file; use FileExists
// where the difference matters.
std::vector<unsigned char> ReadFileBytes(const std::string& gamePath) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(NativePath(gamePath.c_str()).c_str(), "rb");
    if (!file) return bytes;
    unsigned char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

void WriteFileBytes(const std::string& gamePath, const std::vector<unsigned char>& bytes) {
    WriteWhole(NativePath(gamePath.c_str()), bytes);
}

// Overwrites bytes 2 to 53 with 0xFF, leaving the two signature bytes and the pixels alone. Width
// and height then read as -1 when taken as signed numbers.
void DamagePictureHeader(const std::string& gamePath) {
    std::string nativePath = NativePath(gamePath.c_str());
    std::FILE* file = std::fopen(nativePath.c_str(), "r+b");
    if (!file) throw std::runtime_error("cannot open " + nativePath);
    std::vector<unsigned char> garbage(BmpHeaderSize - 2, 0xFF);
    std::fseek(file, 2, SEEK_SET);
    std::fwrite(garbage.data(), 1, garbage.size(), file);
    std::fclose(file);
}

}  // namespace testkit
