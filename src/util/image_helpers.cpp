// image_helpers.cpp — composing images from regions of others, and tiled texture drawing.

#include "util/util.h"

#include <math.h>

static Rectangle RegionRect(int x, int y, int w, int h)
{
    return Rectangle{ (float)x, (float)y, (float)w, (float)h };
}

// The region is copied, the copy flipped and drawn, then freed.
static void DrawFlippedRegion(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h,
                              bool vertical)
{
    Image part = ImageFromImage(src, RegionRect(sx, sy, w, h));
    if (vertical) ImageFlipVertical(&part);
    else ImageFlipHorizontal(&part);
    ImageDraw(dst, part, RegionRect(0, 0, part.width, part.height),
              RegionRect(dx, dy, part.width, part.height), WHITE);
    UnloadImage(part);
}

void ImageDrawFlippedV(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    DrawFlippedRegion(src, dst, sx, sy, dx, dy, w, h, true);
}

void ImageDrawFlippedH(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    DrawFlippedRegion(src, dst, sx, sy, dx, dy, w, h, false);
}

void ImageDrawRegion(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h)
{
    ImageDraw(dst, src, RegionRect(sx, sy, w, h), RegionRect(dx, dy, w, h), WHITE);
}

// Every tile is drawn with dest's own pivot, so the whole tiled area turns as one picture:
// a tile at offset (ox, oy) inside dest moves the origin back by that offset.
void DrawTiled(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
               float rotation, float scale, Color tint)
{
    if (texture.id == 0 || scale <= 0.0f || source.width == 0.0f || source.height == 0.0f) return;
    float tileW = fabsf(source.width) * scale;
    float tileH = fabsf(source.height) * scale;
    for (float oy = 0.0f; oy < dest.height; oy += tileH) {
        float h = fminf(tileH, dest.height - oy);
        for (float ox = 0.0f; ox < dest.width; ox += tileW) {
            float w = fminf(tileW, dest.width - ox);
            Rectangle src = { source.x, source.y, source.width * (w / tileW),
                              source.height * (h / tileH) };
            Rectangle dst = { dest.x, dest.y, w, h };
            Vector2 pivot = { origin.x - ox, origin.y - oy };
            DrawTexturePro(texture, src, dst, pivot, rotation, tint);
        }
    }
}
