// sfx_tool — authors the game's sound forms and renders them for listening.
//
//   sfx_tool build  FORM.txt OUT.sfs   text description -> sound-form file (the game's writer)
//   sfx_tool render FORM OUT.wav       a .sfs or .txt form -> the WAV the game would play
//   sfx_tool dump   FORM.sfs           a sound-form file -> its text description
//
// A text description has one parameter per line, "name value", with the field names of the
// form; "#" starts a comment; fields not named keep the form's defaults. waveShape takes
// square, sawtooth, sine, noise or a number. Rendering seeds the game's generator with a fixed
// value so that noise forms render the same bytes every time.
#include "sound/sound.h"
#include "util/util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct FloatField {
    const char *name;
    float FmForm::*field;
};

const FloatField FloatFields[] = {
    { "volume", &FmForm::volume },
    { "startFrequency", &FmForm::startFrequency },
    { "frequencyFloor", &FmForm::frequencyFloor },
    { "slide", &FmForm::slide },
    { "slideChange", &FmForm::slideChange },
    { "duty", &FmForm::duty },
    { "dutySweep", &FmForm::dutySweep },
    { "vibratoDepth", &FmForm::vibratoDepth },
    { "vibratoSpeed", &FmForm::vibratoSpeed },
    { "vibratoDelay", &FmForm::vibratoDelay },
    { "attack", &FmForm::attack },
    { "sustain", &FmForm::sustain },
    { "decay", &FmForm::decay },
    { "punch", &FmForm::punch },
    { "lowPassResonance", &FmForm::lowPassResonance },
    { "lowPassCutoff", &FmForm::lowPassCutoff },
    { "lowPassSweep", &FmForm::lowPassSweep },
    { "highPassCutoff", &FmForm::highPassCutoff },
    { "highPassSweep", &FmForm::highPassSweep },
    { "phaserOffset", &FmForm::phaserOffset },
    { "phaserSweep", &FmForm::phaserSweep },
    { "repeatSpeed", &FmForm::repeatSpeed },
    { "jumpSpeed", &FmForm::jumpSpeed },
    { "jumpAmount", &FmForm::jumpAmount },
};

const char *const ShapeNames[] = { "square", "sawtooth", "sine", "noise" };

const unsigned long long RenderSeed = 0x5EED5F0FULL;

bool ParseShape(const char *text, int *shape)
{
    for (int i = 0; i < 4; i++) {
        if (strcmp(text, ShapeNames[i]) == 0) { *shape = i; return true; }
    }
    char *end;
    long value = strtol(text, &end, 10);
    if (end == text || *end) return false;
    *shape = (int)value;
    return true;
}

bool ParseLine(const char *path, int lineNumber, char *line)
{
    char *hash = strchr(line, '#');
    if (hash) *hash = 0;
    char name[64], value[64];
    int n = sscanf(line, "%63s %63s", name, value);
    if (n <= 0) return true;
    bool ok = n == 2;
    if (ok && strcmp(name, "waveShape") == 0) {
        ok = ParseShape(value, &CurrentForm.waveShape);
    } else if (ok && strcmp(name, "filterFlag") == 0) {
        CurrentForm.filterFlag = (unsigned char)atoi(value);
    } else if (ok) {
        ok = false;
        for (const FloatField &f : FloatFields) {
            if (strcmp(name, f.name) != 0) continue;
            char *end;
            CurrentForm.*f.field = strtof(value, &end);
            ok = end != value && !*end;
        }
    }
    if (!ok) fprintf(stderr, "%s:%d: cannot read \"%s\"\n", path, lineNumber, line);
    return ok;
}

// Reads a text description over the defaults.
bool ReadFormText(const char *path)
{
    FILE *file = fopen(path, "r");
    if (!file) { fprintf(stderr, "cannot open %s\n", path); return false; }
    SetFmFormDefaults();
    char line[256];
    bool ok = true;
    for (int number = 1; fgets(line, sizeof line, file); number++) {
        line[strcspn(line, "\r\n")] = 0;
        ok = ParseLine(path, number, line) && ok;
    }
    fclose(file);
    return ok;
}

bool EndsWith(const std::string &text, const char *tail)
{
    size_t n = strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

bool ReadAnyForm(const char *path)
{
    if (EndsWith(path, ".txt")) return ReadFormText(path);
    SetFmFormDefaults();
    if (LoadFmForm(path)) return true;
    fprintf(stderr, "cannot load the sound form %s\n", path);
    return false;
}

void PrintFormText(void)
{
    int shape = CurrentForm.waveShape;
    if (shape >= 0 && shape < 4) printf("waveShape %s\n", ShapeNames[shape]);
    else printf("waveShape %d\n", shape);
    for (const FloatField &f : FloatFields) printf("%s %.9g\n", f.name, CurrentForm.*f.field);
    printf("filterFlag %d\n", CurrentForm.filterFlag);
}

int RenderToFile(const char *out)
{
    SeedRng(RenderSeed);
    unsigned char *wav = nullptr;
    int size = RenderFormToWav(&wav);
    if (!wav) {
        fprintf(stderr, "the form does not render: it lasts over 30 seconds, or memory ran out\n");
        return 1;
    }
    FILE *file = fopen(out, "wb");
    if (!file) { fprintf(stderr, "cannot write %s\n", out); free(wav); return 1; }
    // Only the header and the samples: the rest of the game's buffer is spare room.
    int used = 44 + Synth.samplesWritten * 2;
    fwrite(wav, 1, (size_t)(used < size ? used : size), file);
    fclose(file);
    free(wav);
    printf("%s: %d samples, %.3f s\n", out, Synth.samplesWritten,
           Synth.samplesWritten / (double)outputRate);
    return 0;
}

int Usage(void)
{
    fprintf(stderr, "usage: sfx_tool build FORM.txt OUT.sfs | render FORM OUT.wav | dump FORM.sfs\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) return Usage();
    std::string command = argv[1];
    if (command == "build" && argc == 4) {
        if (!ReadFormText(argv[2])) return 1;
        return SaveFmForm(argv[3]) ? 0 : 1;
    }
    if (command == "render" && argc == 4) {
        if (!ReadAnyForm(argv[2])) return 1;
        return RenderToFile(argv[3]);
    }
    if (command == "dump" && argc == 3) {
        if (!ReadAnyForm(argv[2])) return 1;
        PrintFormText();
        return 0;
    }
    return Usage();
}
