/*
 * Paints pictures in memory on 32-bit SDL surfaces and writes them out as picture files. A Shape
 * answers whether a point lies inside and a Paint gives the colour at a point; fillShape samples
 * the Shape and passes the resulting coverage to blendPixel, which also receives the glyphs that
 * drawText renders. Rectangles, gradients and blits overwrite pixels directly instead. The font
 * cache and the output folder are shared by the whole file, so openFonts must run before drawText,
 * and setPictureFolder before savePicture. A canvas belongs to its creator until freeCanvas or
 * savePicture releases it. Errors end the program through fail.
 */
#include "paint.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const RegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The game reads these as they stand; every other picture is stored masked.
const char* const PlainPictures[] = {"AL", "A-01", "A-01B", "A-00B", "A-03", "A-04"};
// Drawn opaque as the screen's backdrop, so black is an ordinary colour there.
const char* const BackdropPictures[] = {"A-01", "S-01", "A-03", "A-04"};
// Drawn as sprites that must cover the whole screen: no pixel may key out.
const char* const CoveringPictures[] = {"A-00B", "C-00"};

// Size, weight and outline together form the cache key. The outline width is a setting of the
// TTF_Font itself, so the outlined and plain forms of one size need separate entries.
struct LoadedFont {
    int size;
    bool bold;
    int outline;
    TTF_Font* font;
};

// Owns the open fonts. Pointers returned by openFont stay valid until closeFonts.
std::vector<LoadedFont> loadedFonts;
std::string pictureFolder = ".";

// N is deduced from the array, so a list can grow without a separate count. Comparing with a
// std::string compares the characters, not the pointers.
template <size_t N>
bool listed(const char* const (&names)[N], const std::string& name) {
    return std::find_if(std::begin(names), std::end(names),
                        [&](const char* listedName) { return name == listedName; }) != std::end(names);
}

// The pitch is in bytes and may be larger than 4 x width, so the row is found by byte offset
// before the cast. Neither this nor the two pixel accessors check their coordinates; callers must
// stay inside the canvas.
Uint32* pixelRow(const Canvas& canvas, int y) {
    auto* bytes = static_cast<Uint8*>(canvas.surface->pixels);
    return reinterpret_cast<Uint32*>(bytes + y * canvas.surface->pitch);
}

