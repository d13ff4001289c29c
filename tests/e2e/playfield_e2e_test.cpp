// The playfield in the real window: sand piling on the field, a bin filling from its funnel
// and its container launching; and buried bins ending the run, the picture breaking up into
// the mosaic's blocks. The field is seeded by the test so that a bin fills within a few
// seconds, or the bins are already buried; everything after that is the game's own update
// steps and frame composition.
//
// With BRISKVANE_SHOTS set to a folder, the test also saves screenshots there.
#include "entities/entities.h"
#include "platform_e2e.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class PlayfieldWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenWindowAndTargets("BRISKVANE");
        HookKeepWindowPixels(true);
        LoadAssets();
    }

    static void TearDownTestSuite() { CloseWindow(); }

    void SetUp() override
    {
        SeedRng(4242);
        // One update step a frame whatever the machine's speed: with the measured frame time a
        // slow frame runs several steps at once, and the run would differ from one machine
        // (or one load) to the next.
        HookSetFrameTime(1.0f / 60.0f);
        // A new game, straight into play.
        NewGameReset();
        GameMode = MODE_PLAY;
        CrtEnabled = 0;  // pixels read back in the sand's exact colours
    }

    void TearDown() override { HookSetFrameTime(-1.0f); }  // measured again, for later tests

public:
    static void Shot(const char *name)
    {
        const char *folder = getenv("BRISKVANE_SHOTS");
        if (!folder) return;
        Image image = HookReadWindowPixels();
        ExportImage(image, (std::string(folder) + "/" + name + ".png").c_str());
        UnloadImage(image);
    }

    static Color PixelAt(int x, int y)
    {
        Image image = HookReadWindowPixels();
        Color c = PlatformE2ePixel(image, x, y);
        UnloadImage(image);
        return c;
    }
};

// A heap of sand and dirt beside the cyan bin, the cyan bin half full, and a block of cyan
// sand falling toward its funnel: the bin fills within a few seconds. Some orange sand lies
// in the orange bin.
void SeedFillingBin()
{
    for (int col = 0; col < 40; col++) {
        int height = 20 - abs(col - 20) / 2;
        for (int row = 99; row > 99 - height; row--)
            SandGrid.sand[row][col] = col < 20 ? SAND_DIRT : SAND_ORANGE;
    }
    for (int row = 85; row <= 98; row++)
        for (int col = 47; col <= 61; col++) SandGrid.sand[row][col] = SAND_CYAN;
    for (int row = 10; row < 40; row++)
        for (int col = 48; col <= 60; col++) SandGrid.sand[row][col] = SAND_CYAN;
    for (int row = 90; row <= 98; row++)
        for (int col = 100; col <= 114; col++) SandGrid.sand[row][col] = SAND_ORANGE;
}

int FindContainer()
{
    for (int slot = 0; slot < MAX_ENTITIES; slot++)
        if (EntityTable[slot].alive && EntityTable[slot].kind == KIND_CONTAINER) return slot;
    return -1;
}

TEST_F(PlayfieldWindowTest, SandPilesABinFillsAndItsContainerLaunches)
{
    SeedFillingBin();
    RunFrame();
    RunFrame();
    Shot("sand_piling");

    // Dirt at the foot of the heap and orange on its right flank, in the palette's colours.
    Color dirt = PixelAt(6 * 5 + 3, 424 + 6 * 99 + 3);
    EXPECT_EQ(dirt.r, 127);
    EXPECT_EQ(dirt.g, 106);
    EXPECT_EQ(dirt.b, 79);
    Color orange = PixelAt(6 * 30 + 3, 424 + 6 * 99 + 3);
    EXPECT_EQ(orange.r, 255);
    EXPECT_EQ(orange.g, 161);

    bool filmedFilling = false;
    for (int frames = 0; ContainersLaunched == 0 && frames < 2000; frames++) {
        RunFrame();
        if (!filmedFilling && SandGrid.sand[76][54] != SAND_EMPTY) {
            Shot("bin_filling");
            filmedFilling = true;
        }
    }
    ASSERT_EQ(ContainersLaunched, 1);
    int container = FindContainer();
    ASSERT_GE(container, 0);
    EXPECT_EQ(EntityTable[container].colourIndex, SAND_CYAN);
    EXPECT_FALSE(IsBinFull(0));

    // Film the container once it has climbed well clear of its bin, before it bursts.
    for (int frames = 0; frames < 2000 && EntityTable[container].alive; frames++) {
        if (EntityTable[container].y < 760.0f) break;
        RunFrame();
    }
    ASSERT_TRUE(EntityTable[container].alive);
    EXPECT_EQ(EntityTable[container].kind, KIND_CONTAINER);
    Shot("container_launching");
    // Its picture slice is on screen: the pixel under its centre is not the black sky.
    Color c = PixelAt((int)EntityTable[container].x, (int)EntityTable[container].y - 81);
    EXPECT_GT(c.r + c.g + c.b, 0);
}

