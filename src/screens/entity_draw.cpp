// entity_draw.cpp — every live entity in painter's order, each by its draw kind.
//
// The order is rebuilt and sorted every frame with a quicksort whose handling of equal
// keys decides which of two sprites at the same height is on top; it is kept exactly as
// it is, not replaced by a library sort. The flicker of flames and auras draws from the
// game's one random generator, once per flickering or aura entity per drawn frame.
#include "sand/sand.h"

#include "entities/entities.h"
#include "screens/screens.h"
#include "shared/shared.h"
#include "util/util.h"

DrawOrderEntry DrawOrder[MAX_ENTITIES];

void BuildDrawOrder(void)
{
    for (int i = 0; i < MAX_ENTITIES; i++) {
        if (EntityTable[i].alive) {
            DrawOrder[i].key = (int32_t)EntityTable[i].y;
            DrawOrder[i].slot = i;
        } else {
            DrawOrder[i].key = -1;
            DrawOrder[i].slot = -1;
        }
    }
}

static void SwapDrawOrder(int a, int b)
{
    DrawOrderEntry t = DrawOrder[a];
    DrawOrder[a] = DrawOrder[b];
    DrawOrder[b] = t;
}

// Partitions lo..hi around the middle entry's key; keys equal to the pivot stay left of it.
// Returns the pivot's final index.
static int PartitionDrawOrder(int lo, int hi)
{
    SwapDrawOrder((lo + hi) / 2, hi);
    int32_t pivot = DrawOrder[hi].key;
    int i = lo;
    int j = hi - 1;
    for (;;) {
        while (i <= j && DrawOrder[i].key <= pivot) i++;
        if (i > j) break;
        while (j >= i && DrawOrder[j].key > pivot) j--;
        if (j < i) break;
        SwapDrawOrder(i, j);
    }
    SwapDrawOrder(i, hi);
    return i;
}

static bool KeysAllEqual(int lo, int hi)
{
    for (int i = lo + 1; i <= hi; i++)
        if (DrawOrder[i].key != DrawOrder[lo].key) return false;
    return true;
}

// What the partition does to a run of equal keys, without its quadratic scanning: each
// round swaps the middle entry to the end, finds every key equal to the pivot, and goes on
// with all but the last entry. The free slots of a quiet table are such a run.
static void ShuffleEqualKeys(int lo, int hi)
{
    for (int h = hi; h > lo + 1; h--) SwapDrawOrder((lo + h) / 2, h);
}

void SortDrawOrder(int lo, int hi)
{
    // Recursion only into the lower part; the upper part is handled by the loop.
    while (hi > lo) {
        if (KeysAllEqual(lo, hi)) {
            ShuffleEqualKeys(lo, hi);
            return;
        }
        if (hi == lo + 1) {
            if (DrawOrder[lo].key > DrawOrder[hi].key) SwapDrawOrder(lo, hi);
            return;
        }
        int p = PartitionDrawOrder(lo, hi);
        SortDrawOrder(lo, p - 1);
        lo = p + 1;
    }
}

void DrawEntities(void)
{
    for (int p = 0; p < MAX_ENTITIES; p++) {
        int32_t slot = DrawOrder[p].slot;
        if (slot < 0 || slot > MAX_ENTITIES - 1) continue;
        const Entity &e = EntityTable[slot];
        if (e.alive && e.visible) DrawEntity(slot);
    }
}

void DrawNineTaps(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
                  float rotation, Color tint)
{
    static const int taps[9][2] = {
        {0, 0}, {-3, 0}, {0, -3}, {3, 0}, {0, 3}, {-2, 3}, {0, 1}, {2, 3}, {0, 5},
    };
    for (int t = 0; t < 9; t++) {
        Rectangle moved = dest;
        moved.x += (float)taps[t][0];
        moved.y += (float)taps[t][1];
        DrawTexturePro(texture, source, moved, origin, rotation, tint);
    }
}

// A random factor between 0.25 and 0.749, in double and then rounded to float.
static float FlickerFactor(void)
{
    return (float)((double)RandomInt(500) / 1000.0 + 0.25);
}

static void DrawEraserSquares(const Entity &e)
{
    Color c = ColorFromHSV(PulsePhase, 1.0f, 1.0f);
    int x = (int)e.x;
    int y = (int)e.y;
    BeginBlendMode(BLEND_ADDITIVE);
    DrawRectangle(x, y - 3, 6, 6, c);
    DrawRectangle(x - 3, y - 3, 6, 6, c);
    DrawRectangle(x + 3, y - 3, 6, 6, c);
    EndBlendMode();
}

void DrawEntity(int32_t slot)
{
    const Entity &e = EntityTable[slot];
    float s = e.scale;
    int w = e.cellW;
    int h = e.cellH;
    Rectangle source = {(float)(e.cellCol * w), (float)(e.cellRow * h),
                        (float)(e.flipped ? -w : w), (float)h};
    float drawY = e.y - ((float)h * s) * 0.5f - e.z + s * e.liftY;
    Rectangle dest = {e.x, drawY, (float)w * s, (float)h * s};
    Vector2 origin = {(float)(w / 2) * s, (float)(h / 2) * s};
    float a = e.flicker ? FlickerFactor() * e.alpha : e.alpha;

    switch (e.drawKind) {
    case DRAW_GLOW:
        BeginBlendMode(BLEND_ADDITIVE);
        DrawNineTaps(e.texture, source, dest, origin, e.rotation,
                     Fade(e.tint, (float)((double)a * 0.1)));
        EndBlendMode();
        break;
    case DRAW_GRAIN:
        DrawRectangle((int)e.x - 3, (int)e.y - 3, 6, 6, e.tint);
        break;
    case DRAW_ERASER:
        DrawEraserSquares(e);
        break;
    case DRAW_AURA: {
        float g = FlickerFactor();
        DrawFrameRotated(AuraTexture, 0, 0, (int)e.x, (int)drawY, 64, 64, AuraSpin, 3.0f,
                         Fade(WHITE, g * e.alpha));
        DrawTexturePro(e.texture, source, dest, origin, e.rotation, Fade(e.tint, e.alpha));
        break;
    }
    default:
        DrawTexturePro(e.texture, source, dest, origin, e.rotation, Fade(e.tint, a));
        break;
    }
}
