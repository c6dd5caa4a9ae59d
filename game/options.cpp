#include "game.h"
void LayOutOptions() {}
void UpdateOptions() {}
void OptionsLeftClick(int, int) {}
void OptionsRightClick() {}
