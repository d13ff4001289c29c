// bins.cpp — bin filling and the end of a game.
//
// A bin whose interior is full is emptied at once and its content launched as a container.
// Sand that a bin refuses piles up over its roof; when the roofs of all three bins stay
// covered through a three-second grace and a ten-second countdown, the game-over ending
// starts: fade to black, slow motion and the mosaic, and GameOver once the mosaic is deep.
#include "sand/sand.h"

#include "entities/entities.h"
#include "shared/shared.h"
#include "sound/sound.h"

#define COVER_GRACE_STEPS 180   // three seconds at 60 steps per second
#define COVER_SECONDS 10
#define STEPS_PER_SECOND 60

int32_t CoveredSteps = 0;
int32_t CoverCountdown = COVER_SECONDS;
int32_t CoverTick = 0;

static bool IsBinIndex(int bin)
{
    return bin >= 0 && bin < BIN_COUNT;
}

bool IsBinFull(int bin)
{
    if (!IsBinIndex(bin)) return false;
    int left = BinLeftColumn(bin);
    for (int r = 0; r < BIN_INTERIOR_ROWS; r++)
        for (int c = 1; c <= BIN_INTERIOR_COLS; c++)
            if (SandGrid.sand[BIN_INTERIOR_TOP + r][left + c] == SAND_EMPTY) return false;
    return true;
}

static void StartLaunchBanner(void)
{
    BannerKind = 1;
    BannerAge = 0;
    BannerDuration = 240;
    BannerFadeInEnd = (float)BannerDuration * 0.1f;
    BannerFadeOutStart = (float)BannerDuration * 0.8f;
}

void EmptyBin(int bin)
{
    if (!IsBinIndex(bin)) return;
    int left = BinLeftColumn(bin);
    // The funnel keeps its sand; it trickles into the emptied interior over the next steps.
    for (int r = 0; r < BIN_INTERIOR_ROWS; r++)
        for (int c = 1; c <= BIN_INTERIOR_COLS; c++)
            SandGrid.sand[BIN_INTERIOR_TOP + r][left + c] = SAND_EMPTY;
    StartLaunchBanner();
    LaunchContainer(bin);
}

void CheckFullBins(void)
{
    for (int bin = 0; bin < BIN_COUNT; bin++) {
        if (!IsBinFull(bin)) continue;
        EmptyBin(bin);
        ContainersLaunched += 1;
        ScoreToAdd += POINTS_CONTAINER;
    }
}

// The 17 cells that hug a bin's funnel from outside: the cell above the tip, then one pair
// per funnel row, down to the cells just above the two wall tops.
static int CountCoveredOutlineCells(int bin)
{
    int apex = BinLeftColumn(bin) + 8;
    int top = BIN_TOP_ROW - BIN_FUNNEL_STEPS;  // row 63
    int n = SandGrid.sand[top][apex] != SAND_EMPTY ? 1 : 0;
    for (int k = 1; k <= BIN_FUNNEL_STEPS; k++) {
        if (SandGrid.sand[top + k][apex - k] != SAND_EMPTY) n++;
        if (SandGrid.sand[top + k][apex + k] != SAND_EMPTY) n++;
    }
    return n;
}

// The bins are covered up only when every one of the 51 outline cells (17 per bin) holds sand:
// 50 are not enough.
static const int COVERED_OUTLINE_CELLS = BIN_COUNT * (1 + 2 * BIN_FUNNEL_STEPS);

bool AreBinsCoveredUp(void)
{
    int covered = 0;
    for (int bin = 0; bin < BIN_COUNT; bin++) covered += CountCoveredOutlineCells(bin);
    return covered >= COVERED_OUTLINE_CELLS;
}

void ResetCoverTimers(void)
{
    CoveredSteps = 0;
    CoverCountdown = COVER_SECONDS;
    CoverTick = 0;
}

// One step of the countdown once the grace is over. At 0 it waits out one more second
// (58 steps) before the ending starts.
static void AdvanceCountdown(void)
{
    if (CoverCountdown == 0) {
        if (CoverTick <= STEPS_PER_SECOND - 3) {
            CoverTick += 1;
            return;
        }
        StartGameOver();
    }
    if (CoverTick + 1 <= STEPS_PER_SECOND - 1) {
        CoverTick += 1;
    } else {
        CoverTick = 0;
        if (CoverCountdown > 0) CoverCountdown -= 1;
    }
}

void CheckBinsCovered(void)
{
    bool covered = AreBinsCoveredUp();
    if (!covered || EndingStarted) {
        ResetCoverTimers();
    } else {
        CoveredSteps += 1;
        if (CoveredSteps > COVER_GRACE_STEPS) AdvanceCountdown();
    }
    if ((double)MosaicAmount > 0.8 && EndingStarted && !GameOver) GameOver = 1;
    if (IsKeyDown(KEY_ESCAPE)) GameOver = 1;  // Escape ends the run at once
}
