// synth.cpp — the single-voice FM synthesizer that turns the current form into samples.
//
// One oscillator (square, sawtooth, sine or noise) with a sliding, jumping, wobbling period,
// a resonant low-pass, a high-pass, a phaser and a three-stage envelope. Each output sample
// is the mean of eight oscillator sub-steps. The sounds are fixed sample by sample, so every
// step keeps its precision as written: float fields stay float, the pitch runs in double.
//
// Float-to-int conversions go through ClampedTrunc: a form with a huge or NaN parameter
// would otherwise overflow them (undefined in C++). The bounds are the int's own range, so
// every value an int can hold converts exactly; the counters that grow sample by sample stay
// far below it because the renderer refuses any sound over SOUND_FORM_MAX_SECONDS.
#include "sound/sound.h"

#include "util/util.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <math.h>

SynthState Synth;

// trunc toward zero, held to lo..hi; NaN gives nanValue.
static int ClampedTrunc(double x, int lo, int hi, int nanValue)
{
    if (std::isnan(x)) return nanValue;
    if (x <= (double)lo) return lo;
    if (x >= (double)hi) return hi;
    return (int)x;
}

// 100 / (f^2 + 0.001): the square in single precision, the rest in double.
static double PeriodOf(float frequency)
{
    float square = frequency * frequency;
    return 100.0 / ((double)square + 0.001);
}

// trunc((1 - speed)^2 * 20000 + 32) in single precision: the sample count of a jump or a repeat.
static int TimerLimitOf(float speed)
{
    float rest = 1.0f - speed;
    float limit = rest * rest * 20000.0f + 32.0f;
    return ClampedTrunc(limit, 0, INT_MAX, 0);
}

static int StageLengthOf(float parameter)
{
    float samples = parameter * parameter * 100000.0f;
    return ClampedTrunc(samples, 0, INT_MAX, 0);
}

static void DrawNoiseTable(void)
{
    for (int i = 0; i < 32; i++) {
        Synth.noiseTable[i] = (float)(RandomInt(20000) - 10000) / 10000.0f;
    }
}

// Pitch, duty and jump: what a restart from the repeat timer prepares again.
static void ResetPitch(void)
{
    const FmForm *f = &CurrentForm;
    SynthState *s = &Synth;
    s->periodExact = PeriodOf(f->startFrequency);
    s->period = ClampedTrunc(s->periodExact, 0, INT_MAX, 0);
    s->periodLimit = PeriodOf(f->frequencyFloor);
    double slide = f->slide;
    double slideChange = f->slideChange;
    s->slideFactor = 1.0 - slide * slide * slide * 0.01;
    s->slideStep = -(slideChange * slideChange * slideChange) * 0.000001;
    s->squareDutyNow = 0.5f - f->duty * 0.5f;
    s->dutyStep = -0.00005f * f->dutySweep;
    double jump = f->jumpAmount;
    s->jumpFactor = jump >= 0.0 ? 1.0 - jump * jump * 0.9 : 1.0 + jump * jump * 10.0;
    s->jumpTime = 0;
    s->jumpLimit = f->jumpSpeed == 1.0f ? 0 : TimerLimitOf(f->jumpSpeed);
}

// The cube as one power, rounded to single precision once. Multiplying three floats rounds
// twice and lands one step off for about a quarter of the cutoffs. In double a float's square
// is exact, and the cube rounded from there equals the correctly rounded cube for every
// cutoff from 0.001 to 1.
static float CubeOf(float x)
{
    double v = x;
    return (float)(v * v * v);
}

static void ResetFilters(void)
{
    const FmForm *f = &CurrentForm;
    SynthState *s = &Synth;
    s->lowPassOut = 0.0f;
    s->lowPassVel = 0.0f;
    s->lowPassCoeff = CubeOf(f->lowPassCutoff) * 0.1f;
    s->lowPassCoeffStep = 1.0f + f->lowPassSweep * 0.0001f;
    float resonance = f->lowPassResonance * f->lowPassResonance;
    s->lowPassDamping = 5.0f / (1.0f + resonance * 20.0f) * (0.01f + s->lowPassCoeff);
    if (s->lowPassDamping > 0.8f) s->lowPassDamping = 0.8f;
    s->highPassOut = 0.0f;
    s->highPassCoeff = f->highPassCutoff * f->highPassCutoff * 0.1f;
    s->highPassCoeffStep = 1.0f + f->highPassSweep * 0.0003f;
}

static int PhaserDelayOf(float position)
{
    float distance = std::fabs(position);
    return ClampedTrunc(distance, 0, 1023, 0);
}

