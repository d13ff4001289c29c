// audio.cpp — waves, sounds and the software mixer behind raylib's sound calls.
//
// The device runs at 44,100 Hz, stereo, 16-bit. A Sound is converted to that format when it is
// loaded and owns exactly one voice: PlaySound on a playing sound restarts it. The mixer adds
// every playing voice, each scaled by its volume and resampled by its pitch (a playback-rate
// factor), on the device's thread; the game's thread changes voices only under the backend's
// audio lock. Without a device, sounds load empty and every call on them does nothing.
#include "core.h"

#include "../files/file_limits.h"

#include <SDL.h>
#include <cmath>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

#define AUDIO_SAMPLE_RATE 44100
#define AUDIO_CHANNELS 2
#define MIX_CHUNK_FRAMES 4096

// The sample rates recorded sound files use lie well inside these; a header outside them is
// damaged, and a rate of a few hertz would stretch a small file into hours of sound.
#define WAVE_MIN_SAMPLE_RATE 1000
#define WAVE_MAX_SAMPLE_RATE 384000
// The longest sound loaded, in device frames.
#define SOUND_MAX_FRAMES (RECORDED_SOUND_MAX_SECONDS * AUDIO_SAMPLE_RATE)

// One voice: a sound's samples in device format and where playback stands.
struct rAudioBuffer {
    short *samples;          // frameCount x 2, interleaved
    unsigned int frameCount;
    float volume;            // 0..1
    float pitch;             // playback-rate factor, 1: as recorded
    double cursor;           // position in frames
    bool playing;
};

static bool DeviceReady;
static bool DeviceWarned;
static std::vector<rAudioBuffer *> Voices;   // every loaded sound; grows only at load time
static float MixScratch[2 * MIX_CHUNK_FRAMES];  // the mixer's accumulator
static bool CloseAtExitRegistered;

// ---------------------------------------------------------------- device

// The device's thread runs the mixer until the device closes, and the mixer reads Voices,
// which the exit-time destructors free. A handler registered when the device first opens runs
// before the destructors of everything built before it, so the thread is stopped in time
// however the program ends.
static void CloseAudioDeviceAtExit(void) { CloseAudioDevice(); }

void InitAudioDevice(void)
{
    if (DeviceReady) return;
    if (!CloseAtExitRegistered) CloseAtExitRegistered = atexit(CloseAudioDeviceAtExit) == 0;
    if (!BackendOpenAudio(CoreMixAudio)) {
        if (!DeviceWarned) CoreWarn("AUDIO: Failed to initialize playback device, sound is off");
        DeviceWarned = true;
        return;
    }
    DeviceReady = true;
}

void CloseAudioDevice(void)
{
    if (!DeviceReady) return;
    BackendCloseAudio();
    DeviceReady = false;
}

bool IsAudioDeviceReady(void) { return DeviceReady; }

// ---------------------------------------------------------------- the mixer

static inline float SampleAt(const rAudioBuffer *v, double cursor, int channel)
{
    unsigned int i = (unsigned int)cursor;
    float frac = (float)(cursor - (double)i);
    float a = v->samples[2 * i + channel];
    if (frac == 0.0f || i + 1 >= v->frameCount) return a;
    float b = v->samples[2 * (i + 1) + channel];
    return a + (b - a) * frac;
}

// Adds one voice into the accumulator; stops it at its end.
static void MixVoice(rAudioBuffer *v, float *mix, int frames)
{
    float left = v->volume, right = left;  // centred: both sides at the voice's volume
    double step = v->pitch > 0.0f ? (double)v->pitch : 0.0;
    for (int f = 0; f < frames; f++) {
        if (v->cursor >= (double)v->frameCount) {
            v->playing = false;
            v->cursor = 0.0;
            return;
        }
        mix[2 * f] += SampleAt(v, v->cursor, 0) * left;
        mix[2 * f + 1] += SampleAt(v, v->cursor, 1) * right;
        v->cursor += step;
    }
}

// NaN (from a damaged float file, or a NaN volume) is silence.
static inline short ClampSample(float value)
{
    if (std::isnan(value)) return 0;
    if (value >= 32767.0f) return 32767;
    if (value <= -32768.0f) return -32768;
    return (short)lrintf(value);
}

