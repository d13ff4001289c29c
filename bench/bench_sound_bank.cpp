// bench_sound_bank — how long start-up spends building the sound bank from the game's forms.
//
//   bench_sound_bank [FOLDER]   FOLDER holds sfx/ (default: the current folder, e.g. build/run)
//
// Prints the time of each of several builds and the best and mean, in milliseconds. The target
// is well under 100 ms, since the bank is built before the first frame.
#include "bench_timing.h"
#include "platform_hooks.h"
#include "sound/sound.h"
#include "util/util.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

static int CountForms(void)
{
    int count = 0;
    for (int slot = 0; slot < SOUND_BANK_SLOTS; slot++) {
        char path[32];
        snprintf(path, sizeof path, "sfx/%03d.sfs", slot);
        struct stat info;
        if (stat(path, &info) == 0) count++;
    }
    return count;
}

static void EmptyBank(void)
{
    for (Sound &sound : SoundBank) {
        if (sound.stream.buffer) UnloadSound(sound);
        sound = Sound{};
    }
}

int main(int argc, char **argv)
{
    if (argc > 1 && chdir(argv[1]) != 0) {
        fprintf(stderr, "cannot enter %s\n", argv[1]);
        return 1;
    }
    int forms = CountForms();
    if (forms == 0) {
        fprintf(stderr, "no sfx/NNN.sfs here: run from build/run or name the assets folder\n");
        return 1;
    }
    InitAudioDevice();
    SeedRng(1);
    const int runs = 10;
    double best = 1e9, total = 0;
    unsigned long samples = 0;
    for (int run = 0; run < runs; run++) {
        EmptyBank();
        double start = ClockSeconds(CLOCK_MONOTONIC);
        LoadSoundBank();
        double ms = (ClockSeconds(CLOCK_MONOTONIC) - start) * 1e3;
        if (ms < best) best = ms;
        total += ms;
        printf("build %2d: %7.2f ms\n", run + 1, ms);
    }
    for (const Sound &sound : SoundBank) samples += sound.frameCount;
    printf("sound bank: %d forms + 2 recordings, %lu samples (%.2f s of sound)\n", forms, samples,
           samples / 44100.0);
    printf("build time: best %.2f ms, mean %.2f ms over %d builds (target < 100 ms)\n", best,
           total / runs, runs);
    CloseAudioDevice();
    return 0;
}
