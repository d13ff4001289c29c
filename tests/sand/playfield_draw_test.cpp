// The playfield layers as drawn: sand squares, bins with their picture, entities in
// painter's order and by draw kind.
#include "sand_fixture.h"

#include "platform_hooks.h"
#include "screens/screens.h"
#include "shell/shell.h"

#include <algorithm>

namespace {

class PlayfieldDrawTest : public SandFieldTest {
protected:
    void SetUp() override
    {
        SandFieldTest::SetUp();
        HookClearRecordedDraws();
        HookStartRecording();
    }
    void TearDown() override { HookStopRecording(); }

    static std::vector<RecordedDraw> Draws() { return HookRecordedDraws(); }

    // A live sprite entity at (x, y) drawn by the given kind.
    static int32_t PlaceSprite(float x, float y, int drawKind)
    {
        int32_t slot = SpawnEntity(x, y, 0, 1);
        Entity &e = EntityTable[slot];
        e.cellW = 32;
        e.cellH = 32;
        e.scale = 3.0f;
        e.drawKind = drawKind;
        return slot;
    }
};

TEST_F(PlayfieldDrawTest, AGrainIsASixPixelSquareAroundItsPosition)
{
    int32_t slot = PlaceSprite(100.7f, 500.2f, DRAW_GRAIN);
    EntityTable[slot].tint = SandPalette[SAND_ORANGE];
    EntityTable[slot].z = 40.0f;  // height and scale play no part
    DrawEntity(slot);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].call, REC_DRAW_RECTANGLE);
    EXPECT_EQ(draws[0].dest.x, 97.0f);
    EXPECT_EQ(draws[0].dest.y, 497.0f);
    EXPECT_EQ(draws[0].dest.width, 6.0f);
    EXPECT_EQ(draws[0].dest.height, 6.0f);
    EXPECT_EQ(draws[0].color, (Color{255, 161, 0, 255}));
}

// Without the field's texture (the picture budget spent) every cell is a square of its own.
TEST_F(PlayfieldDrawTest, SandCellsAreSquaresInThePaletteColourWithoutTheTexture)
{
    SandTexture = Texture2D{};
    Sand(0, 0) = SAND_CYAN;
    Sand(99, 213) = SAND_DIRT;
    DrawSandGrid();
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].dest.x, 0.0f);
    EXPECT_EQ(draws[0].dest.y, 424.0f);
    EXPECT_EQ(draws[0].color, (Color{22, 230, 255, 255}));
    EXPECT_EQ(draws[1].dest.x, 1278.0f);
    EXPECT_EQ(draws[1].dest.y, 1018.0f);
    EXPECT_EQ(draws[1].color, (Color{127, 106, 79, 255}));
}

// With the texture, the field is one quad six times its texels, from the highest occupied row
// to the bottom, and the texture holds each cell's palette colour (empty cells transparent).
TEST_F(PlayfieldDrawTest, SandFieldIsOneQuadOfItsTexture)
{
    struct FieldCase {
        int row, col, value;   // one cell set, the rest of the field empty but row 99's corner
        float sourceY, destY, destHeight;
    };
    const FieldCase cases[] = {
        {0, 0, SAND_CYAN, 0.0f, 424.0f, 600.0f},
        {57, 130, SAND_LIME, 57.0f, 766.0f, 258.0f},
        {99, 5, SAND_ORANGE, 99.0f, 1018.0f, 6.0f},
    };
    LoadSandTexture();
    ASSERT_NE(SandTexture.id, 0u);
    for (const FieldCase &c : cases) {
        ResetSandGrid();
        Sand(99, 213) = SAND_DIRT;
        Sand(c.row, c.col) = c.value;
        HookClearRecordedDraws();
        DrawSandGrid();
        auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u) << "row " << c.row;
        EXPECT_EQ(draws[0].call, REC_DRAW_TEXTURE_PRO);
        EXPECT_EQ(draws[0].textureId, SandTexture.id);
        EXPECT_EQ(draws[0].source.x, 0.0f);
        EXPECT_EQ(draws[0].source.y, c.sourceY);
        EXPECT_EQ(draws[0].source.width, 214.0f);
        EXPECT_EQ(draws[0].source.height * 6.0f, draws[0].dest.height);
        EXPECT_EQ(draws[0].dest.x, 0.0f);
        EXPECT_EQ(draws[0].dest.y, c.destY);
        EXPECT_EQ(draws[0].dest.width, 1284.0f);
        EXPECT_EQ(draws[0].dest.height, c.destHeight);
        EXPECT_EQ(draws[0].color, (Color{255, 255, 255, 255}));
        for (int row = 0; row < GRID_ROWS; row++)
            for (int col = 0; col < GRID_COLS; col++)
                ASSERT_EQ(SandTexels[row][col], SandPalette[Sand(row, col)]) << row << "," << col;
    }

    ResetSandGrid();
    HookClearRecordedDraws();
    DrawSandGrid();
    EXPECT_TRUE(Draws().empty());  // an empty field draws nothing
    EXPECT_EQ(SandTexels[99][213].a, 0);
    SandTexture = Texture2D{};
}