// Packs the colour as 0x00RRGGBB, the layout of RGB888: {200, 120, 60} becomes 0xC8783C.
void setPixel(Canvas& canvas, int x, int y, Colour c) {
    pixelRow(canvas, y)[x] = (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
}

bool isTransparent(Colour c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// In 16-bit colour these reduce to black and would vanish from a sprite.
bool vanishesIn16Bit(Colour c) { return !isTransparent(c) && c.r < 8 && c.g < 4 && c.b < 8; }

int canvasWidth(const Canvas& canvas) { return canvas.surface->w; }
int canvasHeight(const Canvas& canvas) { return canvas.surface->h; }

Colour pixelAt(const Canvas& canvas, int x, int y) {
    Uint32 value = pixelRow(canvas, y)[x];
    return {Uint8(value >> 16), Uint8(value >> 8), Uint8(value)};
}

// Clips to the canvas, so shapes and text may hang over its edges. On a black pixel the colour is
// set whole from half coverage upwards and otherwise dropped: 8 of 16 samples paint it, 7 leave it
// black. On other pixels the coverage is the mixing weight.
void blendPixel(Canvas& canvas, int x, int y, Colour colour, double coverage) {
    if (x < 0 || y < 0 || x >= canvasWidth(canvas) || y >= canvasHeight(canvas) || coverage <= 0) return;
    Colour below = pixelAt(canvas, x, y);
    if (isTransparent(below)) {
        if (coverage >= 0.5) setPixel(canvas, x, y, colour);
        return;
    }
    setPixel(canvas, x, y, mix(below, colour, std::min(coverage, 1.0)));
}

// Even-odd test: a ray to the right of the point flips the answer at every edge it crosses. The
// points are moved into the closure, so the Shape outlives the caller's vector.
Shape polygon(std::vector<Point> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // The first condition holds only if the edge's ends lie on different sides of y, so
            // a.y and b.y differ and the division is never by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

// Measures the distance to the nearest point of the segment. Clamping t to 0..1 gives the line
// round ends, and a line of zero length becomes a dot of diameter width.
Shape thickLine(Point from, Point to, double width) {
    return [=](double x, double y) {
        double dx = to.x - from.x, dy = to.y - from.y;
        double lengthSquared = dx * dx + dy * dy;
        double t =
            lengthSquared > 0 ? std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
        double nx = from.x + t * dx - x, ny = from.y + t * dy - y;
        return nx * nx + ny * ny <= width * width / 4;
    };
}

// Leaves a margin of a pixel or more for partly covered edges. For x0 = 10.2 and x1 = 19.5, left
// is 9 and the width 13, so columns 9 to 21 are sampled.
SDL_Rect boundsAround(double x0, double y0, double x1, double y1) {
    int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    return {left, top, int(std::ceil(x1)) + 2 - left, int(std::ceil(y1)) + 2 - top};
}

Paint solid(Colour colour) {
    return [=](double, double) { return colour; };
}

// Returns the cached font or opens and caches a new one. The cache keeps ownership, so callers
// must not close the result.
TTF_Font* openFont(int size, bool bold, int outline) {
    for (const LoadedFont& loaded : loadedFonts)
        if (loaded.size == size && loaded.bold == bold && loaded.outline == outline) return loaded.font;
    const char* path = bold ? BoldFontPath : RegularFontPath;
    TTF_Font* font = TTF_OpenFont(path, size);
    if (!font)
        fail(std::string("cannot open the font ") + path + " (Debian package fonts-dejavu-core): " + TTF_GetError());
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    loadedFonts.push_back({size, bold, outline, font});
    return font;
}

// Decodes UTF-8 that is expected to be valid. The lead byte gives the length and its low bits: for
// C2 B7 the length is 2, the mask 0x1F leaves 2, and (2 << 6) | 0x37 is 0xB7. The inner loop stops
// at the end of the text, so a cut-off sequence is not read past.
std::vector<Uint32> codePoints(const std::string& text) {
    std::vector<Uint32> points;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        Uint32 point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// Renders in white because only the alpha is used later. The conversion to ARGB8888 puts that
// alpha in the top byte, where compositeGlyphs reads it. The caller frees the surface.
SDL_Surface* renderGlyphs(TTF_Font* font, const std::string& text) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) fail("cannot render the text \"" + text + "\": " + TTF_GetError());
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyphs) fail(std::string("cannot convert rendered text: ") + SDL_GetError());
    return glyphs;
}

// The glyphs' alpha is their coverage; the colour runs from top to bottom
// between glyphTop and glyphBottom (screen rows of the canvas).
void compositeGlyphs(Canvas& canvas, SDL_Surface* glyphs, int left, int top, Colour topColour, Colour bottomColour,
                     int glyphTop, int glyphBottom) {
    for (int y = 0; y < glyphs->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        // Rows above glyphTop keep the top colour, and rows below glyphBottom, such as descenders,
        // the bottom one. Equal limits give t = 0, hence one flat colour; the outline pass uses
        // this with 0, 0.
        double t =
            glyphBottom > glyphTop ? std::clamp(double(top + y - glyphTop) / (glyphBottom - glyphTop), 0.0, 1.0) : 0.0;
        Colour colour = mix(topColour, bottomColour, t);
        for (int x = 0; x < glyphs->w; ++x) {
            Uint32 alpha = row[x] >> 24;
            if (alpha) blendPixel(canvas, left + x, top + y, colour, alpha / 255.0);
        }
    }
}

}  // namespace

// Never returns, which is why callers go on to use a pointer right after testing it.
void fail(const std::string& message) {
    std::fprintf(stderr, "make_assets: %s\n", message.c_str());
    std::exit(1);
}

Canvas makeCanvas(int width, int height, Colour fill) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) fail(std::string("cannot create a picture: ") + SDL_GetError());
    Canvas canvas{surface};
    fillRect(canvas, {0, 0, width, height}, fill);
    return canvas;
}

