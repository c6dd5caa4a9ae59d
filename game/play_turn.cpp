#include "game.h"
void UpdatePlay() {}
void PlayLeftClick(int, int, PathBuffer&) {}
