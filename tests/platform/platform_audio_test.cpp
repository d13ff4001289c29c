// Waves and the mixer: WAV decoding, and what the mixer writes for volume, pitch, replay and
// several sounds at once; without a device every sound call is a silent no-op.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string>
#include <vector>

#include "platform_hooks.h"
#include "raylib.h"
#include "wav_bytes.h"

namespace {

// A PCM WAV file in memory.
std::vector<unsigned char> MakeWav(int bits, int channels, int rate, const std::vector<int> &samples)
{
    std::vector<unsigned char> data;
    for (int s : samples) {
        // Eight-bit WAV samples are unsigned and go in as they are. Sixteen-bit ones pass through
        // int16_t first, so -1000 is stored as 0xFC18 in two's complement.
        if (bits == 8) data.push_back((unsigned char)s);
        else Put16(data, (uint16_t)(int16_t)s);
    }
    return WavBuilder().Format(1, channels, (uint32_t)rate, bits).Data(data).Done();
}

// A mono 16-bit 44,100 Hz sound of the given samples.
Sound MakeSound(const std::vector<int> &samples)
{
    std::vector<unsigned char> wav = MakeWav(16, 1, 44100, samples);
    Wave wave = LoadWaveFromMemory(".wav", wav.data(), (int)wav.size());
    Sound sound = LoadSoundFromWave(wave);
    // The sound keeps its own copy of the samples, so the wave can go.
    UnloadWave(wave);
    return sound;
}

std::vector<int> Constant(int value, int frames) { return std::vector<int>(frames, value); }

std::vector<int> Ramp(int frames, int step)
{
    std::vector<int> r;
    for (int i = 0; i < frames; i++) r.push_back(i * step);
    return r;
}

// Left channel of the next frames the mixer writes (both channels are checked equal).
std::vector<int> Mix(int frames)
{
    // Filled with a marker, so a frame the mixer leaves unwritten shows up as 12345 instead of
    // passing for silence.
    std::vector<short> out((size_t)frames * 2, 12345);
    HookMixAudio(out.data(), frames);
    std::vector<int> left;
    for (int f = 0; f < frames; f++) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
        left.push_back(out[2 * f]);
    }
    return left;
}

TEST(PlatformWave, DecodesWavTo16Bit)
{
    struct Case { const char *type; int bits, channels, rate; std::vector<int> samples;
                  unsigned int frames; int firstSample; };
    // Two-channel samples are interleaved, so four of them make two frames. The rate and channel
    // count come back unchanged, while the samples are converted to 16 bits.
    const Case cases[] = {
        {".wav", 16, 1, 44100, {1000, -1000, 7}, 3, 1000},
        {".wav", 16, 2, 22050, {1, 2, 3, 4}, 2, 1},
        {".wav", 8, 1, 8000, {192, 64}, 2, 16384},   // unsigned 8-bit: 192 is +64 << 8
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> wav = MakeWav(c.bits, c.channels, c.rate, c.samples);
        Wave wave = LoadWaveFromMemory(c.type, wav.data(), (int)wav.size());
        ASSERT_TRUE(IsWaveReady(wave)) << c.bits;
        EXPECT_EQ(wave.sampleSize, 16u);
        EXPECT_EQ(wave.channels, (unsigned int)c.channels);
        EXPECT_EQ(wave.sampleRate, (unsigned int)c.rate);
        EXPECT_EQ(wave.frameCount, c.frames);
        EXPECT_EQ(((short *)wave.data)[0], c.firstSample);
        UnloadWave(wave);
    }
}

