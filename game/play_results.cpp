#include "play.h"
void RunReactionPause() {}
void RunReaction() {}
void RunResult() {}
void RunWrapUp() {}
void ShowResultsTable() {}
void CloseResultsTable() {}
