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
        InitWindow(1280, 1024, "BRISKVANE");
        SceneTarget = LoadRenderTexture(1280, 1024);
        ScratchTarget = LoadRenderTexture(1280, 1024);
        ScreenSize = {(float)GetScreenWidth(), (float)GetScreenHeight()};
        LoadTextures();
        LoadFonts();
        LoadShaders();
        InitAnimations();
    }

    static void TearDownTestSuite() { CloseWindow(); }

    void SetUp() override
    {
        SeedRng(4242);
        ResetEntitiesForNewGame();
        ResetSandForNewGame();
        GameMode = MODE_PLAY;
        GameOver = 0;
        EndingStarted = 0;
        CrtEnabled = 0;  // pixels read back in the sand's exact colours
    }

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

// A heap of sand and dirt beside the cyan bin, the cyan bin full but for its top row, and
// cyan sand waiting in its funnel: the bin fills within a few steps.
void SeedNearlyFullBin()
{
    for (int col = 0; col < 40; col++) {
        int height = 20 - abs(col - 20) / 2;
        for (int row = 99; row > 99 - height; row--)
            SandGrid.sand[row][col] = col < 20 ? SAND_DIRT : SAND_ORANGE;
    }
    for (int row = 73; row <= 98; row++)
        for (int col = 47; col <= 61; col++) SandGrid.sand[row][col] = SAND_CYAN;
    for (int row = 64; row <= 71; row++)
        for (int col = 47; col <= 61; col++)
            if (SandGrid.zone[row][col] == ZONE_BIN) SandGrid.sand[row][col] = SAND_CYAN;
    for (int row = 40; row < 64; row++) SandGrid.sand[row][54] = SAND_CYAN;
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
    SeedNearlyFullBin();
    RunFrame();
    RunFrame();
    Shot("sand_piling");

    // Dirt at the foot of the heap, orange on its right flank, the orange bin's picture.
    Color dirt = PixelAt(6 * 5 + 3, 424 + 6 * 99 + 3);
    EXPECT_EQ(dirt.r, 127);
    EXPECT_EQ(dirt.g, 106);
    EXPECT_EQ(dirt.b, 79);
    Color orange = PixelAt(6 * 30 + 3, 424 + 6 * 99 + 3);
    EXPECT_EQ(orange.r, 255);
    EXPECT_EQ(orange.g, 161);

    int frames = 0;
    while (ContainersLaunched == 0 && frames < 600) {
        RunFrame();
        frames++;
        if (frames == 2) Shot("bin_filling");
    }
    ASSERT_EQ(ContainersLaunched, 1);
    int container = FindContainer();
    ASSERT_GE(container, 0);
    EXPECT_EQ(EntityTable[container].colourIndex, SAND_CYAN);
    EXPECT_FALSE(IsBinFull(0));

    float startY = EntityTable[container].y;
    for (int i = 0; i < 150 && FindContainer() == container; i++) RunFrame();
    Shot("container_launching");
    EXPECT_LT(EntityTable[container].y, startY);
}

}  // namespace
