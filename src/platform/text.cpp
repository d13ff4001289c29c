// text.cpp — image fonts, text metrics, text drawing and TextFormat.
//
// Image fonts follow raylib's layout: glyphs stand in rows on a MAGENTA key, the first glyph is
// character 32. The loader reads the picture exactly as raylib does (gaps taken from the first
// glyph's corner, widths measured along each row's top line), because the game's layout depends
// on the resulting metrics to the pixel.
#include "core.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FONT_MAX_GLYPHS 256
#define TEXTFORMAT_BUFFERS 4
#define TEXTFORMAT_LENGTH 1024

static Font DefaultFont;
static bool DefaultFontLoaded;

// Fonts loaded from pictures and not unloaded yet. UnloadFont frees only a font listed here,
// so a copy unloaded twice, or kept past CloseWindow (which releases every font left, their
// textures going with the window), is never freed twice nor deletes a later texture by its old
// id. The list grows while fonts load, never during play.
static Font *LiveFonts;
static int LiveFontCount, LiveFontCapacity;

static bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// ---------------------------------------------------------------- loading

// The glyph rectangles of an image font. Returns the glyph count; *base the glyphs' height.
static int FindGlyphs(const Color *pixels, int width, int height, Color key, Rectangle *recs, int *base)
{
    // The first pixel that is not key gives both gaps: its x the space left of and between the
    // glyphs, its y the space above and between the rows.
    int gapX = 0, gapY = 0;
    bool found = false;
    for (gapY = 0; gapY < height && !found; gapY++) {
        for (gapX = 0; gapX < width; gapX++) {
            if (!SameColor(pixels[gapY * width + gapX], key)) { found = true; break; }
        }
        if (found) break;
    }
    if (!found) return 0;
    // The glyphs' height, down the first glyph's left column.
    int glyphHeight = 0;
    while (gapY + glyphHeight < height && !SameColor(pixels[(gapY + glyphHeight) * width + gapX], key)) {
        glyphHeight++;
    }
    *base = glyphHeight;

    int count = 0;
    for (int top = gapY; top < height && count < FONT_MAX_GLYPHS; top += glyphHeight + gapY) {
        const Color *line = pixels + top * width;
        int x = gapX;
        while (x < width && !SameColor(line[x], key) && count < FONT_MAX_GLYPHS) {
            int glyphWidth = 0;
            while (x + glyphWidth < width && !SameColor(line[x + glyphWidth], key)) glyphWidth++;
            recs[count++] = Rectangle{(float)x, (float)top, (float)glyphWidth, (float)glyphHeight};
            x += glyphWidth + gapX;
        }
        if (glyphHeight + gapY <= 0) break;
    }
    return count;
}

// True when the picture holds at least one key pixel. Without any, there is no glyph layout to
// read (the whole picture would pass for one glyph), so the picture is refused.
static bool HasKeyPixel(const Color *pixels, int count, Color key)
{
    for (int i = 0; i < count; i++) {
        if (SameColor(pixels[i], key)) return true;
    }
    return false;
}

static void FreeFontData(Font font)
{
    if (font.glyphs) {
        for (int i = 0; i < font.glyphCount; i++) UnloadImage(font.glyphs[i].image);
    }
    free(font.glyphs);
    free(font.recs);
}

static bool TrackFont(Font font)
{
    if (LiveFontCount == LiveFontCapacity) {
        int capacity = LiveFontCapacity ? LiveFontCapacity * 2 : 16;
        Font *grown = (Font *)realloc(LiveFonts, sizeof(Font) * (size_t)capacity);
        if (!grown) return false;
        LiveFonts = grown;
        LiveFontCapacity = capacity;
    }
    LiveFonts[LiveFontCount++] = font;
    return true;
}