TEST_F(PlayfieldDrawTest, BinsShowTheirPictureOnlyWhereSandLies)
{
    DrawBins();
    auto empty = Draws();
    ASSERT_EQ(empty.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(empty[i].call, REC_DRAW_TEXTURE_EX);
        EXPECT_EQ(empty[i].dest.x, 276.0f + 318.0f * i);
        EXPECT_EQ(empty[i].dest.y, 856.0f);
        EXPECT_EQ(empty[i].color, SandPalette[i + 1]);
    }

    HookClearRecordedDraws();
    Sand(98, 100 + 14) = SAND_ORANGE;  // bin 1, bottom row, last interior column
    DrawBins();
    auto one = Draws();
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[3].call, REC_DRAW_TEXTURE_PRO);
    EXPECT_EQ(one[3].source.x, 15.0f + 14.0f);
    EXPECT_EQ(one[3].source.y, 26.0f);
    EXPECT_EQ(one[3].source.width, 1.0f);
    EXPECT_EQ(one[3].dest.x, 282.0f + 318.0f + 84.0f);
    EXPECT_EQ(one[3].dest.y, 856.0f + 156.0f);
    EXPECT_EQ(one[3].dest.width, 6.0f);
}

// Touching occupied cells of a row show as one strip of the slice; a gap starts another.
TEST_F(PlayfieldDrawTest, BinPictureRunsOfARowAreOneStrip)
{
    for (int c = 0; c < 3; c++) Sand(72, 47 + c) = SAND_CYAN;  // bin 0, top row, columns 0..2
    Sand(72, 47 + 5) = SAND_CYAN;                              // column 5, alone
    for (int c = 0; c < 15; c++) Sand(80, 153 + c) = SAND_LIME; // bin 2, row 8, all of it
    DrawBins();
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 6u);
    struct Strip { float sourceX, sourceY, width, destX, destY; };
    const Strip strips[] = {
        {0.0f, 0.0f, 3.0f, 282.0f, 856.0f},
        {5.0f, 0.0f, 1.0f, 282.0f + 30.0f, 856.0f},
        {30.0f, 8.0f, 15.0f, 282.0f + 636.0f, 856.0f + 48.0f},
    };
    for (int i = 0; i < 3; i++) {
        const RecordedDraw &d = draws[3 + i];
        EXPECT_EQ(d.source.x, strips[i].sourceX) << "strip " << i;
        EXPECT_EQ(d.source.y, strips[i].sourceY) << "strip " << i;
        EXPECT_EQ(d.source.width, strips[i].width) << "strip " << i;
        EXPECT_EQ(d.source.height, 1.0f) << "strip " << i;
        EXPECT_EQ(d.dest.x, strips[i].destX) << "strip " << i;
        EXPECT_EQ(d.dest.y, strips[i].destY) << "strip " << i;
        EXPECT_EQ(d.dest.width, 6.0f * strips[i].width) << "strip " << i;
        EXPECT_EQ(d.dest.height, 6.0f) << "strip " << i;
    }
}

