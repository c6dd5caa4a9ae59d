#include "game.h"
void UpdateLogo() {}