// Takes the font off the list into *tracked; false when it is not there (never loaded, or already
// freed). A copy kept past CloseWindow may point where a later font's arrays now live: both of its
// arrays must match, and what is freed is always the listed font's own, never the copy's.
static bool UntrackFont(Font font, Font *tracked)
{
    for (int i = 0; font.glyphs && i < LiveFontCount; i++) {
        if (LiveFonts[i].glyphs == font.glyphs && LiveFonts[i].recs == font.recs) {
            *tracked = LiveFonts[i];
            LiveFonts[i] = LiveFonts[--LiveFontCount];
            return true;
        }
    }
    return false;
}

void CoreReleaseFonts(void)
{
    for (int i = 0; i < LiveFontCount; i++) {
        UnloadTexture(LiveFonts[i].texture);
        FreeFontData(LiveFonts[i]);
    }
    free(LiveFonts);
    LiveFonts = NULL;
    LiveFontCount = LiveFontCapacity = 0;
}

// Key pixels become clear, so that only the glyphs show.
static void ClearKeyPixels(Color *pixels, int count, Color key)
{
    for (int i = 0; i < count; i++) {
        if (SameColor(pixels[i], key)) pixels[i] = Color{0, 0, 0, 0};
    }
}

// The font's texture and glyphs, cut from the picture with its key pixels cleared, the glyph
// at found[i] standing for character firstChar + i. False after a warning when memory runs out.
static bool FillFont(Font *font, Image clear, const Rectangle *found, int count, int base,
                     int firstChar)
{
    font->recs = (Rectangle *)malloc(sizeof(Rectangle) * count);
    font->glyphs = (GlyphInfo *)calloc(count, sizeof(GlyphInfo));
    if (!font->recs || !font->glyphs) {
        free(font->recs);
        free(font->glyphs);
        CoreWarn("FONT: Out of memory for %i glyphs, no glyphs loaded", count);
        return false;
    }
    font->texture = LoadTextureFromImage(clear);
    font->baseSize = base;
    font->glyphCount = count;
    font->glyphPadding = 0;
    for (int i = 0; i < count; i++) {
        font->recs[i] = found[i];
        font->glyphs[i].value = firstChar + i;
        font->glyphs[i].image = ImageFromImage(clear, found[i]);
    }
    return true;
}

