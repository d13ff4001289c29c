// Full bins launching their containers, covered roofs and the countdown to the ending.
#include "sand_fixture.h"

#include "platform_hooks.h"
#include "shell/shell.h"

namespace {

// Fills the 27 rows by 15 columns between a bin's walls and leaves the funnel above row 72 alone.
// With bin 0's left wall at column 46, that is columns 47 to 61. Cells are written directly, so
// the value need not match the bin's colour.
void FillInterior(int bin, int value)
{
    int left = BinLeftColumn(bin);
    for (int r = 72; r <= 98; r++)
        for (int c = left + 1; c <= left + 15; c++) SandGrid.sand[r][c] = value;
}

class BinsTest : public SandFieldTest {
protected:
    void SetUp() override
    {
        SandFieldTest::SetUp();
        ResetCoverTimers();
        ResetFlowState();
        ResetFrameLoop();
        // The hook only sets the key; the poll after it passes the state on to the code under
        // test, so the two calls go together.
        HookSetKeyDown(KEY_ESCAPE, false);
        HookPollInput();
    }

    // Releases Escape again, so a test that pressed it does not leave it down for the next one.
    void TearDown() override
    {
        HookSetKeyDown(KEY_ESCAPE, false);
        HookPollInput();
    }

    static int CountContainers()
    {
        int n = 0;
        for (int slot = 0; slot < MAX_ENTITIES; slot++)
            if (EntityTable[slot].alive && EntityTable[slot].kind == KIND_CONTAINER) n++;
        return n;
    }
};

TEST_F(BinsTest, ABinMissingOneCellIsNotFull)
{
    FillInterior(1, SAND_ORANGE);
    // Bin 1's interior starts at column 100, so this opens its top left cell, 1 of 405.
    Sand(72, 100) = SAND_EMPTY;
    EXPECT_FALSE(IsBinFull(1));
    CheckFullBins();
    EXPECT_EQ(ContainersLaunched, 0);
    Sand(72, 100) = SAND_ORANGE;
    EXPECT_TRUE(IsBinFull(1));
    EXPECT_FALSE(IsBinFull(0));
    EXPECT_FALSE(IsBinFull(-1));
    EXPECT_FALSE(IsBinFull(3));
}

TEST_F(BinsTest, TheLastGrainFallingInFillsTheBinForTheSameStep)
{
    FillInterior(0, SAND_CYAN);
    Sand(72, 47) = SAND_EMPTY;
    Sand(71, 47) = SAND_CYAN;  // funnel cell right above the gap
    Sand(70, 54) = SAND_CYAN;  // funnel sand that must survive the emptying
    // Rows are stepped from 98 upward, so the grain in row 71 drops into the gap first, and the
    // one in row 70 then moves down to row 71. The bin is therefore already full when
    // CheckFullBins runs.
    StepSand();
    CheckFullBins();
    EXPECT_EQ(ContainersLaunched, 1);
    EXPECT_EQ(ScoreToAdd, 10000);
    for (int r = 72; r <= 98; r++)
        for (int c = 47; c <= 61; c++) ASSERT_EQ(Sand(r, c), SAND_EMPTY);
    EXPECT_EQ(Sand(71, 54), SAND_CYAN);
    EXPECT_EQ(BannerKind, 1);
    EXPECT_EQ(BannerAge, 0);
    EXPECT_EQ(BannerDuration, 240);
    EXPECT_EQ(BannerFadeInEnd, 24.0f);
    EXPECT_EQ(BannerFadeOutStart, 192.0f);
    ASSERT_EQ(CountContainers(), 1);
}

TEST_F(BinsTest, TwoFullBinsLaunchInBinOrder)
{
    // Bin 2 is filled first on purpose: the launch order must follow the bin number, not the order
    // of filling.
    FillInterior(2, SAND_LIME);
    FillInterior(0, SAND_CYAN);
    CheckFullBins();
    EXPECT_EQ(ContainersLaunched, 2);
    EXPECT_EQ(ScoreToAdd, 20000);
    EXPECT_FALSE(IsBinFull(0));
    EXPECT_FALSE(IsBinFull(2));
    // Bin 0's container takes the lower slot: it was launched first.
    int first = -1, second = -1;
    for (int slot = 0; slot < MAX_ENTITIES; slot++) {
        if (!EntityTable[slot].alive || EntityTable[slot].kind != KIND_CONTAINER) continue;
        if (first < 0) first = slot; else second = slot;
    }
    // Stops here if fewer than two containers were found, since -1 would index before the table.
    ASSERT_GE(second, 0);
    EXPECT_EQ(EntityTable[first].colourIndex, 1);
    EXPECT_EQ(EntityTable[second].colourIndex, 3);
}

TEST_F(BinsTest, EmptyBinOutsideTheRangeDoesNothing)
{
    FillInterior(0, SAND_CYAN);
    EmptyBin(3);
    EmptyBin(-1);
    EXPECT_TRUE(IsBinFull(0));
    EXPECT_EQ(BannerKind, -1);
    EXPECT_EQ(CountContainers(), 0);
}

// The 51 roof-outline cells, bin by bin: the cell over the funnel tip, then the pairs.
std::vector<std::pair<int, int>> OutlineCells()
{
    std::vector<std::pair<int, int>> cells;
    for (int bin = 0; bin < 3; bin++) {
        // The left wall plus 8 is the funnel's centre column: 54, 107 and 160 for the three bins.
        int apex = BinLeftColumn(bin) + 8;
        cells.push_back({63, apex});
        // Each k goes one row down and one column out on both sides: for bin 0, k = 1 gives (64,
        // 53) and (64, 55), k = 8 gives (71, 46) and (71, 62). One apex and 16 sides make 17 cells
        // a bin.
        for (int k = 1; k <= 8; k++) {
            cells.push_back({63 + k, apex - k});
            cells.push_back({63 + k, apex + k});
        }
    }
    return cells;
}

void CoverRoofs()
{
    for (auto [row, col] : OutlineCells()) SandGrid.sand[row][col] = SAND_DIRT;
}

TEST_F(BinsTest, RoofsCountAsCoveredOnlyWhenAll51CellsAreOccupied)
{
    auto cells = OutlineCells();
    ASSERT_EQ(cells.size(), 51u);
    for (auto [row, col] : cells) EXPECT_EQ(SandGrid.zone[row][col], ZONE_OPEN);
    EXPECT_FALSE(AreBinsCoveredUp());
    CoverRoofs();
    EXPECT_TRUE(AreBinsCoveredUp());
    for (auto [row, col] : cells) {
        Sand(row, col) = SAND_EMPTY;
        EXPECT_FALSE(AreBinsCoveredUp()) << row << "," << col;
        // Filled again before the next cell is opened, so exactly one gap exists at each check.
        Sand(row, col) = SAND_CYAN;
    }
}

// The ending's share of an update step: the ramps and tickers, then the covered-bins check.
void StepEnding()
{
    StepGlobalTickers();
    CheckBinsCovered();
}

// The values expected once StepEnding has run `step` times in all.
struct TimelinePoint {
    int step;
    int coveredSteps, countdown;
    bool endingStarted;
};

TEST_F(BinsTest, CountdownTimelineWithRoofsCoveredFromStepOne)
{
    CoverRoofs();
    // After 180 covered steps of grace the countdown drops by one every 60 steps: 9 at 240, 8 at
    // 300, 0 at 780. The ending starts at 839, and one step later the cover timers are back at 0
    // and 10.
    const TimelinePoint points[] = {
        {180, 180, 10, false}, {181, 181, 10, false}, {239, 239, 10, false},
        {240, 240, 9, false},  {299, 299, 9, false},  {300, 300, 8, false},
        {779, 779, 1, false},  {780, 780, 0, false},  {838, 838, 0, false},
        {839, 839, 0, true},   {840, 0, 10, true},
    };
    HookStartSoundRecording();
    HookClearRecordedPlays();
    int step = 0;
    // One continuous run: `step` carries over from point to point, so the points must be in
    // ascending order.
    for (const TimelinePoint &p : points) {
        while (step < p.step) {
            StepEnding();
            step++;
            // Checked at every step, so an ending that starts early between two points is caught
            // too.
            if (step < 839) {
                ASSERT_FALSE(EndingStarted) << step;
            }
        }
        EXPECT_EQ(CoveredSteps, p.coveredSteps) << "step " << p.step;
        EXPECT_EQ(CoverCountdown, p.countdown) << "step " << p.step;
        EXPECT_EQ(EndingStarted != 0, p.endingStarted) << "step " << p.step;
        if (p.step == 839) {
            EXPECT_EQ(HookRecordedPlays().size(), 2u);
            EXPECT_EQ(FadeRate, 0.01f);
            EXPECT_EQ(TimeScaleRate, -0.0075f);
            EXPECT_EQ(MosaicRate, 0.01f);
        }
    }
    // GameOver comes in the 81st step after the one that started the ending.
    while (step < 839 + 80) {
        StepEnding();
        step++;
        ASSERT_FALSE(GameOver) << step;
    }
    // Step 920 of the run, 81 after step 839.
    StepEnding();
    EXPECT_TRUE(GameOver);
}

TEST_F(BinsTest, GraceOf180StepsNeverStartsTheCountdown)
{
    CoverRoofs();
    for (int i = 0; i < 180; i++) StepEnding();
    EXPECT_EQ(CoveredSteps, 180);
    // This is bin 0's apex cell. One gap drops the whole count to 0, so the grace period has to be
    // served again in full.
    Sand(63, 54) = SAND_EMPTY;  // an eraser blast opens one cell
    StepEnding();
    EXPECT_EQ(CoveredSteps, 0);
    EXPECT_EQ(CoverCountdown, 10);
    EXPECT_EQ(CoverTick, 0);
}

TEST_F(BinsTest, OneOpenCellResetsARunningCountdown)
{
    CoverRoofs();
    // By step 480 the countdown has reached 5, so the reset is tried 20 steps into the next count.
    for (int i = 0; i < 500; i++) StepEnding();
    EXPECT_LT(CoverCountdown, 10);
    // The last outline cell of bin 2: 8 rows below row 63 and 8 columns right of its apex at 160.
    Sand(71, 168) = SAND_EMPTY;
    StepEnding();
    EXPECT_EQ(CoveredSteps, 0);
    EXPECT_EQ(CoverCountdown, 10);
    EXPECT_EQ(CoverTick, 0);
}

TEST_F(BinsTest, EscapeEndsTheRunAtOnce)
{
    StepEnding();
    EXPECT_FALSE(GameOver);
    HookSetKeyDown(KEY_ESCAPE, true);
    HookPollInput();
    StepEnding();
    EXPECT_TRUE(GameOver);
    // Escape sets GameOver directly, without going through the countdown or the ending's ramps.
    EXPECT_FALSE(EndingStarted);
}

TEST_F(BinsTest, DeepMosaicAloneDoesNotEndTheRun)
{
    // Set by hand while no ending has started and Escape is up, so the mosaic is the only thing
    // that could end the run.
    MosaicAmount = 0.9f;
    CheckBinsCovered();
    EXPECT_FALSE(GameOver);
}

TEST_F(BinsTest, NewGameResetClearsTheFieldAndTimers)
{
    CoverRoofs();
    // Far enough for the countdown to stand at 8, so the checks below see real changes undone.
    for (int i = 0; i < 300; i++) StepEnding();
    ResetCoverTimers();
    ResetSandGrid();
    EXPECT_EQ(CountSand(), 0);
    EXPECT_EQ(CoveredSteps, 0);
    EXPECT_EQ(CoverCountdown, 10);
    EXPECT_EQ(CoverTick, 0);
    // Bin 0's funnel tip: the reset empties the sand but leaves the bins in the zone layer.
    EXPECT_EQ(SandGrid.zone[64][54], 1);
}

}  // namespace
