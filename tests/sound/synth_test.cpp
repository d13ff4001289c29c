// The synthesizer and the in-memory WAV it renders: lengths, timing, precision, limits.
#include "sound/sound.h"
#include "sound_test_util.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// A rendered WAV buffer, freed at the end of the test.
struct RenderedWav {
    unsigned char *bytes = nullptr;
    int size = 0;
    RenderedWav() { size = RenderFormToWav(&bytes); }
    ~RenderedWav() { free(bytes); }
    int SampleCount() const { return bytes ? (int)WavU32(bytes + 40) / 2 : -1; }
};

// Starts a pass by hand, as the renderer does, so a test can step the synthesizer.
void StartSynth(void)
{
    Synth.samplesWritten = 0;
    ResetSynth(false);
    Synth.running = true;
}

class SynthTest : public testing::Test {
protected:
    void SetUp() override
    {
        SeedRng(12345);
        SetFmFormDefaults();
    }
};

// The default form: 1 sample entering sustain, 9000 of sustain, 16001 of decay, 1 ending.
TEST_F(SynthTest, DefaultFormRendersItsKnownLengthAndHeader)
{
    RenderedWav wav;
    ASSERT_NE(wav.bytes, nullptr);
    EXPECT_EQ(wav.size, 100056);
    EXPECT_EQ(Synth.samplesWritten, 25003);
    const unsigned char *h = wav.bytes;
    EXPECT_EQ(std::string((const char *)h, 4), "RIFF");
    EXPECT_EQ(WavU32(h + 4), 36u + 50006u);
    EXPECT_EQ(std::string((const char *)h + 8, 8), "WAVEfmt ");
    EXPECT_EQ(WavU32(h + 16), 16u);
    EXPECT_EQ(WavU32(h + 20), 1u | 1u << 16);  // PCM, one channel
    EXPECT_EQ(WavU32(h + 24), 44100u);
    EXPECT_EQ(WavU32(h + 28), 88200u);
    EXPECT_EQ(WavU32(h + 32), 2u | 16u << 16);  // block align, bits
    EXPECT_EQ(std::string((const char *)h + 36, 4), "data");
    EXPECT_EQ(WavU32(h + 40), 50006u);
    EXPECT_EQ(Synth.period, 1098);
    // The phaser at delay 0 doubles each +0.5 step; the overall gain 0.2 makes it 0.2 * 32000.
    for (int i = 0; i < 4; i++) {
        EXPECT_GT(WavSample(wav.bytes, i), 6350) << i;
        EXPECT_LE(WavSample(wav.bytes, i), 6400) << i;
    }
    // Half a period (549 sub-steps, about 68 samples) later the square is negative.
    EXPECT_LT(WavSample(wav.bytes, 80), -6000);
    // The second half of the buffer is spare room, left zero.
    for (int i = 44 + 50006; i < wav.size; i++) ASSERT_EQ(wav.bytes[i], 0) << i;
}

TEST_F(SynthTest, EveryRenderLogsItsBufferSizeThenRenderedWave)
{
    CurrentForm.sustain = 0.0f;
    CurrentForm.decay = 0.1f;  // 1000 samples: 1 + 0 + 1 + 1000 + 1
    unsigned char *bytes = nullptr;
    std::string log = CaptureSoundLog([&] { RenderFormToWav(&bytes); });
    free(bytes);
    EXPECT_EQ(log, "buffer size = 4056\nRendered wave\n");
}

// Restarts and the jump, seen in the pitch: the period returns to its first sample's value
// on a restart, and changes only on the jump's sample.
TEST_F(SynthTest, RepeatRestartsThePitchEvery5032Samples)
{
    CurrentForm.slide = -0.5f;
    CurrentForm.repeatSpeed = 0.5f;
    CurrentForm.sustain = 0.5f;
    StartSynth();
    EXPECT_EQ(Synth.repeatLimit, 5032);
    SynthesizeSamples(1, nullptr, 0);
    double firstPeriod = Synth.periodExact;
    SynthesizeSamples(5030, nullptr, 0);
    EXPECT_GT(Synth.periodExact, firstPeriod * 1.5);
    SynthesizeSamples(1, nullptr, 0);  // sample 5032
    EXPECT_EQ(Synth.periodExact, firstPeriod);
    EXPECT_EQ(Synth.repeatTime, 0);
    SynthesizeSamples(5032, nullptr, 0);
    EXPECT_EQ(Synth.periodExact, firstPeriod);
}