Font LoadFontFromImage(Image image, Color key, int firstChar)
{
    Color *pixels = LoadImageColors(image);
    if (!pixels) {
        CoreWarn("FONT: Font image is empty, no glyphs loaded");
        return Font{};
    }
    if (!HasKeyPixel(pixels, image.width * image.height, key)) {
        UnloadImageColors(pixels);
        CoreWarn("FONT: Font image has no key colour, no glyphs loaded");
        return Font{};
    }
    static Rectangle found[FONT_MAX_GLYPHS];
    int base = 0;
    int count = FindGlyphs(pixels, image.width, image.height, key, found, &base);
    ClearKeyPixels(pixels, image.width * image.height, key);
    if (count == 0) {
        UnloadImageColors(pixels);
        CoreWarn("FONT: No glyphs found in the font image");
        return Font{};
    }
    Image clear = {pixels, image.width, image.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    Font font = {};
    bool filled = FillFont(&font, clear, found, count, base, firstChar);
    UnloadImageColors(pixels);
    if (!filled) return Font{};
    if (!TrackFont(font)) {
        UnloadTexture(font.texture);
        FreeFontData(font);
        CoreWarn("FONT: Out of memory for the font list, no glyphs loaded");
        return Font{};
    }
    return font;
}

Font GetFontDefault(void)
{
    if (!DefaultFontLoaded) {
        Image image = CoreBuildDefaultFontImage();
        DefaultFont = LoadFontFromImage(image, Color{255, 0, 255, 255}, 32);
        UnloadImage(image);
        DefaultFontLoaded = true;
    }
    return DefaultFont;
}

void CoreUnloadDefaultFont(void)
{
    if (!DefaultFontLoaded) return;
    Font tracked;
    UntrackFont(DefaultFont, &tracked);
    UnloadTexture(DefaultFont.texture);
    FreeFontData(DefaultFont);
    DefaultFont = Font{};
    DefaultFontLoaded = false;
}

// An image font (a PNG, the one format LoadImage decodes). A missing or broken file gives the
// default font and a warning.
Font LoadFont(const char *fileName)
{
    Image image = CoreLoadPicture(fileName);
    Font font = {};
    if (image.data) {
        font = LoadFontFromImage(image, Color{255, 0, 255, 255}, 32);
        UnloadImage(image);
    }
    if (font.texture.id == 0) {
        CoreWarn("FONT: [%s] Failed to load font texture -> Using default font", fileName ? fileName : "");
        Font tracked;
        if (UntrackFont(font, &tracked)) FreeFontData(tracked);
        font = GetFontDefault();
    }
    return font;
}

// The default font belongs to the layer and stays. A font that is not loaded (a copy already
// unloaded, one from a closed window, an empty one) is left alone.
void UnloadFont(Font font)
{
    if (DefaultFontLoaded && font.glyphs == DefaultFont.glyphs) return;
    Font tracked;
    if (!UntrackFont(font, &tracked)) return;
    UnloadTexture(tracked.texture);
    FreeFontData(tracked);
}

// ---------------------------------------------------------------- glyphs and metrics

// The glyph of a codepoint. A character the font lacks takes glyph index 63, as raylib 4.5 was
// observed to do (for a font that starts at ' ', that is the glyph of '_', not of '?'); a font
// with fewer glyphs falls back to its first.
int GetGlyphIndex(Font font, int codepoint)
{
    for (int i = 0; i < font.glyphCount; i++) {
        if (font.glyphs[i].value == codepoint) return i;
    }
    return font.glyphCount > 63 ? 63 : 0;
}

// Next codepoint of UTF-8 text; *bytes its length. A malformed sequence reads as '?' of 1 byte.
static int NextCodepoint(const unsigned char *s, int *bytes)
{
    *bytes = 1;
    if (s[0] < 0x80) return s[0];
    int length = (s[0] >= 0xF0) ? 4 : (s[0] >= 0xE0) ? 3 : (s[0] >= 0xC0) ? 2 : 0;
    if (length == 0 || s[0] >= 0xF8) return '?';
    int codepoint = s[0] & (0x3F >> (length - 1));
    for (int i = 1; i < length; i++) {
        if ((s[i] & 0xC0) != 0x80) return '?';
        codepoint = (codepoint << 6) | (s[i] & 0x3F);
    }
    *bytes = length;
    return codepoint;
}

static float GlyphAdvance(Font font, int index)
{
    if (font.glyphs[index].advanceX != 0) return (float)font.glyphs[index].advanceX;
    return font.recs[index].width + (float)font.glyphs[index].offsetX;
}

// Width: the widest line's glyph widths scaled by fontSize / baseSize, plus the spacing (not
// scaled) once per character after the first of the line with the most characters — the two
// are taken independently, and an empty text measures -spacing. Height: fontSize plus 1.5 x
// fontSize per newline.
Vector2 MeasureTextEx(Font font, const char *text, float fontSize, float spacing)
{
    Vector2 size = {0, 0};
    if (text == NULL || font.glyphCount <= 0 || font.baseSize <= 0) return size;
    float scale = fontSize / (float)font.baseSize;
    float lineWidth = 0.0f, widest = 0.0f;
    float height = (float)font.baseSize;
    int lineChars = 0, mostChars = 0;
    const unsigned char *s = (const unsigned char *)text;
    while (*s) {
        int bytes;
        int codepoint = NextCodepoint(s, &bytes);
        s += bytes;
        lineChars++;
        if (codepoint == '\n') {
            if (lineWidth > widest) widest = lineWidth;
            lineWidth = 0.0f;
            lineChars = 0;
            height += (float)font.baseSize * 1.5f;
        } else {
            lineWidth += GlyphAdvance(font, GetGlyphIndex(font, codepoint));
        }
        if (lineChars > mostChars) mostChars = lineChars;
    }
    if (lineWidth > widest) widest = lineWidth;
    size.x = widest * scale + (float)(mostChars - 1) * spacing;
    size.y = height * scale;
    return size;
}

// DrawText's default-font spacing: fontSize / 10, at least 1 (fontSize at least 10).
static int DefaultSpacing(int *fontSize)
{
    if (*fontSize < 10) *fontSize = 10;
    return *fontSize / 10;
}

int MeasureText(const char *text, int fontSize)
{
    Font font = GetFontDefault();
    if (font.texture.id == 0 && font.glyphCount == 0) return 0;
    int spacing = DefaultSpacing(&fontSize);
    return (int)MeasureTextEx(font, text, (float)fontSize, (float)spacing).x;
}

// ---------------------------------------------------------------- drawing

static void DrawGlyph(Font font, int index, float x, float y, float scale, Color tint)
{
    const Rectangle &rec = font.recs[index];
    float pad = (float)font.glyphPadding;
    Rectangle source = {rec.x - pad, rec.y - pad, rec.width + 2.0f * pad, rec.height + 2.0f * pad};
    Rectangle dest = {x + font.glyphs[index].offsetX * scale - pad * scale,
                      y + font.glyphs[index].offsetY * scale - pad * scale,
                      (rec.width + 2.0f * pad) * scale, (rec.height + 2.0f * pad) * scale};
    CoreTexturePro(font.texture, source, dest, Vector2{0, 0}, 0.0f, tint);
}

// Glyph by glyph from position; spaces and tabs advance without drawing; a newline moves down
// by 1.5 x fontSize, truncated to whole pixels, as raylib does.
static void TextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (text == NULL || font.glyphCount <= 0 || font.baseSize <= 0) return;
    float scale = fontSize / (float)font.baseSize;
    float offsetX = 0.0f;
    int offsetY = 0;
    const unsigned char *s = (const unsigned char *)text;
    while (*s) {
        int bytes;
        int codepoint = NextCodepoint(s, &bytes);
        s += bytes;
        int index = GetGlyphIndex(font, codepoint);
        if (codepoint == '\n') {
            offsetY += (int)((font.baseSize + font.baseSize / 2.0f) * scale);
            offsetX = 0.0f;
            continue;
        }
        if (codepoint != ' ' && codepoint != '\t') {
            DrawGlyph(font, index, position.x + offsetX, position.y + (float)offsetY, scale, tint);
        }
        if (font.glyphs[index].advanceX == 0) offsetX += font.recs[index].width * scale + spacing;
        else offsetX += (float)font.glyphs[index].advanceX * scale + spacing;
    }
}

