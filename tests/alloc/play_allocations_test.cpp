// Heap allocations during play: none, in the game or in the platform layer under it.
//
// This program replaces the C library's allocator entry points with counting ones (they pass
// every call on to glibc's own), opens the game as start-up does, and plays a few hundred
// headless frames with the ship moving and firing, waves, a bomber, a YO! block, a container
// and the buried-bins ending with its mosaic pass. Every allocation made by any code in those
// frames is counted; operator new reaches malloc, so C++ containers are counted too.

#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <stddef.h>
#include <stdio.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *p);
}

namespace {

bool Counting = false;
long Allocations = 0;
void *FirstCaller = nullptr;   // the code that made the first counted allocation

inline void Count(void *caller)
{
    if (!Counting) return;
    if (Allocations == 0) FirstCaller = caller;
    Allocations++;
}

}  // namespace

extern "C" {
void *malloc(size_t size)
{
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size)
{
    Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void *realloc(void *p, size_t size)
{
    Count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void *aligned_alloc(size_t alignment, size_t size)
{
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    Count(__builtin_return_address(0));
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;  // ENOMEM
}
void free(void *p) { __libc_free(p); }
}

namespace {

const int PLAY_FRAMES = 600;

// The player's part: fire held throughout, up and down in turns of a second, and the things
// the director and the hits would bring, sent in at fixed frames.
void Play(void *user)
{
    int &frame = *(int *)user;
    frame++;
    bool up = (frame / 60) % 2 == 0;
    HookSetKeyDown(KEY_Z, true);
    HookSetKeyDown(KEY_UP, up);
    HookSetKeyDown(KEY_DOWN, !up);
    switch (frame) {
    case 10: SpawnEnemyWave(); break;
    case 20: SpawnBomber(); break;
    case 30: SpawnYoBlock(); break;
    case 40: LaunchContainer(1); break;
    case 200: SpawnEnemyWave(); break;
    case 400: StartGameOver(); break;
    }
}

TEST(PlayAllocations, NoHeapAllocationInAFewHundredFramesOfPlay)
{
    OpenWindowAndTargets("BRISKVANE");
    InitAudioDevice();
    SetExitKey(KEY_NULL);
    LoadAssets();
    SeedRng(1214);
    HookSetFrameTime(1.0f / 60.0f);
    NewGameReset();
    GameMode = MODE_PLAY;
    for (int r = 60; r < 100; r++)
        for (int c = 0; c < GRID_COLS; c += 3) SandGrid.sand[r][c] = SAND_DIRT;

    int frame = 0;
    HookSetFrameCallback(Play, &frame);
    Counting = true;
    for (int i = 0; i < PLAY_FRAMES; i++) RunFrame();
    Counting = false;
    HookSetFrameCallback(nullptr, nullptr);

    printf("heap allocations in %d frames of play: %ld\n", PLAY_FRAMES, Allocations);
    EXPECT_EQ(Allocations, 0) << "first made from code at " << FirstCaller
                              << " (addr2line -f -C -e test_alloc <address - load base>)";
    // The frames did play: shots flew, the ending ran its mosaic.
    EXPECT_EQ(frame, PLAY_FRAMES);
    EXPECT_TRUE(EndingStarted);
    EXPECT_GT(MosaicAmount, 0.0f);

    // The count sees what it should: a test's sound recording keeps every shot's sound.
    NewGameReset();
    GameMode = MODE_PLAY;
    frame = 0;
    HookSetFrameCallback(Play, &frame);
    HookStartSoundRecording();
    Counting = true;
    for (int i = 0; i < 120; i++) RunFrame();
    Counting = false;
    HookStopSoundRecording();
    HookSetFrameCallback(nullptr, nullptr);
    EXPECT_GT(HookRecordedPlays().size(), 0u);
    EXPECT_GT(Allocations, 0);
}

}  // namespace