// Sorts DrawOrder[0..n-1] holding the given keys on slots 0..n-1; returns the slot order.
std::vector<int> SortedSlots(const std::vector<int> &keys)
{
    for (size_t i = 0; i < keys.size(); i++) DrawOrder[i] = {keys[i], (int32_t)i};
    SortDrawOrder(0, (int)keys.size() - 1);
    std::vector<int> slots;
    for (size_t i = 0; i < keys.size(); i++) slots.push_back(DrawOrder[i].slot);
    return slots;
}

struct OrderCase {
    std::vector<int> keys;
    std::vector<int> slots;  // worked out by hand from the partition steps
};

TEST_F(PlayfieldDrawTest, EqualKeysEndInThePartitionsOrder)
{
    const OrderCase cases[] = {
        {{5, 5, 5, 5, 5}, {0, 4, 3, 1, 2}},
        {{3, 1, 3, 2, 3}, {1, 3, 0, 4, 2}},
        {{2, 1}, {1, 0}},
        {{1, 1}, {0, 1}},
        {{7}, {0}},
    };
    for (const OrderCase &c : cases) EXPECT_EQ(SortedSlots(c.keys), c.slots);
}

TEST_F(PlayfieldDrawTest, SortOrdersAFullTableByKey)
{
    std::vector<int> keys;
    for (int i = 0; i < MAX_ENTITIES; i++) keys.push_back((i * 7919) % 1013 - 1);
    SortedSlots(keys);
    for (int i = 1; i < MAX_ENTITIES; i++) ASSERT_LE(DrawOrder[i - 1].key, DrawOrder[i].key);
    std::vector<int> seen;
    for (int i = 0; i < MAX_ENTITIES; i++) seen.push_back(DrawOrder[i].slot);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < MAX_ENTITIES; i++) ASSERT_EQ(seen[i], i);
}

// The partition scheme step by step, without the game's shortcut for runs of equal keys:
// the order it leaves equal keys in is what the shortcut must reproduce.
void PlainSort(std::vector<DrawOrderEntry> &a, int lo, int hi)
{
    while (hi > lo) {
        if (hi == lo + 1) {
            if (a[lo].key > a[hi].key) std::swap(a[lo], a[hi]);
            return;
        }
        std::swap(a[(lo + hi) / 2], a[hi]);
        int pivot = a[hi].key;
        int i = lo, j = hi - 1;
        for (;;) {
            while (i <= j && a[i].key <= pivot) i++;
            if (i > j) break;
            while (j >= i && a[j].key > pivot) j--;
            if (j < i) break;
            std::swap(a[i], a[j]);
        }
        std::swap(a[i], a[hi]);
        PlainSort(a, lo, i - 1);
        lo = i + 1;
    }
}

struct TableShape {
    int live;      // entries with a key of their own, the rest free (-1, -1)
    int keyRange;  // live keys drawn from 0 .. keyRange - 1: small ranges repeat keys
};

TEST_F(PlayfieldDrawTest, SortLeavesEqualKeysWhereThePlainPartitionDoes)
{
    const TableShape shapes[] = {{0, 1}, {1, 1}, {200, 1000}, {200, 3}, {1600, 5}, {1600, 1024}, {900, 40}};
    for (const TableShape &shape : shapes) {
        SeedRng(shape.live * 31 + shape.keyRange);
        std::vector<DrawOrderEntry> plain(MAX_ENTITIES);
        for (int i = 0; i < MAX_ENTITIES; i++) plain[i] = {-1, -1};
        for (int n = 0; n < shape.live; n++) {
            int slot = RandomInt(MAX_ENTITIES);
            plain[slot] = {RandomInt(shape.keyRange) - (RandomInt(8) == 0 ? 1 : 0), slot};
        }
        for (int i = 0; i < MAX_ENTITIES; i++) DrawOrder[i] = plain[i];
        PlainSort(plain, 0, MAX_ENTITIES - 1);
        SortDrawOrder(0, MAX_ENTITIES - 1);
        for (int i = 0; i < MAX_ENTITIES; i++) {
            ASSERT_EQ(DrawOrder[i].key, plain[i].key) << "live " << shape.live << " at " << i;
            ASSERT_EQ(DrawOrder[i].slot, plain[i].slot) << "live " << shape.live << " at " << i;
        }
    }
}

