#include "play.h"
void ApplyMessageStep() {}
void UpdatePlay() {}
void PlayLeftClick(int, int, PathBuffer&) {}