// Piles of every colour over all three bins, high enough to cover their roofs.
void SeedBuriedBins()
{
    for (int row = 60; row < GRID_ROWS; row++)
        for (int col = 0; col < GRID_COLS; col++)
            if (SandGrid.zone[row][col] == ZONE_OPEN)
                SandGrid.sand[row][col] = 1 + (row + col / 7) % 4;
}

// Where the mosaic pass puts its blocks in the window, from the size it was given (MosaicSize,
// a fraction of the texture) and the screen's aspect: the shader snaps each texture coordinate
// to the centre of its block and samples the scene there. The scene target stores its picture
// bottom-up and the pass samples it as stored, so the rows of blocks are counted from the
// bottom of the window: when the block height does not divide 1024, the odd part-block is at
// the top, coloured from the picture's top edge.
struct MosaicGrid {
    float width;   // block size in texture coordinates
    float height;

    explicit MosaicGrid(float size) : width(size), height(size * ScreenAspect) {}
    int Column(int x) const { return (int)floorf(((x + 0.5f) / SCREEN_WIDTH) / width); }
    int Row(int y) const
    {
        return (int)floorf(((SCREEN_HEIGHT - y - 0.5f) / SCREEN_HEIGHT) / height);
    }
    // The window pixel the shader samples for a block.
    int SampleX(int column) const { return (int)floorf((column + 0.5f) * width * SCREEN_WIDTH); }
    int SampleY(int row) const
    {
        return SCREEN_HEIGHT - 1 - (int)floorf((row + 0.5f) * height * SCREEN_HEIGHT);
    }
};

Color ImagePixel(const Image &image, int x, int y)
{
    return ((const Color *)image.data)[y * image.width + x];
}

// The largest difference of one colour channel.
int ColourDistance(Color a, Color b)
{
    int d = abs(a.r - b.r);
    if (abs(a.g - b.g) > d) d = abs(a.g - b.g);
    if (abs(a.b - b.b) > d) d = abs(a.b - b.b);
    return d;
}

// Two colours of the field differ by far more than this in some channel (the sand palette, the
// bins, the night sky); what leaks through a translucent scene target stays well below it.
constexpr int SAME_COLOUR = 40;

// Is the colour in the reference at (x, y) or a neighbour? The shader samples a texel centre
// that can fall on the edge between two pixels, where rounding may take either.
bool ReferenceHasNear(const Image &reference, int x, int y, Color c)
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= reference.width || py >= reference.height) continue;
            if (ColourDistance(ImagePixel(reference, px, py), c) <= SAME_COLOUR) return true;
        }
    return false;
}

// Colour changes between neighbouring pixels along a row (dx 1) or a column (dy 1).
int CountChanges(const Image &image, int x, int y, int dx, int dy, int length)
{
    int changes = 0;
    for (int i = 0; i + 1 < length; i++) {
        Color a = ImagePixel(image, x + i * dx, y + i * dy);
        Color b = ImagePixel(image, x + (i + 1) * dx, y + (i + 1) * dy);
        if (ColourDistance(a, b) > SAME_COLOUR) changes++;
    }
    return changes;
}

