// Small software painter for the asset generator: RGB canvases, antialiased
// shapes, text through SDL2_ttf, and the game's picture files.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

constexpr double Pi = 3.14159265358979323846;

struct Colour {
    Uint8 r, g, b;
};

// Pure black is the transparent colour of every picture the game draws as a
// sprite, so painting treats a black pixel as "nothing here yet": antialiased
// edges drawn onto it are either set or not, never blended towards black.
constexpr Colour Transparent{0, 0, 0};

struct Point {
    double x, y;
};

struct Canvas {
    SDL_Surface* surface;  // SDL_PIXELFORMAT_RGB888
};

[[noreturn]] void fail(const std::string& message);

Canvas makeCanvas(int width, int height, Colour fill = Transparent);
void freeCanvas(Canvas& canvas);

Colour mix(Colour a, Colour b, double t);

void fillRect(Canvas& canvas, SDL_Rect rect, Colour colour);
void fillGradient(Canvas& canvas, SDL_Rect rect, Colour top, Colour bottom);

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Colour(double x, double y)>;

Shape circle(double cx, double cy, double radius);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape ring(double cx, double cy, double outer, double inner);
Shape roundedRect(double x, double y, double w, double h, double radius);
Shape subtract(Shape a, Shape b);

Paint verticalGradient(Colour top, Colour bottom, double y0, double y1);

// Antialiased fill (4 x 4 samples a pixel) of the shape within bounds.
void fillShape(Canvas& canvas, SDL_Rect bounds, const Shape& shape, const Paint& paint);
void fillShape(Canvas& canvas, SDL_Rect bounds, const Shape& shape, Colour colour);
void fillCircle(Canvas& canvas, double cx, double cy, double radius, Colour colour);
void fillEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, Colour colour);
void fillPolygon(Canvas& canvas, const std::vector<Point>& points, Colour colour);
void drawLine(Canvas& canvas, Point from, Point to, double width, Colour colour);

std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int tips, double turnDegrees = -90);
std::vector<Point> regularPolygon(double cx, double cy, double radius, int corners, double turnDegrees);

// A rounded plate with a vertical gradient and a border: buttons, panels, tags.
void drawPlate(Canvas& canvas, SDL_Rect rect, double radius, Colour top, Colour bottom, Colour border,
               double borderWidth);

enum class Align { Left, Centre, Right };

struct TextStyle {
    int size;
    bool bold;
    Colour top;     // text colour at the top of the glyphs...
    Colour bottom;  // ...and at their foot (the same for plain text)
    int outline;    // outline width in pixels, 0 for none
    Colour outlineColour;
};

TextStyle plainText(int size, bool bold, Colour colour);
TextStyle outlinedText(int size, bool bold, Colour colour, Colour outlineColour, int outline = 1);

void openFonts();
void closeFonts();
// Draws one line of text centred vertically in the box; shrinks the size until
// it fits the box's width.
void drawText(Canvas& canvas, const std::string& text, SDL_Rect box, const TextStyle& style,
              Align align = Align::Centre);

// A fixed pseudo-random value in 0..1 for n: scattered stars and flowers that
// come out the same in every run.
double hashUnit(unsigned n);

// Copies the whole of source into target with its top-left at (x, y): the
// frames of a strip are painted one by one and then put in place.
void blitCanvas(Canvas& target, const Canvas& source, int x, int y);

// Box-filtered reduction, for thumbnails.
Canvas downscale(const Canvas& source, int width, int height);

void setPictureFolder(const std::string& folder);
// Writes <folder>/<name>.gd as a BMP (masked pictures get their "BM" blanked)
// and releases the canvas.
void savePicture(Canvas& canvas, const std::string& name);
