// fuzz_sound_form — the sound-form reader and the renderer behind it, on the headless backend:
// any bytes as a form file, loaded over the defaults as the bank loader does, rendered into a
// sound, and that sound played through the mixer.
//
// The reader opens a path, so the bytes go into an in-memory file reached through /proc; no
// file is left behind. Sounds over 400,000 samples (about 9 seconds) are measured and
// refused-or-accepted like any other but not synthesized: rendering one takes seconds, and
// its samples come from the same code as a short sound's.
#include "platform_hooks.h"
#include "raylib.h"
#include "sound/sound.h"
#include "util/util.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#define FUZZ_MAX_RENDERED_SAMPLES 400000

static int FormFile = -1;
static char FormPath[64];

static bool WriteForm(const uint8_t *data, size_t size)
{
    if (ftruncate(FormFile, 0) != 0) return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(FormFile, data + done, size - done, (off_t)done);
        if (n <= 0) return false;
        done += (size_t)n;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        SetTraceLogLevel(LOG_NONE);
        InitAudioDevice();
        FormFile = memfd_create("fuzz_sound_form", 0);
        snprintf(FormPath, sizeof FormPath, "/proc/self/fd/%d", FormFile);
        return FormFile >= 0;
    }();
    if (!ready || size > 4096 || !WriteForm(data, size)) return 0;

    SeedRng(1);
    SetFmFormDefaults();
    LoadFmForm(FormPath);
    int length = MeasureSamples(SYNTH_MAX_SOUND_SAMPLES);
    if (length > FUZZ_MAX_RENDERED_SAMPLES && length <= SYNTH_MAX_SOUND_SAMPLES) return 0;
    Sound sound = RenderFormToSound();
    if (length <= SYNTH_MAX_SOUND_SAMPLES && sound.frameCount != (unsigned int)length) __builtin_trap();

    static short mixed[2 * 2048];
    SetSoundPitch(sound, 1.7f);
    PlaySound(sound);
    HookMixAudio(mixed, 2048);
    UnloadSound(sound);
    return 0;
}
