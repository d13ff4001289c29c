// scoring.cpp — the score, the run counters and the counter that moves pending points into the
// displayed score.
//
// Every score change goes through ScoreToAdd; TickScore counts it in a few points per step,
// quickly for large amounts and one by one for the last 20.
#include "entities/entities.h"

int32_t Score = 0;
int32_t ScoreToAdd = 0;
int32_t ContainersLaunched = 0;
int32_t EnemiesShot = 0;
int32_t EnemiesEscaped = 0;
int32_t YoBlocksShot = 0;

static const int32_t MAX_SCORE = 99999999;

// Points per step for a pending amount a (taken as its magnitude).
static int32_t ScoreTickSize(int64_t a)
{
    static const struct { int32_t upTo, step; } TICKS[] = {
        { 20, 1 }, { 50, 2 }, { 100, 4 }, { 250, 8 }, { 500, 16 },
        { 999, 32 }, { 1999, 64 }, { 3999, 128 }, { 6999, 256 },
    };
    for (const auto &t : TICKS) {
        if (a <= t.upTo) return t.step;
    }
    return 512;
}

// Points lost while the score is 0 are simply used up: the clamp holds the score at 0 while
// the pending amount still runs out.
void TickScore(void)
{
    if (ScoreToAdd != 0) {
        int64_t a = ScoreToAdd < 0 ? -(int64_t)ScoreToAdd : (int64_t)ScoreToAdd;
        int32_t d = ScoreTickSize(a);
        if (ScoreToAdd > 0) {
            Score += d;
            ScoreToAdd -= d;
        } else {
            Score -= d;
            ScoreToAdd += d;
        }
    }
    if (Score < 0) Score = 0;
    if (Score > MAX_SCORE) Score = MAX_SCORE;
}

void ResetScoring(void)
{
    Score = 0;
    ScoreToAdd = 0;
    ContainersLaunched = 0;
    EnemiesShot = 0;
    EnemiesEscaped = 0;
    YoBlocksShot = 0;
}
