// The writers of the game's pictures and sounds, one per screen.
#pragma once

#include "paint.h"

#include <string>

struct Zone {
    const char* name;
    int x, y;       // top-left of its 45 x 45 touch area on the play backdrop
    Colour colour;  // its colour in tags, labels and its reaction strip
};

constexpr int ZoneCount = 6;
constexpr int ZoneSize = 45;

// Zone n is entry n - 1: the valley's six places.
constexpr Zone Zones[ZoneCount] = {
    {"Old Oak", 60, 130, {70, 150, 60}},   {"Windmill", 135, 140, {200, 120, 60}}, {"Pond", 450, 350, {60, 130, 210}},
    {"Flowers", 485, 430, {210, 80, 150}}, {"Bridge", 387, 243, {150, 100, 60}},   {"Castle", 460, 85, {120, 90, 180}},
};

void writeTitlePictures();
void writePlayPictures();
void writeReactionPictures();
void writeGalleryPictures();
void writeOptionsPictures();
void writeSounds(const std::string& folder);