TEST_F(SynthTest, JumpHappensOnceAfter20032SamplesUnlessSpeedIsOne)
{
    CurrentForm.jumpAmount = 0.5f;
    CurrentForm.sustain = 0.6f;
    CurrentForm.jumpSpeed = 0.0f;
    StartSynth();
    double start = Synth.periodExact;
    SynthesizeSamples(20031, nullptr, 0);
    EXPECT_EQ(Synth.periodExact, start);
    SynthesizeSamples(1, nullptr, 0);
    EXPECT_EQ(Synth.periodExact, start * (1.0 - 0.25 * 0.9));
    SynthesizeSamples(10000, nullptr, 0);
    EXPECT_EQ(Synth.periodExact, start * (1.0 - 0.25 * 0.9));

    CurrentForm.jumpSpeed = 1.0f;
    StartSynth();
    SynthesizeSamples(30000, nullptr, 0);
    EXPECT_EQ(Synth.jumpLimit, 0);
    EXPECT_EQ(Synth.periodExact, start);
}

// A stage of length 0 makes the envelope 0/0 on the sample that enters it: written as 0.
TEST_F(SynthTest, ZeroLengthStageWritesZero)
{
    struct Case {
        const char *name;
        float sustain, decay;
        int length;
        std::vector<int> zeroSamples;
        int soundingSample;
    };
    const Case cases[] = {
        { "sustain 0", 0.0f, 0.4f, 1 + 0 + 1 + 16000 + 1, { 0 }, 1 },
        { "decay 0", 0.3f, 0.0f, 1 + 9000 + 1 + 0 + 1, { 9001, 9002 }, 9000 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFmFormDefaults();
        CurrentForm.sustain = c.sustain;
        CurrentForm.decay = c.decay;
        RenderedWav wav;
        ASSERT_EQ(wav.SampleCount(), c.length);
        for (int i : c.zeroSamples) EXPECT_EQ(WavSample(wav.bytes, i), 0) << i;
        EXPECT_NE(WavSample(wav.bytes, c.soundingSample), 0);
    }
}

// The noise table is drawn at the reset and again at every wrap of the phase.
TEST_F(SynthTest, NoiseTableIsRedrawnAtEveryWrap)
{
    struct Case {
        float startFrequency;
        int samples;
        int expectedDraws;
    };
    const Case cases[] = {
        { 4.0f, 1, 32 * 2 },    // period 8: one wrap per sample
        { 4.0f, 10, 32 * 11 },
        { 0.3f, 10, 32 },       // period 1098: no wrap in 80 sub-steps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.samples);
        SetFmFormDefaults();
        CurrentForm.waveShape = WAVE_NOISE;
        CurrentForm.startFrequency = c.startFrequency;
        SeedRng(777);
        StartSynth();
        SynthesizeSamples(c.samples, nullptr, 0);
        int after = RandomInt(1 << 30);

        SeedRng(777);
        float last[32];
        for (int d = 0; d < c.expectedDraws; d++) {
            last[d % 32] = (float)(RandomInt(20000) - 10000) / 10000.0f;
        }
        EXPECT_EQ(RandomInt(1 << 30), after);
        for (int i = 0; i < 32; i++) EXPECT_EQ(Synth.noiseTable[i], last[i]) << i;
    }
}

// The low-pass gain is the cutoff's cube, rounded to single precision once, times 0.1.
TEST_F(SynthTest, LowPassGainIsTheCutoffCubedOnce)
{
    struct Case {
        float cutoff;
        float gain;
    };
    const Case cases[] = {
        { 0.85f, 0x1.f7175ep-5f },  // three float products would give 0x1.f7175ap-5
        { 0.75f, 0x1.59999ap-5f },
        { 0.55f, 0x1.1096bep-6f },
        { 1.0f, 0.1f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cutoff);
        CurrentForm.lowPassCutoff = c.cutoff;
        ResetSynth(false);
        EXPECT_EQ(Synth.lowPassCoeff, c.gain);
    }
}

TEST_F(SynthTest, PeriodNeverDropsBelowEightSubSteps)
{
    CurrentForm.startFrequency = 1.0f;
    CurrentForm.slide = 1.0f;  // halves the period in about 70 samples
    StartSynth();
    SynthesizeSamples(2000, nullptr, 0);
    EXPECT_LT(Synth.periodExact, 1.0);
    EXPECT_EQ(Synth.period, 8);
}

TEST_F(SynthTest, PositiveFloorEndsTheSoundAtThatPitch)
{
    CurrentForm.slide = -0.5f;
    CurrentForm.frequencyFloor = 0.2f;
    RenderedWav wav;
    EXPECT_LT(wav.SampleCount(), 25003);
    EXPECT_EQ(Synth.periodExact, 100.0 / ((double)(0.2f * 0.2f) + 0.001));
}

TEST_F(SynthTest, UnknownShapeRendersSilenceOfFullLength)
{
    CurrentForm.waveShape = 7;
    RenderedWav wav;
    ASSERT_EQ(wav.SampleCount(), 25003);
    for (int i = 0; i < 25003; i++) ASSERT_EQ(WavSample(wav.bytes, i), 0) << i;
}

// The longest envelope the sound-form tool makes (every stage at 1.0) keeps its full length.
TEST_F(SynthTest, LongestOrdinaryEnvelopeKeepsItsLength)
{
    CurrentForm.attack = CurrentForm.sustain = CurrentForm.decay = 1.0f;
    RenderedWav wav;
    EXPECT_EQ(wav.SampleCount(), 100000 + 1 + 100000 + 1 + 100000 + 1);
}

// Conversions that would overflow an int are held to its range, so a form with a NaN,
// infinite or huge parameter renders like any other: finite, and with every counter in range.
TEST_F(SynthTest, ExtremeFormsRenderWithinRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        float FmForm::*field;
        float value;
        int length;
    };
    const Case cases[] = {
        { "NaN sustain", &FmForm::sustain, nan, 1 + 0 + 1 + 16000 + 1 },
        { "NaN start frequency", &FmForm::startFrequency, nan, 25003 },
        { "NaN floor", &FmForm::frequencyFloor, nan, 25003 },
        { "huge jump speed", &FmForm::jumpSpeed, -1e30f, 25003 },
        { "NaN repeat speed", &FmForm::repeatSpeed, nan, 25003 },
        { "huge phaser", &FmForm::phaserOffset, 1e20f, 25003 },
        { "huge phaser sweep", &FmForm::phaserSweep, -1e20f, 25003 },
        { "huge vibrato", &FmForm::vibratoDepth, 1e30f, 25003 },
        { "huge falling jump", &FmForm::jumpAmount, -1e30f, 25003 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFmFormDefaults();
        CurrentForm.*c.field = c.value;
        CurrentForm.vibratoSpeed = 0.5f;  // keeps the vibrato moving where it is on
        RenderedWav wav;
        ASSERT_NE(wav.bytes, nullptr);
        EXPECT_EQ(wav.SampleCount(), c.length);
        EXPECT_EQ(wav.size, wav.SampleCount() * 4 + 44);
        EXPECT_GE(Synth.period, 8);
        EXPECT_GE(Synth.phaserDelay, 0);
        EXPECT_LE(Synth.phaserDelay, 1023);
    }
}

// Long stages are no special case: sustain 3.0 is 900000 samples (over 20 seconds) and the
// sound lasts 1 + 900001 + 16001 + 1 samples, its sustain as loud at the end as at the start.
TEST_F(SynthTest, LongSustainRendersItsFullLength)
{
    CurrentForm.sustain = 3.0f;
    RenderedWav wav;
    ASSERT_NE(wav.bytes, nullptr);
    ASSERT_EQ(wav.SampleCount(), 916003);
    int loudest = 0;
    for (int i = 899000; i < 901000; i++) loudest = std::max(loudest, std::abs(WavSample(wav.bytes, i)));
    EXPECT_GT(loudest, 6000);
    EXPECT_LT(std::abs(WavSample(wav.bytes, 916001)), 20);  // the decay has run down
}

// A deep vibrato on a low pitch swings the period far above a million sub-steps; it follows
// the rule p = periodExact * (1 + sin(phase) * depth / 2) whatever its size.
TEST_F(SynthTest, DeepVibratoKeepsItsLongPeriod)
{
    CurrentForm.startFrequency = 0.0f;  // period 100000, the floor's own
    CurrentForm.vibratoDepth = 40.0f;
    CurrentForm.vibratoSpeed = 1.0f;    // 0.01 radians a sample: the peak after 157 samples
    StartSynth();
    int longest = 0;
    for (int i = 0; i < 300; i++) {
        SynthesizeSamples(1, nullptr, 0);
        float wobble = std::sin(Synth.vibratoPhase) * 20.0f;
        int expected = (int)(float)(Synth.periodExact * (1.0 + (double)wobble));
        if (expected < 8) expected = 8;
        ASSERT_EQ(Synth.period, expected) << i;
        longest = std::max(longest, Synth.period);
    }
    EXPECT_GT(longest, 2000000);
}

// The renderer measures a form's length before synthesizing it, from the pitch and the
// envelope alone. The measure must equal the counting pass for every way a sound ends (the
// envelope, a floor reached by a slide, after jumps and repeats), answer limit + 1 just past
// the limit, and draw nothing from the generator.
TEST_F(SynthTest, MeasureMatchesTheCountingPass)
{
    struct Case {
        const char *name;
        float slide, floor, repeatSpeed, jumpSpeed, jumpAmount, vibratoDepth;
    };
    const Case cases[] = {
        { "envelope only", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "floor reached by the slide", -0.3f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "repeats hold the pitch above the floor", -0.3f, 0.2f, 0.9f, 0.0f, 0.0f, 0.0f },
        { "a jump down to the floor", 0.0f, 0.25f, 0.0f, 0.5f, -0.5f, 0.0f },
        { "vibrato near the floor", -0.1f, 0.28f, 0.0f, 0.0f, 0.0f, 0.5f },
        { "rising pitch never falls to the floor", 0.2f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f },
        { "rising pitch with a jump down to the floor", 0.01f, 0.25f, 0.0f, 0.0f, -0.5f, 0.0f },
        { "NaN slide never reaches the floor", std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.0f, 0.0f, 0.0f, 0.0f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFmFormDefaults();
        CurrentForm.slide = c.slide;
        CurrentForm.frequencyFloor = c.floor;
        CurrentForm.repeatSpeed = c.repeatSpeed;
        CurrentForm.jumpSpeed = c.jumpSpeed;
        CurrentForm.jumpAmount = c.jumpAmount;
        CurrentForm.vibratoDepth = c.vibratoDepth;
        CurrentForm.vibratoSpeed = 0.5f;
        SeedRng(99);
        int measured = MeasureSamples(SYNTH_MAX_SOUND_SAMPLES);
        int next = RandomInt(1000000);
        SeedRng(99);
        EXPECT_EQ(RandomInt(1000000), next);
        RenderedWav wav;
        EXPECT_EQ(measured, wav.SampleCount());
        EXPECT_EQ(MeasureSamples(measured), measured);
        EXPECT_EQ(MeasureSamples(measured - 1), measured);
    }
}

// A sound longer than 30 seconds is refused as a whole, logged, and loads as an empty sound:
// an hour-long sustain alone, with stages too long for an int, and with a floor the pitch
// never reaches.
TEST_F(SynthTest, FormsLongerThanTheLimitAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        float FmForm::*field;
        float value;
        float frequencyFloor;
    };
    const Case cases[] = {
        { "an hour of sustain", &FmForm::sustain, 40.0f, 0.0f },
        { "huge attack", &FmForm::attack, 1e6f, 0.0f },
        { "infinite decay", &FmForm::decay, inf, 0.0f },
        { "a floor never reached", &FmForm::sustain, 40.0f, 0.01f },
        // The slide keeps changing, so the measure cannot rule the floor out early: it steps
        // the period all the way to the limit.
        { "a floor a changing slide never reaches", &FmForm::slideChange, 0.01f, 0.01f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetFmFormDefaults();
        CurrentForm.sustain = 40.0f;  // an hour
        CurrentForm.*c.field = c.value;
        CurrentForm.frequencyFloor = c.frequencyFloor;
        unsigned char *bytes = (unsigned char *)1;
        int size = -1;
        std::string log = CaptureSoundLog([&] { size = RenderFormToWav(&bytes); });
        EXPECT_EQ(size, 0);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(log, "[ERROR] - Sound form lasts over 1323000 samples (30 s), not rendered\n");
        Sound sound = RenderFormToSound();
        EXPECT_EQ(sound.frameCount, 0u);
        EXPECT_EQ(sound.stream.buffer, nullptr);
    }
}

} // namespace

namespace {

// At the edge of the length limit: the longest sustain whose sound still fits renders every
// sample, and the next float up is refused. Attack and decay are 0, so the sound lasts the
// sustain's samples and three more.
TEST_F(SynthTest, TheLongestFormUnderTheLimitRendersWhole)
{
    CurrentForm.attack = 0.0f;
    CurrentForm.decay = 0.0f;
    float lo = 0.0f, hi = 10.0f;   // sustain 10 lasts 10,000,000 samples
    for (int i = 0; i < 100; i++) {
        float mid = (lo + hi) / 2.0f;
        CurrentForm.sustain = mid;
        (MeasureSamples(SYNTH_MAX_SOUND_SAMPLES) <= SYNTH_MAX_SOUND_SAMPLES ? lo : hi) = mid;
    }
    CurrentForm.sustain = lo;
    int longest = MeasureSamples(SYNTH_MAX_SOUND_SAMPLES);
    EXPECT_GT(longest, SYNTH_MAX_SOUND_SAMPLES - 8);
    RenderedWav wav;
    EXPECT_EQ(wav.SampleCount(), longest);

    CurrentForm.sustain = nextafterf(lo, 10.0f);
    unsigned char *bytes = nullptr;
    std::string log = CaptureSoundLog([&] { EXPECT_EQ(RenderFormToWav(&bytes), 0); });
    EXPECT_EQ(bytes, nullptr);
    EXPECT_NE(log.find("(30 s), not rendered"), std::string::npos) << log;
}

}  // namespace