// Fills frames of interleaved stereo: every playing voice added, clamped to 16 bits. Silence
// without a device. Called on the device's thread (or by HookMixAudio).
void CoreMixAudio(short *stereo, int frames)
{
    if (frames <= 0) return;
    memset(stereo, 0, sizeof(short) * 2 * (size_t)frames);
    if (!DeviceReady) return;
    while (frames > 0) {
        int chunk = frames < MIX_CHUNK_FRAMES ? frames : MIX_CHUNK_FRAMES;
        float *mix = MixScratch;
        memset(mix, 0, sizeof(float) * 2 * (size_t)chunk);
        for (rAudioBuffer *v : Voices) {
            if (v->playing && v->frameCount > 0) MixVoice(v, mix, chunk);
        }
        for (int i = 0; i < 2 * chunk; i++) stereo[i] = ClampSample(mix[i]);
        stereo += 2 * chunk;
        frames -= chunk;
    }
}

// ---------------------------------------------------------------- waves

// One sample in 16 bits by plain shifts (8-bit up by 8, 32-bit down by 16, float by 32767), so
// that 16-bit files pass unchanged.
static short To16Bit(const Uint8 *p, SDL_AudioFormat format)
{
    int bits = SDL_AUDIO_BITSIZE(format);
    bool big = SDL_AUDIO_ISBIGENDIAN(format);
    if (bits == 8) return SDL_AUDIO_ISSIGNED(format) ? (short)((Sint8)p[0] * 256) : (short)((p[0] - 128) * 256);
    if (bits == 16) return (short)(big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]));
    Uint32 raw = big ? ((Uint32)p[0] << 24 | (Uint32)p[1] << 16 | (Uint32)p[2] << 8 | p[3])
                     : ((Uint32)p[3] << 24 | (Uint32)p[2] << 16 | (Uint32)p[1] << 8 | p[0]);
    if (SDL_AUDIO_ISFLOAT(format)) {
        float f;
        memcpy(&f, &raw, sizeof f);
        if (std::isnan(f)) return 0;
        if (f > 1.0f) f = 1.0f;
        if (f < -1.0f) f = -1.0f;
        return (short)(f * 32767.0f);
    }
    return (short)((Sint32)raw >> 16);
}

static Uint32 ReadLE32(const unsigned char *p)
{
    return (Uint32)p[0] | (Uint32)p[1] << 8 | (Uint32)p[2] << 16 | (Uint32)p[3] << 24;
}

static void WriteLE32(unsigned char *p, Uint32 value)
{
    for (int i = 0; i < 4; i++) p[i] = (unsigned char)(value >> (8 * i));
}

// SDL's reader allocates what a chunk's header claims before reading it, so one damaged length
// asks for gigabytes. The file is handed over only when every chunk lies inside it; a data
// chunk that runs past the end (a file cut short) is told its true length, so what is there
// still plays. Returns the copy to hand to SDL (free() it), or NULL when refused.
static unsigned char *CheckedWavCopy(const unsigned char *data, int size)
{
    if (size < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0) return NULL;
    unsigned char *copy = (unsigned char *)malloc((size_t)size);
    if (copy == NULL) return NULL;
    memcpy(copy, data, (size_t)size);
    if (ReadLE32(copy + 4) > (Uint32)size - 8) WriteLE32(copy + 4, (Uint32)size - 8);
    long long at = 12;
    while (at + 8 <= size) {
        long long room = size - (at + 8);
        long long length = ReadLE32(copy + at + 4);
        if (length > room) {
            if (memcmp(copy + at, "data", 4) != 0) {
                free(copy);
                return NULL;
            }
            length = room;
            WriteLE32(copy + at + 4, (Uint32)length);
        }
        at += 8 + length + (length & 1);
    }
    return copy;
}

// SDL's reading of a checked copy of the file: its format, and its samples as stored in a
// buffer to SDL_FreeWAV. False after a warning.
static bool ReadWav(const unsigned char *fileData, int dataSize, SDL_AudioSpec *spec,
                    Uint8 **buffer, Uint32 *length)
{
    unsigned char *checked = CheckedWavCopy(fileData, dataSize);
    if (checked == NULL) {
        CoreWarn("WAVE: Not a WAV file, or its chunks run past its end");
        return false;
    }
    bool loaded = SDL_LoadWAV_RW(SDL_RWFromConstMem(checked, dataSize), 1, spec, buffer, length) != NULL;
    free(checked);
    if (!loaded) CoreWarn("WAVE: Failed to load WAV data: %s", SDL_GetError());
    return loaded;
}

