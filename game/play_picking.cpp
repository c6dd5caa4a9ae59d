#include "play.h"
void UpdateZoneHover(int, int) {}
void RunPickingStep() {}
void RunPickPause() {}
void RunChoiceStep(int, int) {}
void HandleZoneClick(int, int, PathBuffer&) {}
void HandleChoiceClick(PathBuffer&) {}
