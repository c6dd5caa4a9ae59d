// The valley's six places and its sky, drawn at any scale: small on the
// play backdrop, large in their reaction strips.
#pragma once

#include "paint.h"

void drawOak(Canvas& canvas, Point crown, double scale, double sway);
// One blade is tipped red, so a turn of any angle shows.
void drawWindmill(Canvas& canvas, Point centre, double scale, double bladeTurnDegrees);
void drawPond(Canvas& canvas, Point centre, double scale);
void drawFlower(Canvas& canvas, Point head, double size, Colour petals);
void drawBridge(Canvas& canvas, Point centre, double scale);
// flagHeight 0..1 runs the flag up its pole; windows light from the left.
void drawCastle(Canvas& canvas, Point centre, double scale, double flagHeight, int litWindows);
void drawFirework(Canvas& canvas, Point centre, double radius, Colour colour);
void drawCloud(Canvas& canvas, Point centre, double scale);