// Every pattern of keys 0..2 up to length 8, sorted both as a whole range and as a range
// that starts past the beginning of the array: the shortcut for runs of equal keys must
// leave every pair exactly where the plain partition does, whoever is drawn on top.
TEST_F(PlayfieldDrawTest, SortMatchesThePlainPartitionForEverySmallPattern)
{
    const int offset = 3;  // a sub-range lo > 0, with sentinels before and after it
    for (int n = 1; n <= 8; n++) {
        int patterns = 1;
        for (int k = 0; k < n; k++) patterns *= 3;
        for (int p = 0; p < patterns; p++) {
            std::vector<DrawOrderEntry> plain(n + 2 * offset);
            for (int i = 0; i < offset; i++) plain[i] = {9, 100 + i};
            for (int i = 0, code = p; i < n; i++, code /= 3) plain[offset + i] = {code % 3, i};
            for (int i = 0; i < offset; i++) plain[offset + n + i] = {-5, 200 + i};
            for (size_t i = 0; i < plain.size(); i++) DrawOrder[i] = plain[i];
            PlainSort(plain, offset, offset + n - 1);
            SortDrawOrder(offset, offset + n - 1);
            for (size_t i = 0; i < plain.size(); i++) {
                ASSERT_EQ(DrawOrder[i].key, plain[i].key) << "n " << n << " pattern " << p;
                ASSERT_EQ(DrawOrder[i].slot, plain[i].slot) << "n " << n << " pattern " << p;
            }
        }
    }
}

TEST_F(PlayfieldDrawTest, DrawOrderKeysTruncateAndFreeSlotsAreSkipped)
{
    int32_t low = PlaceSprite(50.0f, -0.5f, DRAW_GRAIN);
    int32_t lower = PlaceSprite(60.0f, -1.5f, DRAW_GRAIN);
    int32_t hidden = PlaceSprite(70.0f, 300.0f, DRAW_GRAIN);
    EntityTable[hidden].visible = 0;
    int32_t bottom = PlaceSprite(80.0f, 700.9f, DRAW_GRAIN);
    BuildDrawOrder();
    EXPECT_EQ(DrawOrder[low].key, 0);
    EXPECT_EQ(DrawOrder[lower].key, -1);
    EXPECT_EQ(DrawOrder[bottom].key, 700);
    EXPECT_EQ(DrawOrder[0].slot, -1);
    SortDrawOrder(0, MAX_ENTITIES - 1);
    DrawEntities();
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);  // the hidden one is not drawn; the one at key -1 is
    EXPECT_EQ(draws[0].dest.x, 57.0f);
    EXPECT_EQ(draws[1].dest.x, 47.0f);
    EXPECT_EQ(draws[2].dest.x, 77.0f);
}

TEST_F(PlayfieldDrawTest, SpriteGeometryAndMirroring)
{
    int32_t slot = PlaceSprite(400.0f, 500.0f, DRAW_SPRITE);
    Entity &e = EntityTable[slot];
    e.cellCol = 2;
    e.cellRow = 1;
    e.cellW = 15;
    e.cellH = 27;
    e.scale = 6.0f;
    e.z = 10.0f;
    e.liftY = 3.0f;
    e.flipped = 1;
    e.rotation = 30.0f;
    e.alpha = 0.5f;
    DrawEntity(slot);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const RecordedDraw &d = draws[0];
    EXPECT_EQ(d.source.x, 30.0f);
    EXPECT_EQ(d.source.y, 27.0f);
    EXPECT_EQ(d.source.width, -15.0f);
    EXPECT_EQ(d.source.height, 27.0f);
    EXPECT_EQ(d.dest.x, 400.0f);
    EXPECT_EQ(d.dest.y, 500.0f - 81.0f - 10.0f + 18.0f);
    EXPECT_EQ(d.dest.width, 90.0f);
    EXPECT_EQ(d.dest.height, 162.0f);
    EXPECT_EQ(d.origin.x, 42.0f);  // 15 / 2 = 7, times 6
    EXPECT_EQ(d.origin.y, 78.0f);
    EXPECT_EQ(d.rotation, 30.0f);
    EXPECT_EQ(d.color.a, 127);
}

