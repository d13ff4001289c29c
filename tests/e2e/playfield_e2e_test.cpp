// The playfield in the real window: sand piling on the field, a bin filling from its funnel
// and its container launching. The field is seeded by the test so that a bin fills within a
// few seconds; everything after that is the game's own update steps and frame composition.
//
// With BRISKVANE_SHOTS set to a folder, the test also saves screenshots there.
#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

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
        Color c = ((Color *)image.data)[y * image.width + x];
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

TEST_F(PlayfieldWindowTest, BuriedBinsEndTheRunInTheMosaic)
{
    SeedBuriedBins();
    ASSERT_TRUE(AreBinsCoveredUp());
    // The grace and most of the countdown are over: one second is left on the clock.
    CoveredSteps = 720;
    CoverCountdown = 1;
    CoverTick = 0;
    RunFrame();
    Shot("bins_buried");

    bool filmedEnding = false;
    for (int frames = 0; !GameOver && frames < 3000; frames++) {
        RunFrame();
        if (!filmedEnding && MosaicAmount > 0.4f) {
            Shot("game_over_ending");
            filmedEnding = true;
        }
    }
    EXPECT_TRUE(EndingStarted);
    EXPECT_TRUE(GameOver);
    EXPECT_GT(MosaicAmount, 0.8f);
    EXPECT_LT(TimeScale, 1.0f);
}

}  // namespace
