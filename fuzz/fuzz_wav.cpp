// fuzz_wav — the WAV reader and the mixer, on the headless backend: any bytes as a recorded
// sound file, loaded as the bank loads "sfx/080.wav", converted to the device's format, and
// played through the mixer at a pitch and volume taken from the input's last bytes.
#include "platform_hooks.h"
#include "raylib.h"

#include <stddef.h>
#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        SetTraceLogLevel(LOG_NONE);
        InitAudioDevice();
        return true;
    }();
    (void)ready;
    if (size > (1u << 20)) return 0;

    Wave wave = LoadWaveFromMemory(".wav", data, (int)size);
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);

    // Pitch 0.25 to 4.0 and volume 0 to 2: slow, fast and clipping playback.
    float pitch = size > 0 ? 0.25f + (float)data[size - 1] / 255.0f * 3.75f : 1.0f;
    float volume = size > 1 ? (float)data[size - 2] / 127.5f : 1.0f;
    SetSoundPitch(sound, pitch);
    SetSoundVolume(sound, volume);
    static short mixed[2 * 4096];
    PlaySound(sound);
    HookMixAudio(mixed, 4096);
    HookMixAudio(mixed, 1000);
    UnloadSound(sound);
    return 0;
}