TEST_F(PlayfieldDrawTest, GlowIsNineFaintAdditiveTaps)
{
    int32_t slot = PlaceSprite(300.0f, 200.0f, DRAW_GLOW);
    DrawEntity(slot);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 9u);
    const float dx[9] = {0, -3, 0, 3, 0, -2, 0, 2, 0};
    const float dy[9] = {0, 0, -3, 0, 3, 3, 1, 3, 5};
    for (int t = 0; t < 9; t++) {
        EXPECT_EQ(draws[t].blendMode, BLEND_ADDITIVE);
        EXPECT_EQ(draws[t].dest.x, 300.0f + dx[t]);
        EXPECT_EQ(draws[t].dest.y, 200.0f - 48.0f + dy[t]);
        EXPECT_EQ(draws[t].color.a, 25);  // Fade by 0.1: 255 x 0.1 truncated
    }
}

TEST_F(PlayfieldDrawTest, EraserIsThreeSquaresInTheCurrentHue)
{
    PulsePhase = 120.0f;
    int32_t slot = PlaceSprite(100.9f, 600.2f, DRAW_ERASER);
    DrawEntity(slot);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    const float xs[3] = {100, 97, 103};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(draws[i].blendMode, BLEND_ADDITIVE);
        EXPECT_EQ(draws[i].dest.x, xs[i]);
        EXPECT_EQ(draws[i].dest.y, 597.0f);
        EXPECT_EQ(draws[i].color.g, 255);
        EXPECT_EQ(draws[i].color.r, 0);
    }
}

TEST_F(PlayfieldDrawTest, AuraDrawsOneRandomNumberEvenWhenInvisible)
{
    AuraSpin = 42.0f;
    int32_t slot = PlaceSprite(500.0f, 300.0f, DRAW_AURA);
    EntityTable[slot].alpha = 0.0f;
    SeedRng(99);
    DrawEntity(slot);
    int after = RandomInt(1000000);
    SeedRng(99);
    RandomInt(500);
    EXPECT_EQ(after, RandomInt(1000000));

    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].rotation, 42.0f);
    EXPECT_EQ(draws[0].dest.x, 500.0f);
    EXPECT_EQ(draws[0].dest.y, 252.0f);
    EXPECT_EQ(draws[0].dest.width, 192.0f);
    EXPECT_EQ(draws[0].color.a, 0);
    EXPECT_EQ(draws[1].color.a, 0);
}

TEST_F(PlayfieldDrawTest, FlickerScalesAlphaByARandomFactor)
{
    int32_t slot = PlaceSprite(500.0f, 300.0f, DRAW_SPRITE);
    EntityTable[slot].flicker = 1;
    SeedRng(7);
    int r = RandomInt(500);
    SeedRng(7);
    DrawEntity(slot);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    float f = (float)((double)r / 1000.0 + 0.25);
    EXPECT_EQ(draws[0].color.a, (unsigned char)(255.0f * f));
}

// A flickering aura entity draws twice: first the sprite's flicker, then the aura's own.
TEST_F(PlayfieldDrawTest, FlickeringAuraDrawsTheSpriteFactorBeforeTheAuraFactor)
{
    int32_t slot = PlaceSprite(500.0f, 300.0f, DRAW_AURA);
    EntityTable[slot].flicker = 1;
    SeedRng(11);
    int first = RandomInt(500);
    int second = RandomInt(500);
    int after = RandomInt(1000000);
    SeedRng(11);
    DrawEntity(slot);
    EXPECT_EQ(RandomInt(1000000), after);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    float g = (float)((double)second / 1000.0 + 0.25);
    EXPECT_EQ(draws[0].color.a, (unsigned char)(255.0f * g));  // the aura, by the second draw
    EXPECT_EQ(draws[1].color.a, 255);  // the sprite keeps its own alpha; the first draw is spent
    EXPECT_NE(first, second);
}

}  // namespace
