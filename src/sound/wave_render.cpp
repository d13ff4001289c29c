// wave_render.cpp — renders the current form into an in-memory WAV file and a raylib Sound.
//
// Each form is synthesized twice: a counting pass without a buffer, then a writing pass that
// fills the WAV buffer in blocks of 256 samples. The counting pass is not there for the length,
// which the cheap measure already knows: every pass draws a fresh noise table from the game's
// one random stream, and a noise form draws again on every period, so dropping the counting
// pass would change every later random number of the run (the other forms, the waves, the
// sand). Only the noise values depend on the generator, so both passes last equally long.
#include "sound/sound.h"

#include "shared/event_log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#define WAV_HEADER_BYTES 44
#define RENDER_BLOCK 256

static void PutLE32(unsigned char *at, uint32_t value)
{
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
    at[2] = (unsigned char)(value >> 16);
    at[3] = (unsigned char)(value >> 24);
}

static void PutLE16(unsigned char *at, unsigned int value)
{
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
}

// The 44-byte header of a mono PCM file; the RIFF and data sizes are filled in afterwards.
static void WriteWavHeader(unsigned char *wav)
{
    memcpy(wav + 0, "RIFF", 4);
    PutLE32(wav + 4, 0);
    memcpy(wav + 8, "WAVE", 4);
    memcpy(wav + 12, "fmt ", 4);
    PutLE32(wav + 16, 16);
    PutLE16(wav + 20, 1);
    PutLE16(wav + 22, 1);
    PutLE32(wav + 24, (uint32_t)outputRate);
    PutLE32(wav + 28, (uint32_t)(outputRate * outputBits / 8));
    PutLE16(wav + 32, (unsigned int)(outputBits / 8));
    PutLE16(wav + 34, (unsigned int)outputBits);
    memcpy(wav + 36, "data", 4);
    PutLE32(wav + 40, 0);
}

static void StartPass(void)
{
    Synth.samplesWritten = 0;
    ResetSynth(false);
    Synth.running = true;
}

// The counting pass, kept for its random draws: the sound's length in samples, or -1 when it
// lasts longer than SYNTH_MAX_SOUND_SAMPLES, found by a cheap measure first so that a form
// asking for an hour costs no synthesis at all.
static int CountSamples(void)
{
    if (MeasureSamples(SYNTH_MAX_SOUND_SAMPLES) > SYNTH_MAX_SOUND_SAMPLES) return -1;
    StartPass();
    for (int offset = 0; Synth.running; offset += 2 * RENDER_BLOCK) {
        SynthesizeSamples(RENDER_BLOCK, nullptr, offset);
    }
    return Synth.samplesWritten;
}

int RenderFormToWav(unsigned char **wav)
{
    *wav = nullptr;
    int sampleCount = CountSamples();
    if (sampleCount < 0) {
        LogMessage("[ERROR] - Sound form lasts over %d samples (%d s), not rendered",
                   SYNTH_MAX_SOUND_SAMPLES, SOUND_FORM_MAX_SECONDS);
        return 0;
    }

    // Twice the room the samples need: the loader is handed the whole buffer, and the data
    // size in the header tells it where the samples end.
    int size = sampleCount * 4 + WAV_HEADER_BYTES;
    unsigned char *buffer = (unsigned char *)calloc((size_t)size, 1);
    if (!buffer) {
        LogMessage("[ERROR] - No memory for a wave buffer of %d bytes", size);
        return 0;
    }
    *wav = buffer;
    LogMessage("buffer size = %d", size);
    WriteWavHeader(buffer);

    StartPass();
    for (int offset = WAV_HEADER_BYTES; Synth.running; offset += 2 * RENDER_BLOCK) {
        SynthesizeSamples(RENDER_BLOCK, buffer, offset);
    }
    int dataBytes = Synth.samplesWritten * outputBits / 8;
    PutLE32(buffer + 4, (uint32_t)(36 + dataBytes));
    PutLE32(buffer + 40, (uint32_t)dataBytes);
    LogMessage("Rendered wave");
    return size;
}

Sound RenderFormToSound(void)
{
    unsigned char *wav = nullptr;
    int size = RenderFormToWav(&wav);
    Sound sound = {};
    if (!wav) return sound;  // out of memory: an empty sound, like any sound raylib cannot load
    Wave wave = LoadWaveFromMemory(".wav", wav, size);
    sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    free(wav);
    return sound;
}
