// sound_form.cpp — the current sound form, its defaults, and its file reader and writer.
//
// A form file is the form's fields back to back, little-endian, no padding: the one-byte
// filterFlag leaves every later float unaligned, so fields are assembled from bytes rather
// than read as structs, which also keeps the files the same on any host.
#include "sound/sound.h"

#include "shared/event_log.h"
#include "files/file_limits.h"
#include "util/util.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

FmForm CurrentForm;
float masterGain = 0.05f;
int outputBits = 16;
int outputRate = 44100;

void SetFmFormDefaults(void)
{
    CurrentForm = FmForm{};
    CurrentForm.waveShape = WAVE_SQUARE;
    CurrentForm.volume = 0.5f;
    CurrentForm.startFrequency = 0.3f;
    CurrentForm.sustain = 0.3f;
    CurrentForm.decay = 0.4f;
    CurrentForm.lowPassCutoff = 1.0f;

    masterGain = 0.05f;
    outputBits = 16;
    outputRate = 44100;
    Synth.running = false;
}

// ---------------------------------------------------------------- reading

// Each read fills its field only when all of its bytes are there: a short file leaves the
// fields it does not reach as they were.
static void ReadWord(FILE *file, uint32_t *out)
{
    unsigned char b[4];
    if (fread(b, 1, 4, file) != 4) return;
    *out = (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

static void ReadInt(FILE *file, int *out)
{
    uint32_t word = (uint32_t)*out;
    ReadWord(file, &word);
    *out = (int)word;
}

static void ReadFloat(FILE *file, float *out)
{
    uint32_t word;
    memcpy(&word, out, 4);
    ReadWord(file, &word);
    memcpy(out, &word, 4);
}

static void ReadByte(FILE *file, unsigned char *out)
{
    int c = fgetc(file);
    if (c != EOF) *out = (unsigned char)c;
}

// The form file at path, open for reading; null after a log line.
static FILE *OpenFormFile(const char *path)
{
    FILE *file = nullptr;
    int found = OpenRegularFile(path, "rb", SOUND_FORM_FILE_MAX_BYTES, &file);
    if (found == FILE_TOO_LARGE) {
        LogMessage("[ERROR] - %s is over %d bytes, not loaded as an FM form", path,
                   (int)SOUND_FORM_FILE_MAX_BYTES);
    } else if (found != FILE_OPENED) {
        LogMessage("[ERROR] - %s was not accessible when loading FM form", path);
    }
    return file;
}

// The fields after the version word, into CurrentForm: volume only from version 102 on (0.5
// before), the slide change and the jump only from 101 on.
static void ReadFormFields(FILE *file, int version)
{
    FmForm *f = &CurrentForm;
    ReadInt(file, &f->waveShape);
    f->volume = 0.5f;
    if (version == 102) ReadFloat(file, &f->volume);
    ReadFloat(file, &f->startFrequency);
    ReadFloat(file, &f->frequencyFloor);
    ReadFloat(file, &f->slide);
    if (version > 100) ReadFloat(file, &f->slideChange);
    float *middle[] = { &f->duty, &f->dutySweep, &f->vibratoDepth, &f->vibratoSpeed,
                        &f->vibratoDelay, &f->attack, &f->sustain, &f->decay, &f->punch };
    for (float *field : middle) ReadFloat(file, field);
    ReadByte(file, &f->filterFlag);
    float *filters[] = { &f->lowPassResonance, &f->lowPassCutoff, &f->lowPassSweep,
                         &f->highPassCutoff, &f->highPassSweep, &f->phaserOffset,
                         &f->phaserSweep, &f->repeatSpeed };
    for (float *field : filters) ReadFloat(file, field);
    if (version > 100) {
        ReadFloat(file, &f->jumpSpeed);
        ReadFloat(file, &f->jumpAmount);
    }
}

bool LoadFmForm(const char *path)
{
    FILE *file = OpenFormFile(path);
    if (!file) return false;
    int version = 0;
    ReadInt(file, &version);
    bool known = version == 100 || version == 101 || version == 102;
    if (known) ReadFormFields(file, version);
    else LogMessage("[ERROR] - Version reported by file (%d) isn't 100, 101, or 102", version);
    fclose(file);
    return known;
}

// ---------------------------------------------------------------- writing

// Every write reports whether all of its bytes went out, so that a full disk or a lost file
// is reported rather than leaving a short form that loads as a different sound.
static bool WriteWord(FILE *file, uint32_t word)
{
    unsigned char b[4] = { (unsigned char)word, (unsigned char)(word >> 8),
                           (unsigned char)(word >> 16), (unsigned char)(word >> 24) };
    return fwrite(b, 1, 4, file) == 4;
}

static bool WriteFloat(FILE *file, float value)
{
    uint32_t word;
    memcpy(&word, &value, 4);
    return WriteWord(file, word);
}

static bool WriteForm(FILE *file, const FmForm *f)
{
    bool ok = WriteWord(file, 102);
    ok = WriteWord(file, (uint32_t)f->waveShape) && ok;
    const float head[] = { f->volume, f->startFrequency, f->frequencyFloor, f->slide,
                           f->slideChange, f->duty, f->dutySweep, f->vibratoDepth,
                           f->vibratoSpeed, f->vibratoDelay, f->attack, f->sustain, f->decay,
                           f->punch };
    for (float value : head) ok = WriteFloat(file, value) && ok;
    ok = fputc(f->filterFlag, file) != EOF && ok;
    const float tail[] = { f->lowPassResonance, f->lowPassCutoff, f->lowPassSweep,
                           f->highPassCutoff, f->highPassSweep, f->phaserOffset,
                           f->phaserSweep, f->repeatSpeed, f->jumpSpeed, f->jumpAmount };
    for (float value : tail) ok = WriteFloat(file, value) && ok;
    return ok;
}

// The bytes reach the disk only when fclose flushes them, so its result counts as much as the
// writes': a full disk shows there.
bool SaveFmForm(const char *path)
{
    FILE *file = fopen(path, "wb");
    if (!file) {
        LogMessage("[ERROR] - Couldn't save %s", path);
        return false;
    }
    bool written = WriteForm(file, &CurrentForm);
    bool closed = fclose(file) == 0;
    if (!written || !closed) {
        LogMessage("[ERROR] - Couldn't save %s", path);
        return false;
    }
    return true;
}
