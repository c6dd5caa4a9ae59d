#include "play.h"
void UpdateZoneHover(int, int) {}
void RunPickingStep() {}
void RunPickPause() {}
void RunChoiceStep(int, int) {}
void HandleZoneClick(int, int) {}
void HandleChoiceClick(PathBuffer&) {}
