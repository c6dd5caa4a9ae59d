// Asset folders for the game's tests: a fresh temporary folder with GDF/ and
// SE/ that the test runs in, filled with every picture and sound the game
// loads. The pictures are valid 24-bit BMP files of their true sizes; their
// pixels are all black (the files are written sparse, so even the big ones
// cost next to nothing).
//
// Every path below is a game path (".\GDF\A-01.gd"), taken through NativePath
// and so relative to the working directory, as the game's own are.
#pragma once

#include <string>
#include <vector>

namespace testkit {

enum class AssetKind { PlainPicture, MaskedPicture, Sound };

struct GameAsset {
    const char* path;        // the game's path, e.g. ".\GDF\AL.gd"
    AssetKind kind;
    int width;               // pictures only
    int height;
};

// Every file the game loads, with its kind and size. The numbered gallery
// files are there for picture 0 only (SG-00, C-00), the reaction pictures for
// zones 1 to 6 (H-01 .. H-06).
const std::vector<GameAsset>& GameAssets();

// Creates a fresh temporary folder with GDF/ and SE/ and makes it the working
// directory; with writeGameAssets, writes every file of GameAssets(). The
// destructor restores the previous working directory and removes the folder,
// read-only files included. Throws std::runtime_error when the folder cannot
// be made.
struct AssetFolder {
    explicit AssetFolder(bool writeGameAssets = true);
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    std::string path;               // the folder, absolute
    std::string previousDirectory;
};

// Writes a 24-bit BMP of width x height; a negative height writes a top-down
// file. A masked file holds two blanks in place of its "BM". Throws
// std::runtime_error when the file cannot be written.
void WritePicture(const std::string& gamePath, int width, int height, bool masked);
// Writes a short silent PCM WAV file.
void WriteSound(const std::string& gamePath);
void WriteGameAssets();

bool FileExists(const std::string& gamePath);
bool RemoveFile(const std::string& gamePath);
// Makes the file impossible to open for writing, even for root (there it sets
// the file's immutable flag). False when that could not be done; a test that
// needs it should skip then.
bool MakeFileReadOnly(const std::string& gamePath);
// The file's bytes; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::string& gamePath);
void WriteFileBytes(const std::string& gamePath, const std::vector<unsigned char>& bytes);
// Spoils a picture's header after its first two bytes, keeping its length, so
// that no BMP reader accepts it even with "BM" in front.
void DamagePictureHeader(const std::string& gamePath);

}  // namespace testkit