static void ResetEnvelopeAndPhaser(void)
{
    const FmForm *f = &CurrentForm;
    SynthState *s = &Synth;
    s->vibratoPhase = 0.0f;
    s->vibratoStep = f->vibratoSpeed * f->vibratoSpeed * 0.01f;
    s->vibratoAmp = f->vibratoDepth * 0.5f;
    s->envVolume = 0.0f;
    s->envStage = 0;
    s->envTime = 0;
    s->envLength[0] = StageLengthOf(f->attack);
    s->envLength[1] = StageLengthOf(f->sustain);
    s->envLength[2] = StageLengthOf(f->decay);
    s->phaserPos = f->phaserOffset * f->phaserOffset * 1020.0f;
    if (f->phaserOffset < 0.0f) s->phaserPos = -s->phaserPos;
    s->phaserStep = f->phaserSweep * f->phaserSweep;
    if (f->phaserSweep < 0.0f) s->phaserStep = -s->phaserStep;
    s->phaserDelay = PhaserDelayOf(s->phaserPos);
    s->phaserIndex = 0;
    memset(s->phaserBuffer, 0, sizeof s->phaserBuffer);
}

// The repeat timer restarts pitch, duty and jump, so a restart leaves it running.
static void ResetRepeatTimer(void)
{
    Synth.repeatTime = 0;
    Synth.repeatLimit = CurrentForm.repeatSpeed == 0.0f ? 0 : TimerLimitOf(CurrentForm.repeatSpeed);
}

void ResetSynth(bool restart)
{
    if (!restart) Synth.phase = 0;
    ResetPitch();
    if (restart) return;
    ResetFilters();
    ResetEnvelopeAndPhaser();
    DrawNoiseTable();
    ResetRepeatTimer();
}

// ---------------------------------------------------------------- one output sample

// Repeat, jump, slide and floor. True when a positive floor ends the sound on this sample.
static bool StepPeriod(void)
{
    SynthState *s = &Synth;
    s->repeatTime += 1;
    if (s->repeatLimit != 0 && s->repeatTime >= s->repeatLimit) {
        s->repeatTime = 0;
        ResetSynth(true);
    }
    s->jumpTime += 1;
    if (s->jumpLimit != 0 && s->jumpTime >= s->jumpLimit) {
        s->periodExact *= s->jumpFactor;
        s->jumpLimit = 0;
    }
    s->slideFactor += s->slideStep;
    s->periodExact *= s->slideFactor;
    if (s->periodExact > s->periodLimit) {
        s->periodExact = s->periodLimit;
        return CurrentForm.frequencyFloor > 0.0f;
    }
    return false;
}

// Repeat, jump, slide, floor and vibrato: the period this sample sounds at.
static void StepPitch(void)
{
    SynthState *s = &Synth;
    if (StepPeriod()) s->running = false;
    double p = s->periodExact;
    if (s->vibratoAmp > 0.0f) {
        s->vibratoPhase += s->vibratoStep;
        float wobble = sinf(s->vibratoPhase) * s->vibratoAmp;
        p = s->periodExact * (1.0 + (double)wobble);
    }
    s->period = ClampedTrunc((float)p, 8, INT_MAX, 8);

    s->squareDutyNow += s->dutyStep;
    if (s->squareDutyNow < 0.0f) s->squareDutyNow = 0.0f;
    if (s->squareDutyNow > 0.5f) s->squareDutyNow = 0.5f;
}

static void StepEnvelope(void)
{
    SynthState *s = &Synth;
    s->envTime += 1;
    if (s->envTime > s->envLength[s->envStage]) {
        s->envTime = 0;
        s->envStage += 1;
        if (s->envStage == 3) {
            s->running = false;
            return;
        }
    }
    float t = (float)s->envTime;
    float length = (float)s->envLength[s->envStage];
    switch (s->envStage) {
    case 0: s->envVolume = t / length; break;
    case 1: s->envVolume = 1.0f + (1.0f - t / length) * 2.0f * CurrentForm.punch; break;
    case 2: s->envVolume = 1.0f - t / length; break;
    }
}

static void StepSweeps(void)
{
    SynthState *s = &Synth;
    s->phaserPos += s->phaserStep;
    s->phaserDelay = PhaserDelayOf(s->phaserPos);
    if (s->highPassCoeffStep != 0.0f) {
        s->highPassCoeff *= s->highPassCoeffStep;
        if (s->highPassCoeff < 0.00001f) s->highPassCoeff = 0.00001f;
        if (s->highPassCoeff > 0.1f) s->highPassCoeff = 0.1f;
    }
}

// The filters' running values, kept in locals for the eight sub-steps of a sample: the
// sub-step loop is where the whole start-up render spends its time.
struct SubStepState {
    int phase;
    float lowPassOut, lowPassVel, lowPassCoeff;
    float highPassOut;
    int phaserIndex;
};

static float OscillatorValue(SubStepState *k)
{
    const SynthState *s = &Synth;
    k->phase += 1;
    if (k->phase >= s->period) {
        k->phase = k->phase % s->period;
        if (CurrentForm.waveShape == WAVE_NOISE) DrawNoiseTable();
    }
    float f = (float)k->phase / (float)s->period;
    switch (CurrentForm.waveShape) {
    case WAVE_SQUARE: return f < s->squareDutyNow ? 0.5f : -0.5f;
    case WAVE_SAWTOOTH: return 1.0f - 2.0f * f;
    case WAVE_SINE: return sinf(2.0f * f * 3.1415927f);
    // phase * 32 outgrows an int once one long period has run for three minutes.
    case WAVE_NOISE: return s->noiseTable[(int64_t)k->phase * 32 / s->period];
    default: return 0.0f;
    }
}