// The top of the controls help's shadow along the bottom of the window.
int HelpTop()
{
    return SCREEN_HEIGHT - 9 - (int)MeasureTextEx(HelpFont, "A", 3.0f * HelpFont.baseSize, 3.0f).y;
}

// The blocks checked are those the shader samples from a sand cell of the open field: the
// sand is opaque, so only the fade's share of what the copies held leaks through there. The
// bins are drawn translucent, and so are the clouds and the shadow of the controls help along
// the bottom: blocks sampled from them let more of the unfiltered scene through.
bool SampledFromSand(const MosaicGrid &grid, int column, int row)
{
    int sx = grid.SampleX(column), sy = grid.SampleY(row);
    if (sx < 0 || sx >= SCREEN_WIDTH || sy < GRID_TOP || sy >= HelpTop()) return false;
    int cellRow = (sy - GRID_TOP) / CELL_SIZE, cellCol = sx / CELL_SIZE;
    return SandGrid.zone[cellRow][cellCol] == ZONE_OPEN && SandGrid.sand[cellRow][cellCol] != SAND_EMPTY;
}

// The ending's last picture with and without the mosaic pass, and the pass's block grid.
struct EndingPictures {
    Image reference;
    Image mosaic;
    MosaicGrid grid;
    float blockPixels;
};

// Buried bins whose countdown is over: the next step starts the ending, and the steps of the
// fade end the run.
void RunBuriedBinsToTheEnd()
{
    SeedBuriedBins();
    ASSERT_TRUE(AreBinsCoveredUp());
    // The grace and the countdown are over, and the last second at 0 is down to its last step.
    CoveredSteps = 840;
    CoverCountdown = 0;
    CoverTick = 58;
    RunFrame();
    PlayfieldWindowTest::Shot("bins_buried");
    ASSERT_TRUE(EndingStarted);
    ASSERT_EQ(MosaicRate, 0.01f);

    // The fade and the mosaic rise together, and by the end of the ramp the picture is nearly
    // black. Skip most of the mosaic's ramp so that the blocks are near their final size while
    // the field is still bright; the steps left end the run. The strength is chosen so that the
    // blocks divide neither the width nor the height of the window.
    MosaicAmount = 0.755f;
    for (int frames = 0; !GameOver && frames < 60; frames++) RunFrame();
    ASSERT_TRUE(GameOver);
    PlayfieldWindowTest::Shot("game_over_ending");
}

// The fade leaves the scene target's alpha below 1 (alpha blends like colour), so each copy of
// the mosaic pass lets through some of what its target held: the unfiltered scene, and the
// scratch target's earlier mosaics, whose blocks were smaller. The picture checked is this
// state drawn again without a step, as a frame without a step draws it: the earlier mosaic is
// then this same one. The reference is the same field without the pass.
void DrawEndingPictures(EndingPictures *p)
{
    const float mosaicAmount = MosaicAmount;
    MosaicAmount = 0.0f;
    DrawFrame(GameMode);
    p->reference = HookReadWindowPixels();
    PlayfieldWindowTest::Shot("game_over_without_mosaic");
    MosaicAmount = mosaicAmount;
    DrawFrame(GameMode);
    DrawFrame(GameMode);
    p->mosaic = HookReadWindowPixels();
    PlayfieldWindowTest::Shot("game_over_mosaic");
    ASSERT_EQ(p->mosaic.width, SCREEN_WIDTH);
    ASSERT_EQ(p->mosaic.height, SCREEN_HEIGHT);

    // The block size the pass was given: the strength at the start of the last step, × 0.05.
    EXPECT_NEAR(MosaicSize, (mosaicAmount - 0.01f) * 0.05f, 1e-6f);
    p->grid = MosaicGrid(MosaicSize);
    p->blockPixels = p->grid.width * SCREEN_WIDTH;
    EXPECT_FLOAT_EQ(p->grid.height * SCREEN_HEIGHT, p->blockPixels);  // square blocks
    ASSERT_GT(p->blockPixels, 48.0f);
    ASSERT_NE(fmodf(SCREEN_HEIGHT, p->blockPixels), 0.0f);
}

