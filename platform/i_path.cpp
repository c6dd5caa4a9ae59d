/*
 * Turns backslashes in game paths into forward slashes.
 */
#include "kit.h"

std::string NativePath(const char* gamePath) {
    // Constructing std::string from null is undefined.
    std::string path(gamePath ? gamePath : "");
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}