// Low-pass, high-pass and phaser on one oscillator value.
static float FilterValue(SubStepState *k, float v, bool lowPassOn)
{
    SynthState *s = &Synth;
    float q = k->lowPassOut;
    k->lowPassCoeff *= s->lowPassCoeffStep;
    if (k->lowPassCoeff < 0.0f) k->lowPassCoeff = 0.0f;
    if (k->lowPassCoeff > 0.1f) k->lowPassCoeff = 0.1f;
    if (lowPassOn) {
        float t = k->lowPassVel + (v - k->lowPassOut) * k->lowPassCoeff;
        k->lowPassVel = t - t * s->lowPassDamping;
        k->lowPassOut = q + k->lowPassVel;
    } else {
        k->lowPassOut = v;
        k->lowPassVel = 0.0f;
    }
    float h = k->highPassOut + (k->lowPassOut - q);
    k->highPassOut = h - h * s->highPassCoeff;

    s->phaserBuffer[k->phaserIndex] = k->highPassOut;
    float value = k->highPassOut + s->phaserBuffer[(k->phaserIndex - s->phaserDelay) & 1023];
    k->phaserIndex = (k->phaserIndex + 1) & 1023;
    return value;
}

// The eight sub-steps of one output sample, summed with the envelope applied.
static float SumSubSteps(void)
{
    SynthState *s = &Synth;
    SubStepState k = { s->phase, s->lowPassOut, s->lowPassVel, s->lowPassCoeff,
                       s->highPassOut, s->phaserIndex };
    bool lowPassOn = CurrentForm.lowPassCutoff != 1.0f;
    float envVolume = s->envVolume;
    float sum = 0.0f;
    for (int i = 0; i < 8; i++) sum += FilterValue(&k, OscillatorValue(&k), lowPassOn) * envVolume;
    s->phase = k.phase;
    s->lowPassOut = k.lowPassOut;
    s->lowPassVel = k.lowPassVel;
    s->lowPassCoeff = k.lowPassCoeff;
    s->highPassOut = k.highPassOut;
    s->phaserIndex = k.phaserIndex;
    return sum;
}

static short SampleValue(float sum)
{
    float s = (2.0f * CurrentForm.volume) * (sum * 0.125f * masterGain) * 4.0f;
    if (std::isnan(s)) return 0;
    if (s < -1.0f) s = -1.0f;
    if (s > 1.0f) s = 1.0f;
    return (short)(int)(s * 32000.0f);
}

void SynthesizeSamples(int count, unsigned char *buffer, int byteOffset)
{
    SynthState *s = &Synth;
    for (int i = 0; i < count; i++) {
        if (!s->running) return;
        StepPitch();
        StepEnvelope();
        StepSweeps();
        float sum = SumSubSteps();
        if (buffer) {
            unsigned short bits = (unsigned short)SampleValue(sum);
            buffer[byteOffset + 2 * i] = (unsigned char)(bits & 0xFF);
            buffer[byteOffset + 2 * i + 1] = (unsigned char)(bits >> 8);
        }
        s->samplesWritten += 1;
    }
}

// True when the period can never again rise above the floor's limit: no restart to come, a
// slide factor that no longer changes, and factors that keep a period at or below zero there,
// or one between zero and the limit from growing. A NaN period never compares above it.
static bool PeriodStaysUnderFloor(void)
{
    const SynthState *s = &Synth;
    if (s->repeatLimit != 0 || s->slideStep != 0.0) return false;
    double pe = s->periodExact, slide = s->slideFactor, jump = s->jumpLimit != 0 ? s->jumpFactor : 1.0;
    if (std::isnan(pe)) return true;
    if (pe <= 0.0) return slide >= 0.0 && jump >= 0.0;
    return slide >= 0.0 && slide <= 1.0 && jump >= 0.0 && jump <= 1.0;
}

// Only the floor and the envelope end a sound, and neither depends on the oscillator, the
// filters, the vibrato or the generator. The envelope ends after exactly its three stages and
// one sample more each; the floor is found by stepping the period alone, a small part of the
// cost of synthesizing, until it is reached or can be shown never to be. Nothing is drawn from
// the generator, so the render that follows gives the very same samples.
int MeasureSamples(int limit)
{
    ResetPitch();
    ResetRepeatTimer();
    int64_t envelope = (int64_t)StageLengthOf(CurrentForm.attack) + StageLengthOf(CurrentForm.sustain) +
                       StageLengthOf(CurrentForm.decay) + 3;
    int bound = envelope > limit ? limit + 1 : (int)envelope;
    if (!(CurrentForm.frequencyFloor > 0.0f)) return bound;
    for (int samples = 1; samples <= bound; samples++) {
        if (StepPeriod()) return samples;
        if ((samples & 1023) == 0 && PeriodStaysUnderFloor()) break;
    }
    return bound;
}