// Every pixel of a block sampled from the sand has the colour at its centre, where the field
// below it has stripes one cell high and changes colour every seven cells across; and that is
// the field's colour where the shader samples it.
void ExpectEvenBlocksOfTheFieldsColour(const EndingPictures &p)
{
    int blocks = 0, misplacedBlocks = 0, pixels = 0, unevenMosaic = 0, unevenReference = 0;
    int worst = 0;
    for (int y = GRID_TOP; y < SCREEN_HEIGHT; y++) {
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            int column = p.grid.Column(x), row = p.grid.Row(y);
            if (!SampledFromSand(p.grid, column, row)) continue;
            int sx = p.grid.SampleX(column), sy = p.grid.SampleY(row);
            Color block = ImagePixel(p.mosaic, sx, sy);
            pixels++;
            int d = ColourDistance(ImagePixel(p.mosaic, x, y), block);
            if (d > worst) worst = d;
            if (d > SAME_COLOUR) unevenMosaic++;
            if (ColourDistance(ImagePixel(p.reference, x, y), ImagePixel(p.reference, sx, sy)) > SAME_COLOUR)
                unevenReference++;
            if (x == sx && y == sy) {
                blocks++;
                if (!ReferenceHasNear(p.reference, sx, sy, block)) misplacedBlocks++;
            }
        }
    }
    EXPECT_GT(blocks, 20);
    EXPECT_EQ(misplacedBlocks, 0) << "of " << blocks << " blocks of " << p.blockPixels << " pixels";
    EXPECT_EQ(unevenMosaic, 0) << "of " << pixels << " pixels; largest difference " << worst;
    EXPECT_GT(unevenReference, pixels / 2);
}

// Down one column of open sand between the first two bins, from the first block sampled from
// the sand: the field changes colour at every stripe, the mosaic at most once a block.
void ExpectColumnChangesOncePerBlock(const EndingPictures &p)
{
    const int x = 460;
    int first = GRID_TOP;
    while (first < SCREEN_HEIGHT && !SampledFromSand(p.grid, p.grid.Column(x), p.grid.Row(first))) first++;
    ASSERT_LT(first, SCREEN_HEIGHT);
    const int length = SCREEN_HEIGHT - first;
    const int blocksDown = (int)(length / p.blockPixels) + 1;
    EXPECT_GT(CountChanges(p.reference, x, first, 0, 1, length), 4 * blocksDown);
    int mosaicChanges = CountChanges(p.mosaic, x, first, 0, 1, length);
    EXPECT_LE(mosaicChanges, blocksDown);
    EXPECT_GT(mosaicChanges, 0);
}

// The part-block along the top takes its colour from the picture's top edge, not from its
// bottom, which a repeating texture would wrap round to.
void ExpectTopPartBlockFromTheTopEdge(const EndingPictures &p)
{
    int strayTop = 0;
    for (int x = 0; x < SCREEN_WIDTH; x++) {
        int sx = p.grid.SampleX(p.grid.Column(x));
        if (sx >= SCREEN_WIDTH) sx = SCREEN_WIDTH - 1;
        if (!ReferenceHasNear(p.reference, sx, 0, ImagePixel(p.mosaic, x, 0))) strayTop++;
    }
    EXPECT_EQ(strayTop, 0) << "pixels of the top row not from the top edge";
}

TEST_F(PlayfieldWindowTest, BuriedBinsEndTheRunInTheMosaic)
{
    ASSERT_NO_FATAL_FAILURE(RunBuriedBinsToTheEnd());
    EndingPictures pictures = { {}, {}, MosaicGrid(0.0f), 0.0f };
    DrawEndingPictures(&pictures);
    if (!HasFatalFailure()) {
        ExpectEvenBlocksOfTheFieldsColour(pictures);
        ExpectColumnChangesOncePerBlock(pictures);
        ExpectTopPartBlockFromTheTopEdge(pictures);
    }
    UnloadImage(pictures.reference);
    UnloadImage(pictures.mosaic);
}

}  // namespace
