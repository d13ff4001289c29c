// The real backend's audio device (SDL's dummy driver under test): the device's thread pulls
// the mixer in real time, and a machine without a device runs on silently.
#include "platform_e2e.h"

#include <SDL.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

void PutLe(std::vector<unsigned char> &bytes, unsigned int value, int size)
{
    for (int i = 0; i < size; i++) bytes.push_back((unsigned char)(value >> (8 * i)));
}

// A WAV file in memory: 16-bit mono at 44,100 Hz, a square wave of the given length.
std::vector<unsigned char> SquareWaveWav(int frames)
{
    std::vector<unsigned char> bytes;
    auto tag = [&](const char *t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    PutLe(bytes, 36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);          // PCM
    PutLe(bytes, 1, 2);          // mono
    PutLe(bytes, 44100, 4);
    PutLe(bytes, 44100 * 2, 4);  // bytes per second
    PutLe(bytes, 2, 2);          // block align
    PutLe(bytes, 16, 2);         // bits
    tag("data");
    PutLe(bytes, frames * 2, 4);
    for (int i = 0; i < frames; i++) PutLe(bytes, (i / 50) % 2 ? 8000u : (unsigned int)(unsigned short)-8000, 2);
    return bytes;
}

Sound LoadSquareSound(int frames)
{
    std::vector<unsigned char> wav = SquareWaveWav(frames);
    Wave wave = LoadWaveFromMemory(".wav", wav.data(), (int)wav.size());
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    return sound;
}

// Sets an environment variable for the scope, putting the old value back after.
struct ScopedEnv {
    std::string name, old;
    bool had;
    ScopedEnv(const char *n, const char *value) : name(n)
    {
        const char *current = getenv(n);
        had = current != nullptr;
        if (had) old = current;
        setenv(n, value, 1);
    }
    ~ScopedEnv()
    {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

}  // namespace

using PlatformAudioTest = PlatformE2eTest;

// With no usable driver the device stays closed and every sound call is harmless; with the
// dummy driver a tenth of a second of sound is played out by the device's thread.
TEST_F(PlatformAudioTest, DeviceThreadPlaysSoundsOutAndNoDeviceIsSilent)
{
    {
        ScopedEnv noDriver("SDL_AUDIODRIVER", "no_such_audio_driver");
        InitAudioDevice();
        EXPECT_FALSE(IsAudioDeviceReady());
        Sound empty = LoadSquareSound(4410);
        EXPECT_EQ(empty.frameCount, 0u);
        PlaySound(empty);
        SetSoundVolume(empty, 0.5f);
        SetSoundPitch(empty, 2.0f);
        EXPECT_FALSE(IsSoundPlaying(empty));
        UnloadSound(empty);
    }

    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    Sound sound = LoadSquareSound(4410);
    ASSERT_EQ(sound.frameCount, 4410u);
    PlaySound(sound);
    EXPECT_TRUE(IsSoundPlaying(sound));
    Uint64 start = SDL_GetTicks64();
    while (IsSoundPlaying(sound) && SDL_GetTicks64() - start < 3000) SDL_Delay(10);
    Uint64 elapsed = SDL_GetTicks64() - start;
    EXPECT_FALSE(IsSoundPlaying(sound)) << "the device never pulled the mixer";
    EXPECT_GE(elapsed, 50u) << "played out faster than real time";
    UnloadSound(sound);
    CloseAudioDevice();
}
