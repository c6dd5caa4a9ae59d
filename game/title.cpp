#include "game.h"
void LayOutTitle() {}
void UpdateTitle() {}
void TitleLeftClick() {}
void TitleRightClick() {}
