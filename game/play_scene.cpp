#include "game.h"
void ResetTurn() {}
void LayOutPlay() {}