// Clearing the pointer makes a second call harmless, since SDL_FreeSurface accepts null. Other
// copies of the Canvas would still hold the freed surface.
void freeCanvas(Canvas& canvas) {
    SDL_FreeSurface(canvas.surface);
    canvas.surface = nullptr;
}

// Rounds to the nearest value: from 100 to 200 at 0.35 gives 135. t must lie in 0..1, because the
// result is cast to Uint8 without a clamp.
Colour mix(Colour a, Colour b, double t) {
    auto channel = [t](Uint8 from, Uint8 to) { return static_cast<Uint8>(std::lround(from + (to - from) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Overwrites without blending, so it can also lay down black. SDL clips the rectangle to the
// surface.
void fillRect(Canvas& canvas, SDL_Rect rect, Colour colour) {
    if (SDL_FillRect(canvas.surface, &rect, SDL_MapRGB(canvas.surface->format, colour.r, colour.g, colour.b)))
        fail(std::string("cannot fill a rectangle: ") + SDL_GetError());
}

// Dividing by h - 1 makes the last row exactly the bottom colour. A single row takes the top
// colour, which avoids 0 / 0.
void fillGradient(Canvas& canvas, SDL_Rect rect, Colour top, Colour bottom) {
    for (int row = 0; row < rect.h; ++row)
        fillRect(canvas, {rect.x, rect.y + row, rect.w, 1},
                 mix(top, bottom, rect.h > 1 ? double(row) / (rect.h - 1) : 0.0));
}

Shape circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Shape ring(double cx, double cy, double outer, double inner) {
    return subtract(circle(cx, cy, outer), circle(cx, cy, inner));
}

// The clamps find the nearest point of an inner rectangle whose corners are the centres of the
// rounded corners; the point is inside if that is at most radius away. The radius must not exceed
// half the shorter side, or std::clamp would get its limits reversed.
Shape roundedRect(double x, double y, double w, double h, double radius) {
    return [=](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        double nearestX = std::clamp(px, x + radius, x + w - radius);
        double nearestY = std::clamp(py, y + radius, y + h - radius);
        return (px - nearestX) * (px - nearestX) + (py - nearestY) * (py - nearestY) <= radius * radius;
    };
}

Shape subtract(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

// Holds the end colours outside y0..y1. The two limits must differ, as their difference is the
// divisor.
Paint verticalGradient(Colour top, Colour bottom, double y0, double y1) {
    return [=](double, double y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}

// Counts the samples inside the shape, at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
// directions; 10 hits of 16 give a coverage of 0.625. The paint is asked once, at the pixel's
// centre. Parts of the shape outside bounds are cut off.
void fillShape(Canvas& canvas, SDL_Rect bounds, const Shape& shape, const Paint& paint) {
    constexpr int Samples = 4;
    int x0 = std::max(bounds.x, 0), y0 = std::max(bounds.y, 0);
    int x1 = std::min(bounds.x + bounds.w, canvasWidth(canvas));
    int y1 = std::min(bounds.y + bounds.h, canvasHeight(canvas));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) hits += shape(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples);
            if (hits) blendPixel(canvas, x, y, paint(x + 0.5, y + 0.5), double(hits) / (Samples * Samples));
        }
}

void fillShape(Canvas& canvas, SDL_Rect bounds, const Shape& shape, Colour colour) {
    fillShape(canvas, bounds, shape, solid(colour));
}

void fillCircle(Canvas& canvas, double cx, double cy, double radius, Colour colour) {
    fillShape(canvas, boundsAround(cx - radius, cy - radius, cx + radius, cy + radius), circle(cx, cy, radius), colour);
}

void fillEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, Colour colour) {
    fillShape(canvas, boundsAround(cx - rx, cy - ry, cx + rx, cy + ry), ellipse(cx, cy, rx, ry), colour);
}

// Needs at least one point, because the bounds start from points[0].
void fillPolygon(Canvas& canvas, const std::vector<Point>& points, Colour colour) {
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    fillShape(canvas, boundsAround(x0, y0, x1, y1), polygon(points), colour);
}

void drawLine(Canvas& canvas, Point from, Point to, double width, Colour colour) {
    double half = width / 2;
    fillShape(canvas,
              boundsAround(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
                           std::max(from.y, to.y) + half),
              thickLine(from, to, width), colour);
}

// Alternates outer and inner corners: 5 tips give 10 points, 36 degrees apart. As y grows
// downwards, the default turn of -90 points the first tip up.
std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int tips, double turnDegrees) {
    std::vector<Point> points;
    for (int i = 0; i < tips * 2; ++i) {
        double angle = (turnDegrees + i * 180.0 / tips) * Pi / 180;
        double radius = i % 2 ? inner : outer;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

// The first corner lies at turnDegrees, so 4 corners turned by 45 give an upright square and
// turned by 0 a diamond.
std::vector<Point> regularPolygon(double cx, double cy, double radius, int corners, double turnDegrees) {
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        double angle = (turnDegrees + i * 360.0 / corners) * Pi / 180;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

// The border is what stays visible of a full plate in the border colour after a smaller plate is
// painted over it. Reducing the radius by the border width keeps the curves concentric: radius 14
// with border 3 gives 11 inside. The sides must be longer than twice the border.
void drawPlate(Canvas& canvas, SDL_Rect rect, double radius, Colour top, Colour bottom, Colour border,
               double borderWidth) {
    double x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    fillShape(canvas, rect, roundedRect(x, y, w, h, radius), border);
    double inset = borderWidth;
    fillShape(canvas, rect,
              roundedRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(radius - inset, 0.0)),
              verticalGradient(top, bottom, y + inset, y + h - inset));
}

TextStyle plainText(int size, bool bold, Colour colour) { return {size, bold, colour, colour, 0, colour}; }

TextStyle outlinedText(int size, bool bold, Colour colour, Colour outlineColour, int outline) {
    return {size, bold, colour, colour, outline, outlineColour};
}

// TTF_Init must come before the first font is opened. Loading both weights here reports a missing
// font file before any picture is painted.
void openFonts() {
    if (TTF_Init() != 0) fail(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    openFont(12, false, 0);
    openFont(12, true, 0);
}

// The fonts must be closed before TTF_Quit shuts the library down.
void closeFonts() {
    for (LoadedFont& loaded : loadedFonts) TTF_CloseFont(loaded.font);
    loadedFonts.clear();
    TTF_Quit();
}

void drawText(Canvas& canvas, const std::string& text, SDL_Rect box, const TextStyle& style, Align align) {
    int size = style.size;
    int width = 0, height = 0;
    TTF_Font* font = nullptr;
    // Goes down one size at a time, counting the outline on both sides. At size 6 it gives up
    // shrinking, so very long text can still be wider than the box. The sizes tried stay in the
    // cache.
    for (;; --size) {
        font = openFont(size, style.bold, 0);
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0)
            fail("cannot measure the text \"" + text + "\": " + TTF_GetError());
        if (width + 2 * style.outline <= box.w || size <= 6) break;
    }
    // A missing glyph would otherwise be rendered as the font's placeholder symbol without an
    // error.
    for (Uint32 point : codePoints(text))
        if (!TTF_GlyphIsProvided32(font, point)) fail("the font has no glyph for a character of \"" + text + "\"");

    int minX, maxX, minY, capHeight, advance;
    // Centring uses the height of a capital H, so descenders do not shift a label. With box.y = 0,
    // a height of 30 and capitals of 12, the baseline is at 21 and the capitals start at 9.
    TTF_GlyphMetrics32(font, 'H', &minX, &maxX, &minY, &capHeight, &advance);
    int ascent = TTF_FontAscent(font);
    int baseline = box.y + (box.h + capHeight) / 2;
    int top = baseline - ascent;
    int left = align == Align::Left    ? box.x + style.outline
               : align == Align::Right ? box.x + box.w - width - style.outline
                                       : box.x + (box.w - width) / 2;

    // The outlined glyphs reach further out by the outline width, hence the shift up and left.
    // They go first so that the fill covers their middle, and use the shrunk size to match it.
    if (style.outline > 0) {
        SDL_Surface* outline = renderGlyphs(openFont(size, style.bold, style.outline), text);
        compositeGlyphs(canvas, outline, left - style.outline, top - style.outline, style.outlineColour,
                        style.outlineColour, 0, 0);
        SDL_FreeSurface(outline);
    }
    SDL_Surface* glyphs = renderGlyphs(font, text);
    compositeGlyphs(canvas, glyphs, left, top, style.top, style.bottom, baseline - capHeight, baseline);
    SDL_FreeSurface(glyphs);
}

// Unsigned wraparound is part of the mixing. The low 24 bits divided by 2^24 give a result that
// can be 0, as for n = 0, but never 1.
double hashUnit(unsigned n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    return (n & 0xFFFFFF) / double(0x1000000);
}

// Black pixels are copied too, replacing what the target held there.
void blitCanvas(Canvas& target, const Canvas& source, int x, int y) {
    SDL_Rect place{x, y, canvasWidth(source), canvasHeight(source)};
    if (SDL_BlitSurface(source.surface, nullptr, target.surface, &place) != 0)
        fail(std::string("cannot copy a frame into its strip: ") + SDL_GetError());
}

Canvas downscale(const Canvas& source, int width, int height) {
    Canvas result = makeCanvas(width, height);
    double stepX = double(canvasWidth(source)) / width, stepY = double(canvasHeight(source)) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each target pixel averages its own block of source pixels. From 640 to 100 the step
            // is 6.4, so column 1 covers source columns 6 to 11. The max keeps a block at least
            // one pixel wide when enlarging.
            int sx0 = int(x * stepX), sx1 = std::max(sx0 + 1, int((x + 1) * stepX));
            int sy0 = int(y * stepY), sy1 = std::max(sy0 + 1, int((y + 1) * stepY));
            double r = 0, g = 0, b = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    Colour c = pixelAt(source, sx, sy);
                    r += c.r, g += c.g, b += c.b;
                }
            double count = double(sx1 - sx0) * (sy1 - sy0);
            setPixel(result, x, y,
                     {Uint8(std::lround(r / count)), Uint8(std::lround(g / count)), Uint8(std::lround(b / count))});
        }
    return result;
}

// The folder must already exist; savePicture does not create it.
void setPictureFolder(const std::string& folder) { pictureFolder = folder; }

// Takes over the canvas: its surface is null afterwards, so anything still needed from it must be
// read first.
void savePicture(Canvas& canvas, const std::string& name) {
    if (!listed(BackdropPictures, name)) {
        for (int y = 0; y < canvasHeight(canvas); ++y)
            for (int x = 0; x < canvasWidth(canvas); ++x) {
                Colour c = pixelAt(canvas, x, y);
                // {7, 3, 7} is refused while {8, 0, 0} passes. Exact black is refused just for the
                // covering pictures, since other sprites use it as their see-through part.
                if (vanishesIn16Bit(c) || (listed(CoveringPictures, name) && isTransparent(c)))
                    fail(name + " has a pixel at " + std::to_string(x) + "," + std::to_string(y) +
                         " that would be drawn transparent");
            }
    }
    std::string path = pictureFolder + "/" + name + ".gd";
    if (SDL_SaveBMP(canvas.surface, path.c_str()) != 0) fail("cannot write " + path + ": " + SDL_GetError());
    if (!listed(PlainPictures, name)) {
        // Mode r+b overwrites the first two bytes and keeps the rest, where wb would empty the
        // file. The file is closed even after a failed write, and a failing close counts as an
        // error too.
        FILE* file = std::fopen(path.c_str(), "r+b");
        if (!file) fail("cannot reopen " + path + " to mask it");
        bool written = std::fwrite("  ", 1, 2, file) == 2;
        if (std::fclose(file) != 0 || !written) fail("cannot mask " + path);
    }
    freeCanvas(canvas);
}