TEST(PlatformWave, OnlyTheExactWavTypeIsAccepted)
{
    // These bytes are a valid WAV, so in the loop the type string alone can cause the refusal.
    std::vector<unsigned char> wav = MakeWav(16, 1, 44100, {1, 2});
    for (const char *type : {".WAV", "wav", ".ogg", ""}) {
        testing::internal::CaptureStderr();
        Wave wave = LoadWaveFromMemory(type, wav.data(), (int)wav.size());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(IsWaveReady(wave)) << type;
        EXPECT_EQ(wave.frameCount, 0u);
        EXPECT_NE(log.find("WARNING"), std::string::npos) << type;
    }
    std::vector<unsigned char> junk(64, 'x');
    testing::internal::CaptureStderr();
    Wave broken = LoadWaveFromMemory(".wav", junk.data(), (int)junk.size());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(IsWaveReady(broken));
}

class PlatformMixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HookResetScript();
        InitAudioDevice();
        ASSERT_TRUE(IsAudioDeviceReady());
    }
    void TearDown() override
    {
        // Sounds go before the device that plays them is closed.
        for (Sound &s : sounds) UnloadSound(s);
        CloseAudioDevice();
        HookResetScript();
    }
    Sound Load(const std::vector<int> &samples)
    {
        // The copy returned shares its buffer with the one kept here, so tests must not unload it:
        // TearDown does.
        sounds.push_back(MakeSound(samples));
        return sounds.back();
    }
    std::vector<Sound> sounds;
};

TEST_F(PlatformMixerTest, VolumeScalesEverySample)
{
    Sound sound = Load(Constant(1000, 64));
    struct Case { float volume; int expected; };
    const Case cases[] = {{1.0f, 1000}, {0.5f, 500}, {0.25f, 250}, {0.0f, 0}};
    for (const Case &c : cases) {
        SetSoundVolume(sound, c.volume);
        // Playing again starts the sound over, so the 64 frames outlast the 16 mixed in each case.
        PlaySound(sound);
        std::vector<int> out = Mix(16);
        for (int v : out) EXPECT_EQ(v, c.expected) << "volume " << c.volume;
    }
}

TEST_F(PlatformMixerTest, PitchResamples)
{
    Sound sound = Load(Ramp(100, 10));
    struct Case { float pitch; std::vector<int> expected; int silentFrom; };
    // Pitch is the step through the recording per output frame. At 2.0, frames 0, 2, 4 give 0, 20,
    // 40 and 100 frames last 50; at 0.5, the point halfway between 0 and 10 gives 5 and they last
    // 200.
    const Case cases[] = {
        {1.0f, {0, 10, 20, 30}, 100},
        {2.0f, {0, 20, 40, 60}, 50},    // twice as fast: over in half the frames
        {0.5f, {0, 5, 10, 15}, 200},    // between recorded frames: interpolated
    };
    for (const Case &c : cases) {
        SetSoundPitch(sound, c.pitch);
        PlaySound(sound);
        std::vector<int> out = Mix(220);
        for (size_t i = 0; i < c.expected.size(); i++) EXPECT_EQ(out[i], c.expected[i]) << c.pitch;
        // Checking the frame on each side of the end pins the length exactly.
        EXPECT_NE(out[c.silentFrom - 1], 0) << c.pitch;
        EXPECT_EQ(out[c.silentFrom], 0) << c.pitch;
        EXPECT_FALSE(IsSoundPlaying(sound));
    }
}

TEST_F(PlatformMixerTest, PlayingAgainRestarts)
{
    // With a step of 1 each sample equals its frame number, so the output shows the play position
    // directly.
    Sound sound = Load(Ramp(100, 1));
    PlaySound(sound);
    EXPECT_EQ(Mix(30)[29], 29);
    EXPECT_TRUE(IsSoundPlaying(sound));
    PlaySound(sound);   // one voice per sound: back to the start, not a second voice
    std::vector<int> out = Mix(3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 2);
    StopSound(sound);
    // Without the stop the next frame would be 3.
    EXPECT_EQ(Mix(3)[0], 0);
}

