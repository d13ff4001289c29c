// canvas.h — the generator's drawing surface: an RGBA picture in memory, a few pixel-art
// primitives, and a PNG writer of our own with its own deflate, so the bytes written never
// depend on the platform layer or on a compression library's version.
#ifndef MAKE_ASSETS_CANVAS_H
#define MAKE_ASSETS_CANVAS_H

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r, g, b, a;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major RGBA, row 0 at the top
};

Canvas MakeCanvas(int width, int height, Rgba fill);
Rgba GetPixel(const Canvas &c, int x, int y);           // transparent outside the canvas
void SetPixel(Canvas &c, int x, int y, Rgba colour);    // clipped; overwrites alpha too
void BlendPixel(Canvas &c, int x, int y, Rgba colour);  // clipped; "over" compositing
void FillRect(Canvas &c, int x, int y, int w, int h, Rgba colour);
void BlendRect(Canvas &c, int x, int y, int w, int h, Rgba colour);
void FillEllipse(Canvas &c, float cx, float cy, float rx, float ry, Rgba colour);
void DrawLine(Canvas &c, int x0, int y0, int x1, int y1, Rgba colour);
// Copies src onto dst at (dx, dy), each source pixel becoming scale x scale pixels, blended.
void BlitScaled(Canvas &dst, const Canvas &src, int dx, int dy, int scale);
// Like BlitScaled, but multiplies every source pixel by tint first (how the game tints).
void BlitTinted(Canvas &dst, const Canvas &src, int sx, int sy, int sw, int sh, int dx, int dy,
                int scale, Rgba tint);
// Replaces every transparent pixel that touches an opaque one (4-neighbourhood) with outline.
void Outline(Canvas &c, int x, int y, int w, int h, Rgba outline);

Rgba Mix(Rgba a, Rgba b, float t);  // t = 0 gives a, 1 gives b; alpha mixed too
Rgba Shade(Rgba a, float factor);   // rgb times factor, clamped; alpha kept

// A small deterministic hash for noise: the same inputs always give the same value in 0..1.
float Hash01(int x, int y, int seed);
// Smooth value noise, periodic with the given period in x (period 0: not periodic).
float ValueNoise(float x, float y, int seed, int periodX);
// 4 x 4 ordered-dither threshold in 0..1 for pixel (x, y).
float Bayer4(int x, int y);

// zlib stream (deflate with fixed Huffman codes) of data, deterministic.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t> &data);

bool WritePng(const std::string &path, const Canvas &c);

#endif