// The samples SDL read, in 16 bits at the file's rate and channel count; an empty wave (with a
// warning, unless memory ran out) when the rate is not a sound file's or not one whole frame
// is there.
static Wave Wave16Bit(const SDL_AudioSpec &spec, const Uint8 *buffer, Uint32 length)
{
    Wave wave = {};
    if (spec.freq < WAVE_MIN_SAMPLE_RATE || spec.freq > WAVE_MAX_SAMPLE_RATE) {
        CoreWarn("WAVE: Sample rate of %d Hz is not one a sound file uses", spec.freq);
        return wave;
    }
    int bytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
    unsigned int samples = bytes > 0 ? length / (Uint32)bytes : 0;
    // A file cut off before its first whole frame holds no sound: refused like a broken one.
    if (spec.channels == 0 || samples < spec.channels) {
        CoreWarn("WAVE: WAV data holds no samples");
        return wave;
    }
    short *out = (short *)malloc(sizeof(short) * samples);
    if (out == NULL) return wave;
    for (unsigned int i = 0; i < samples; i++) out[i] = To16Bit(buffer + (size_t)i * bytes, spec.format);
    wave.channels = spec.channels;
    wave.sampleRate = (unsigned int)spec.freq;
    wave.sampleSize = 16;
    wave.frameCount = samples / spec.channels;
    wave.data = out;
    return wave;
}

// Only ".wav", exactly; samples come back 16-bit at the file's rate and channel count.
Wave LoadWaveFromMemory(const char *fileType, const unsigned char *fileData, int dataSize)
{
    if (fileType == NULL || strcmp(fileType, ".wav") != 0) {
        CoreWarn("WAVE: Data format not supported");
        return Wave{};
    }
    if (fileData == NULL || dataSize <= 0) {
        CoreWarn("WAVE: Data is not valid");
        return Wave{};
    }
    SDL_AudioSpec spec;
    Uint8 *buffer = NULL;
    Uint32 length = 0;
    if (!ReadWav(fileData, dataSize, &spec, &buffer, &length)) return Wave{};
    Wave wave = Wave16Bit(spec, buffer, length);
    SDL_FreeWAV(buffer);
    return wave;
}

Wave LoadWave(const char *fileName)
{
    unsigned int size = 0;
    unsigned char *data = CoreLoadFileLimited(fileName, &size, WAV_FILE_MAX_BYTES);
    if (data == NULL) return Wave{};
    const char *dot = strrchr(fileName, '.');
    Wave wave = LoadWaveFromMemory(dot ? dot : "", data, (int)size);
    UnloadFileData(data);
    return wave;
}

bool IsWaveReady(Wave wave)
{
    return wave.data != NULL && wave.frameCount > 0 && wave.sampleRate > 0 && wave.sampleSize > 0 &&
           wave.channels > 0;
}

void UnloadWave(Wave wave) { free(wave.data); }

// ---------------------------------------------------------------- sounds

// One sample of a wave as a float in 16-bit units, whatever its sample size.
static float WaveSample(const Wave &wave, unsigned int frame, unsigned int channel)
{
    if (channel >= wave.channels) channel = wave.channels - 1;
    size_t i = (size_t)frame * wave.channels + channel;
    switch (wave.sampleSize) {
    case 8: return ((float)((const unsigned char *)wave.data)[i] - 128.0f) * 256.0f;
    case 32: return ((const float *)wave.data)[i] * 32767.0f;
    default: return (float)((const short *)wave.data)[i];
    }
}

// How many device frames the wave becomes at the device's rate.
static double ConvertedFrames(const Wave &wave)
{
    if (wave.sampleRate == AUDIO_SAMPLE_RATE) return wave.frameCount;
    return (double)wave.frameCount / ((double)wave.sampleRate / AUDIO_SAMPLE_RATE);
}

