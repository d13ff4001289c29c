// sound.h — the sound subsystem: sound-form files, the FM synthesizer, the sound bank.
//
// Every effect but two is synthesized at start-up from a small parameter file (a sound form)
// into an ordinary raylib Sound; game events then play a bank slot by number.
#ifndef SOUND_H
#define SOUND_H

#include "raylib.h"

#include "files/file_limits.h"

// Oscillator shapes (FmForm.waveShape); any other value renders silence.
enum {
    WAVE_SQUARE = 0,
    WAVE_SAWTOOTH = 1,
    WAVE_SINE = 2,
    WAVE_NOISE = 3
};

// Bank slots that game events play.
enum {
    SFX_ENEMY_DOWN = 10,
    SFX_CONTAINER_BURST = 14,
    SFX_CONTAINER_LAUNCH = 15,
    SFX_BOMBER_DOWN = 17,
    SFX_YO_BLOCK_DOWN = 80,  // recorded: sfx/080.wav
    SFX_CONFIRM = 81,        // recorded: sfx/081.wav
    SFX_SHOT = 82,
    SFX_GAME_END = 83,
    SFX_MENU_MOVE = 200
};

#define SOUND_BANK_SLOTS 256

// One sound form, in file order. Floats are IEEE single precision; signed fields may be negative.
typedef struct FmForm {
    int waveShape;           // WAVE_*
    float volume;
    float startFrequency;
    float frequencyFloor;    // a positive floor ends the sound when the slide reaches it
    float slide;             // signed
    float slideChange;       // signed
    float duty;
    float dutySweep;         // signed
    float vibratoDepth;
    float vibratoSpeed;
    float vibratoDelay;      // kept in the file, unused by the renderer
    float attack;
    float sustain;
    float decay;
    float punch;
    unsigned char filterFlag;  // kept in the file, unused by the renderer
    float lowPassResonance;
    float lowPassCutoff;     // exactly 1.0: no low-pass
    float lowPassSweep;      // signed
    float highPassCutoff;
    float highPassSweep;     // signed
    float phaserOffset;      // signed
    float phaserSweep;       // signed
    float repeatSpeed;       // 0: never restarts
    float jumpSpeed;         // exactly 1.0: no jump
    float jumpAmount;        // signed
} FmForm;

// The renderer's state: one voice, rendered one form at a time.
typedef struct SynthState {
    bool running;
    int phase;               // sub-steps into the current period
    int period;              // sub-steps, never below 8 while sounding
    double periodExact;
    double periodLimit;
    double slideFactor;
    double slideStep;
    float squareDutyNow;
    float dutyStep;
    double jumpFactor;
    int jumpTime, jumpLimit;       // samples; limit 0: no jump pending
    int repeatTime, repeatLimit;   // samples; limit 0: never
    int envStage;            // 0 attack, 1 sustain, 2 decay, 3 ended
    int envTime;             // samples in the current stage
    int envLength[3];        // samples
    float envVolume;
    float phaserPos, phaserStep;   // samples (fractional)
    int phaserDelay;         // 0..1023
    float phaserBuffer[1024];
    int phaserIndex;
    float noiseTable[32];
    float lowPassOut, lowPassVel;
    float lowPassCoeff, lowPassCoeffStep, lowPassDamping;
    float highPassOut;
    float highPassCoeff, highPassCoeffStep;
    float vibratoPhase, vibratoStep, vibratoAmp;  // radians, radians per sample, depth
    int samplesWritten;      // since the start of the current pass
} SynthState;

// The longest sound a form may render, in samples: SOUND_FORM_MAX_SECONDS at the output rate.
// A form whose sound would last longer is refused whole (logged, an empty sound), never cut
// short; every shorter one renders sample for sample as its parameters say.
#define SYNTH_MAX_SOUND_SAMPLES (SOUND_FORM_MAX_SECONDS * 44100)

extern FmForm CurrentForm;   // the form the bank loader loads and the renderer renders
extern float masterGain;     // renderer constants, set with the form's defaults
extern int outputBits;
extern int outputRate;
extern SynthState Synth;
extern Sound SoundBank[SOUND_BANK_SLOTS];

// sound_form.cpp — the current form and its file.
void SetFmFormDefaults(void);          // before every load: fields a file lacks keep these
bool LoadFmForm(const char *path);     // false (and logged) when unreadable or a bad version
bool SaveFmForm(const char *path);     // by the sound-form tool: always the 105-byte version-102 layout

// synth.cpp — called by the renderer, and by tools and tests that drive it by hand.
void ResetSynth(bool restart);         // restart: pitch, duty and jump only
void SynthesizeSamples(int count, unsigned char *buffer, int byteOffset);
// The current form's length in samples, or limit + 1 when it lasts longer; found without
// synthesizing or drawing from the generator. The renderer calls it before its counting pass.
int MeasureSamples(int limit);

// wave_render.cpp — called by the bank loader once per form at start-up.
// Renders the current form into a newly allocated in-memory WAV file and returns its size in
// bytes; the caller frees *wav with free(). Tools use it to write a form out as a .wav file.
// A sound longer than SYNTH_MAX_SOUND_SAMPLES, or a buffer that cannot be allocated, gives
// *wav nullptr and 0 (logged); RenderFormToSound then returns an empty sound.
int RenderFormToWav(unsigned char **wav);
Sound RenderFormToSound(void);

// sound_bank.cpp
void LoadSoundBank(void);              // called once by start-up, after the audio device opens
void set_sound(int slot, float pitch, float volume);  // a value <= 0 leaves that property

#endif // SOUND_H
