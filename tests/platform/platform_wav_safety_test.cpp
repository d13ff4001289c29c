// Damaged recorded sounds: a WAV's header is never trusted for its sizes or its rate, float
// samples that are not numbers play as silence, and the audio device is closed at exit before
// the mixer's tables are destroyed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdint.h>
#include <string>
#include <vector>

#include "platform_hooks.h"
#include "raylib.h"
#include "wav_bytes.h"

namespace {

std::vector<unsigned char> Floats(const std::vector<float> &samples)
{
    std::vector<unsigned char> out;
    for (float f : samples) {
        uint32_t word;
        memcpy(&word, &f, 4);
        Put32(out, word);
    }
    return out;
}

Wave Load(const std::vector<unsigned char> &file)
{
    return LoadWaveFromMemory(".wav", file.data(), (int)file.size());
}

// The largest single block SDL is asked for, through SDL's own allocator hooks (which pass
// every call on to the allocator SDL had).
SDL_malloc_func RealMalloc;
SDL_calloc_func RealCalloc;
SDL_realloc_func RealRealloc;
SDL_free_func RealFree;
size_t LargestRequest;

void *CountingMalloc(size_t n)
{
    LargestRequest = n > LargestRequest ? n : LargestRequest;
    return RealMalloc(n);
}
void *CountingCalloc(size_t count, size_t n)
{
    size_t total = count * n;
    LargestRequest = total > LargestRequest ? total : LargestRequest;
    return RealCalloc(count, n);
}
void *CountingRealloc(void *p, size_t n)
{
    LargestRequest = n > LargestRequest ? n : LargestRequest;
    return RealRealloc(p, n);
}
void CountingFree(void *p) { RealFree(p); }

struct SdlAllocationWatch {
    SdlAllocationWatch()
    {
        SDL_GetMemoryFunctions(&RealMalloc, &RealCalloc, &RealRealloc, &RealFree);
        SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, CountingFree);
        LargestRequest = 0;
    }
    ~SdlAllocationWatch() { SDL_SetMemoryFunctions(RealMalloc, RealCalloc, RealRealloc, RealFree); }
};

// Chunk lengths far beyond the file must never reach SDL's reader, which allocates what they
// claim: a format or list chunk that runs past the end refuses the file; a data chunk that
// does (a file cut short) plays the samples that are there.
TEST(PlatformWavSafety, ChunkLengthsAreCheckedAgainstTheFile)
{
    std::vector<unsigned char> samples = Pcm16({ 100, 200, 300, 400, 500, 600 });
    struct Case {
        const char *name;
        std::vector<unsigned char> file;
        unsigned int frames;  // 0: refused
    };
    const Case cases[] = {
        { "format chunk claims 2 GB",
          WavBuilder().Format(1, 1, 44100, 16, 0x7FFFFFF0u).Data(samples).Done(), 0 },
        { "data chunk claims 4 GB", WavBuilder().Format(1, 1, 44100, 16).Chunk("data", 0xFFFFFFF0u, samples).Done(), 6 },
        { "data chunk claims 3 GB, odd", WavBuilder().Format(1, 1, 44100, 16).Chunk("data", 0xC0000001u, samples).Done(), 6 },
        { "list chunk claims 3 GB before the data",
          WavBuilder().Format(1, 1, 44100, 16).Chunk("LIST", 0xC0000000u, { 'I', 'N', 'F', 'O' }).Data(samples).Done(), 0 },
        { "fact chunk claims 4 GB",
          WavBuilder().Format(1, 1, 44100, 16).Chunk("fact", 0xFFFFFFFFu, { 6, 0, 0, 0 }).Data(samples).Done(), 0 },
        { "riff size claims 4 GB", [&] {
              std::vector<unsigned char> f = WavBuilder().Format(1, 1, 44100, 16).Data(samples).Done();
              f[4] = f[5] = f[6] = f[7] = 0xFF;
              return f;
          }(), 6 },
        { "only the riff header", { 'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E' }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SdlAllocationWatch watch;
        Wave wave = Load(c.file);
        EXPECT_LT(LargestRequest, (size_t)(1 << 20));
        EXPECT_EQ(wave.frameCount, c.frames);
        if (c.frames > 0) {
            ASSERT_NE(wave.data, nullptr);
            EXPECT_EQ(((short *)wave.data)[5], 600);
        } else {
            EXPECT_EQ(wave.data, nullptr);
        }
        UnloadWave(wave);
    }
}

// A sample rate outside what sound files use is refused; the rates they do use load.
TEST(PlatformWavSafety, SampleRatesOutsideRealFilesAreRefused)
{
    std::vector<unsigned char> samples = Pcm16(std::vector<int>(400, 1000));
    const struct {
        uint32_t rate;
        bool loads;
    } cases[] = {
        { 0, false }, { 1, false }, { 999, false }, { 8000, true }, { 11025, true },
        { 44100, true }, { 96000, true }, { 384000, true }, { 384001, false }, { 4000000000u, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        Wave wave = Load(WavBuilder().Format(1, 1, c.rate, 16).Data(samples).Done());
        EXPECT_EQ(wave.data != nullptr, c.loads);
        if (c.loads) {
            EXPECT_EQ(wave.sampleRate, c.rate);
        }
        UnloadWave(wave);
    }
}

// A wave that would last over ten minutes at the device's rate loads as an empty sound instead
// of filling memory: 6,000 frames said to be at 9 Hz would become 29.4 million.
TEST(PlatformWavSafety, WaveLongerThanTenMinutesLoadsEmpty)
{
    if (!IsAudioDeviceReady()) InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    std::vector<short> samples(6000, 1234);
    Wave wave = {};
    wave.frameCount = 6000;
    wave.sampleSize = 16;
    wave.channels = 1;
    wave.data = samples.data();
    const struct {
        unsigned int rate;
        unsigned int frames;
    } cases[] = {
        { 1, 0 },
        { 9, 0 },
        { 11, 24054545 },  // just under ten minutes
        { 44100, 6000 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        wave.sampleRate = c.rate;
        Sound sound = LoadSoundFromWave(wave);
        EXPECT_EQ(sound.frameCount, c.frames);
        UnloadSound(sound);
    }
}

// Float samples: NaN is silence, infinities and values past full scale clip. (A NaN converted
// to an integer is undefined; the sanitizer run catches it.)
TEST(PlatformWavSafety, FloatSamplesThatAreNotNumbersAreSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Wave wave = Load(WavBuilder().Format(3, 1, 44100, 32).Data(Floats({ nan, 0.5f, -inf, inf, -nan, 2.0f })).Done());
    ASSERT_EQ(wave.frameCount, 6u);
    const short *s = (const short *)wave.data;
    const short expected[] = { 0, 16383, -32767, 32767, 0, 32767 };
    for (int i = 0; i < 6; i++) EXPECT_EQ(s[i], expected[i]) << i;
    UnloadWave(wave);
}

// The device's thread mixes until the device closes, reading tables that the exit-time
// destructors free: the device must be closed by the time they run. A handler registered
// before the device opened runs after everything registered later, so it sees the state the
// destructors find. (Run in a fresh process, so the device opens there for the first time.)
TEST(PlatformAudioExitDeathTest, ExitClosesTheDeviceBeforeDestructorsRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CloseAudioDevice();
            atexit([] { _exit(IsAudioDeviceReady() ? 3 : 0); });
            InitAudioDevice();
            if (!IsAudioDeviceReady()) _exit(4);
            exit(1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