// The wave at the device's rate and in stereo (mono is copied to both sides, linear
// interpolation between frames when the rate differs). The caller has checked its length.
static short *ConvertWave(const Wave &wave, unsigned int *framesOut)
{
    double ratio = (double)wave.sampleRate / AUDIO_SAMPLE_RATE;
    unsigned int frames = (unsigned int)ConvertedFrames(wave);
    short *out = (short *)malloc(sizeof(short) * 2 * (size_t)(frames > 0 ? frames : 1));
    if (!out) return NULL;
    for (unsigned int f = 0; f < frames; f++) {
        double at = f * ratio;
        unsigned int i = (unsigned int)at;
        float frac = (float)(at - i);
        for (unsigned int c = 0; c < 2; c++) {
            float a = WaveSample(wave, i, c);
            float b = i + 1 < wave.frameCount ? WaveSample(wave, i + 1, c) : a;
            out[2 * f + c] = ClampSample(a + (b - a) * frac);
        }
    }
    *framesOut = frames;
    return out;
}

// Without a device the sound is empty (0 frames), quietly: the device's warning said it all.
Sound LoadSoundFromWave(Wave wave)
{
    Sound sound = {};
    if (!DeviceReady || !IsWaveReady(wave)) return sound;
    if (ConvertedFrames(wave) > SOUND_MAX_FRAMES) {
        CoreWarn("SOUND: Wave lasts over 10 minutes at the device's rate, not loaded");
        return sound;
    }
    unsigned int frames = 0;
    short *samples = ConvertWave(wave, &frames);
    if (samples == NULL || frames == 0) {
        free(samples);
        CoreWarn("SOUND: Failed to convert wave to the device's format");
        return sound;
    }
    rAudioBuffer *voice = (rAudioBuffer *)calloc(1, sizeof(rAudioBuffer));
    if (voice == NULL) {
        free(samples);
        CoreWarn("SOUND: Out of memory for a sound");
        return sound;
    }
    voice->samples = samples;
    voice->frameCount = frames;
    voice->volume = 1.0f;
    voice->pitch = 1.0f;
    BackendLockAudio();
    Voices.push_back(voice);
    BackendUnlockAudio();
    sound.stream.buffer = voice;
    sound.stream.sampleRate = AUDIO_SAMPLE_RATE;
    sound.stream.sampleSize = 16;
    sound.stream.channels = AUDIO_CHANNELS;
    sound.frameCount = frames;
    return sound;
}

Sound LoadSound(const char *fileName)
{
    Wave wave = LoadWave(fileName);
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    return sound;
}

int HookLoadedSoundCount(void)
{
    BackendLockAudio();
    int count = (int)Voices.size();
    BackendUnlockAudio();
    return count;
}

bool IsSoundReady(Sound sound) { return sound.stream.buffer != NULL && sound.frameCount > 0; }

void UnloadSound(Sound sound)
{
    rAudioBuffer *voice = sound.stream.buffer;
    if (voice == NULL) return;
    BackendLockAudio();
    for (size_t i = 0; i < Voices.size(); i++) {
        if (Voices[i] == voice) {
            Voices.erase(Voices.begin() + (long)i);
            break;
        }
    }
    BackendUnlockAudio();
    free(voice->samples);
    free(voice);
}

// While sound recording is on (tests), every call is recorded, device or not; an empty sound
// records with volume and pitch 1.
void PlaySound(Sound sound)
{
    rAudioBuffer *voice = sound.stream.buffer;
    CoreRecordPlay(sound.frameCount, voice, voice ? voice->volume : 1.0f, voice ? voice->pitch : 1.0f);
    if (voice == NULL) return;
    BackendLockAudio();
    voice->cursor = 0.0;
    voice->playing = true;
    BackendUnlockAudio();
}

void StopSound(Sound sound)
{
    rAudioBuffer *voice = sound.stream.buffer;
    if (voice == NULL) return;
    BackendLockAudio();
    voice->playing = false;
    voice->cursor = 0.0;
    BackendUnlockAudio();
}

bool IsSoundPlaying(Sound sound)
{
    rAudioBuffer *voice = sound.stream.buffer;
    return voice != NULL && voice->playing;
}

void SetSoundVolume(Sound sound, float volume)
{
    rAudioBuffer *voice = sound.stream.buffer;
    if (voice == NULL) return;
    BackendLockAudio();
    voice->volume = volume;
    BackendUnlockAudio();
}

// A playback-rate factor: 2 plays an octave up and twice as fast. A pitch of 0 or below (or
// NaN) would stop the voice forever (raylib divides by it), so it is ignored.
void SetSoundPitch(Sound sound, float pitch)
{
    rAudioBuffer *voice = sound.stream.buffer;
    if (voice == NULL || !(pitch > 0.0f)) return;
    BackendLockAudio();
    voice->pitch = pitch;
    BackendUnlockAudio();
}