// A font without a texture (never loaded, or unloaded) draws with the default font, as raylib's
// DrawTextEx does.
void DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (font.texture.id == 0) font = GetFontDefault();
    if (CoreRecording) {
        RecordedDraw &draw = CoreRecordDraw(REC_DRAW_TEXT_EX);
        draw.dest = Rectangle{position.x, position.y, 0, 0};
        draw.fontSize = fontSize;
        draw.spacing = spacing;
        draw.color = tint;
        draw.textureId = font.texture.id;
        draw.text = text ? text : "";
    }
    TextEx(font, text, position, fontSize, spacing, tint);
}

void DrawText(const char *text, int posX, int posY, int fontSize, Color color)
{
    Font font = GetFontDefault();
    int spacing = DefaultSpacing(&fontSize);
    DrawTextEx(font, text, Vector2{(float)posX, (float)posY}, (float)fontSize, (float)spacing, color);
}

// ---------------------------------------------------------------- formatting

// printf into the next of 4 static buffers of 1,024 characters, in turn: a result stays valid
// until 4 more calls have been made.
const char *TextFormat(const char *text, ...)
{
    static char buffers[TEXTFORMAT_BUFFERS][TEXTFORMAT_LENGTH];
    static int next = 0;
    char *buffer = buffers[next];
    next = (next + 1) % TEXTFORMAT_BUFFERS;
    buffer[0] = 0;
    if (text == NULL) return buffer;
    va_list args;
    va_start(args, text);
    vsnprintf(buffer, TEXTFORMAT_LENGTH, text, args);
    va_end(args);
    return buffer;
}
