// bench_sprites.h — the sprite sheet and the sprites the real-backend benchmarks draw, from a
// fixed-seed generator of their own so that every run and every benchmark draws the same scene.
#ifndef BENCH_SPRITES_H
#define BENCH_SPRITES_H

#include "raylib.h"

inline unsigned int benchSeed = 12345;

inline int BenchRandom(int range)
{
    benchSeed = benchSeed * 1103515245u + 12345u;
    return (int)((benchSeed >> 16) % (unsigned int)range);
}

// A sheet of 16 x 16 cells, each a round blob with transparent corners, so that sampling and
// blending do real work.
inline Texture2D MakeSpriteSheet(void)
{
    Image image = GenImageColor(256, 256, BLANK);
    for (int y = 0; y < 256; y++) {
        for (int x = 0; x < 256; x++) {
            int dx = x % 16 - 8, dy = y % 16 - 8;
            if (dx * dx + dy * dy < 40) {
                ImageDrawPixel(&image, x, y, Color{ (unsigned char)x, (unsigned char)y, 200, 255 });
            }
        }
    }
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

struct BenchSprite {
    Rectangle source, dest;
    float rotation;
    Color tint;
    bool glow;
};

// One cell of the sheet drawn at 32 x 32 somewhere on a width x height screen, turned by its
// own angle, in a hue of its own; not glowing.
inline BenchSprite RandomBenchSprite(int width, int height)
{
    BenchSprite s;
    s.source = Rectangle{ (float)(BenchRandom(16) * 16), (float)(BenchRandom(16) * 16), 16, 16 };
    s.dest = Rectangle{ (float)BenchRandom(width), (float)BenchRandom(height), 32, 32 };
    s.rotation = (float)BenchRandom(360);
    s.tint = ColorFromHSV((float)BenchRandom(360), 1.0f, 1.0f);
    s.glow = false;
    return s;
}

#endif // BENCH_SPRITES_H
