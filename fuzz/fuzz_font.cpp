// fuzz_font — the image-font parser: the glyph scan of LoadFontFromImage over any picture, then
// the metrics and the drawing of text with the glyphs found, on the headless backend.
//
// The input is a picture, not a PNG (the picture fuzzer covers decoding): the first byte sets
// the width (1 to 64 pixels), every following byte one pixel, the rows filling down. A byte
// whose two low bits are clear is the MAGENTA key; any other is an opaque colour of its value,
// so the fuzzer reaches every arrangement of key and glyph pixels.
#include "raylib.h"

#include <stddef.h>
#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        SetTraceLogLevel(LOG_NONE);
        InitWindow(64, 64, "fuzz_font");
        return true;
    }();
    (void)ready;
    if (size < 2 || size > 1 + 64 * 256) return 0;
    int width = 1 + data[0] % 64;
    int height = (int)((size - 1) / (size_t)width);
    if (height == 0) return 0;
    Image image = GenImageColor(width, height, MAGENTA);
    Color *pixels = (Color *)image.data;
    for (int i = 0; i < width * height; i++) {
        unsigned char b = data[1 + i];
        if (b & 3) pixels[i] = Color{b, (unsigned char)(b * 7), (unsigned char)(255 - b), 255};
    }
    Font font = LoadFontFromImage(image, MAGENTA, 32);
    UnloadImage(image);

    static const char text[] = "Score 0123456789\n~!?_ \t\xc3\xa9\xe2\x82\xac\xff end";
    Vector2 measured = MeasureTextEx(font, text, 20.0f, 2.0f);
    BeginDrawing();
    DrawTextEx(font, text, Vector2{0.0f, measured.y}, 20.0f, 2.0f, WHITE);
    DrawTextEx(font, text, Vector2{3.0f, 5.0f}, (float)font.baseSize, 0.0f, WHITE);
    EndDrawing();
    UnloadFont(font);
    return 0;
}