TEST_F(PlatformMixerTest, SoundsPlayTogetherAndClip)
{
    Sound a = Load(Constant(1000, 40));
    Sound b = Load(Constant(-300, 20));
    PlaySound(a);
    PlaySound(b);
    // For 20 frames the sum is 1000 - 300 = 700, then a goes on alone. All 40 frames are taken, so
    // neither sound is left to add to the loud pair below.
    std::vector<int> out = Mix(40);
    EXPECT_EQ(out[0], 700);
    EXPECT_EQ(out[19], 700);
    EXPECT_EQ(out[20], 1000);   // b has ended
    Sound loud = Load(Constant(30000, 10));
    Sound louder = Load(Constant(30000, 10));
    PlaySound(loud);
    PlaySound(louder);
    // The sum of 60000 does not fit in 16 bits and is held at the largest value instead of
    // wrapping round.
    EXPECT_EQ(Mix(1)[0], 32767);
}

TEST_F(PlatformMixerTest, PlaysAreRecordedWithVolumeAndPitchOnlyWhileRecording)
{
    Sound sound = Load(Constant(1, 10));
    SetSoundVolume(sound, 0.75f);
    SetSoundPitch(sound, 1.5f);
    PlaySound(sound);  // recording starts off, as in the game
    EXPECT_TRUE(HookRecordedPlays().empty());
    HookStartSoundRecording();
    PlaySound(sound);
    HookStopSoundRecording();
    PlaySound(sound);
    // Of the three plays just the middle one falls between start and stop. The list stays readable
    // after recording stops.
    ASSERT_EQ(HookRecordedPlays().size(), 1u);
    const RecordedPlay &play = HookRecordedPlays()[0];
    EXPECT_EQ(play.frameCount, 10u);
    EXPECT_EQ(play.soundId, (const void *)sound.stream.buffer);
    EXPECT_FLOAT_EQ(play.volume, 0.75f);
    EXPECT_FLOAT_EQ(play.pitch, 1.5f);
}

TEST_F(PlatformMixerTest, MissingSoundFileLoadsEmptyWithAWarning)
{
    testing::internal::CaptureStderr();
    Sound missing = LoadSound("no_such_sound.wav");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("WARNING"), std::string::npos);
    EXPECT_EQ(missing.frameCount, 0u);
    EXPECT_FALSE(IsSoundReady(missing));
    // An empty sound can be passed to the same calls as a loaded one; it does not start, and the
    // mixer still writes its silence.
    PlaySound(missing);
    SetSoundVolume(missing, 0.5f);
    EXPECT_FALSE(IsSoundPlaying(missing));
    for (int v : Mix(4)) EXPECT_EQ(v, 0);
}

// Uses no fixture, because PlatformMixerTest requires a device that opens.
TEST(PlatformNoAudioDevice, SoundsLoadEmptyAndCallsDoNothing)
{
    HookResetScript();
    HookStartSoundRecording();
    // Must come before InitAudioDevice, which looks for the device.
    HookSetAudioDeviceAvailable(false);
    testing::internal::CaptureStderr();
    InitAudioDevice();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(IsAudioDeviceReady());
    EXPECT_NE(log.find("WARNING"), std::string::npos);

    // The WAV is still decoded here; it is the sound made from it that stays empty.
    Sound sound = MakeSound(Constant(1000, 50));
    EXPECT_EQ(sound.frameCount, 0u);
    EXPECT_FALSE(IsSoundReady(sound));
    SetSoundVolume(sound, 0.5f);
    SetSoundPitch(sound, 2.0f);
    PlaySound(sound);
    EXPECT_FALSE(IsSoundPlaying(sound));
    // The play is recorded even though nothing sounds, with a frame count of 0, so a recording can
    // tell which calls were made without a device.
    ASSERT_EQ(HookRecordedPlays().size(), 1u);
    EXPECT_EQ(HookRecordedPlays()[0].frameCount, 0u);
    for (int v : Mix(8)) EXPECT_EQ(v, 0);
    UnloadSound(sound);

    testing::internal::CaptureStderr();
    Sound missing = LoadSound("no_such_sound.wav");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.frameCount, 0u);
    HookResetScript();
}

} // namespace
