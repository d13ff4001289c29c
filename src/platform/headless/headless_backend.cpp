// headless_backend.cpp — the backend for tests and tools: no window, no GPU, no sound card.
//
// Textures and render targets get fresh ids and remember their sizes; batches are only counted;
// shaders remember the uniforms their code declares, so that locations answer as a compiled
// program's would for the names it uses; time, keys, pads and the close request come from the
// hooks (ScriptedState). The clock is virtual: each presented frame advances it by the scripted
// frame time (1/60 s when none is scripted), so runs are deterministic.
#include "../backend.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

struct HeadlessShader {
    unsigned int id;
    std::vector<std::string> uniforms;   // location = index
};

static double Clock;
static unsigned int NextTextureId = 1;
static unsigned int NextTargetId = 1;
static unsigned int NextShaderId = 1;
static std::vector<HeadlessShader> Shaders;
static int BatchesThisFrame;

// ---------------------------------------------------------------- window, time, input

bool BackendOpenWindow(int, int, const char *, unsigned int) { return true; }
void BackendCloseWindow(void) {}

void BackendPollEvents(BackendInputState *raw)
{
    memcpy(raw->keys, ScriptedState.input.keys, sizeof raw->keys);
    memcpy(raw->pads, ScriptedState.input.pads, sizeof raw->pads);
    if (ScriptedState.input.closeRequested) raw->closeRequested = true;
}

double BackendGetTime(void) { return Clock; }
void BackendSleep(double seconds) { if (seconds > 0.0) Clock += seconds; }
void BackendSetVsync(bool) {}
void BackendSetFullscreen(bool) {}
void BackendShowCursor(bool) {}

// ---------------------------------------------------------------- drawing

void BackendBeginFrame(void) { BatchesThisFrame = 0; }
void BackendClear(unsigned int, Color) {}
void BackendDrawBatch(const BackendBatch *) { BatchesThisFrame++; }
void BackendEndRun(void) {}

void BackendPresent(void)
{
    float step = ScriptedState.frameTime >= 0.0f ? ScriptedState.frameTime : 1.0f / 60.0f;
    Clock += step;
}

// Nothing is ever shown here: a frame left unshown passes like any other.
void BackendFinishUnshown(void) { BackendPresent(); }

void BackendSetPresentWait(bool) {}

// ---------------------------------------------------------------- textures and targets

unsigned int BackendCreateTexture(int w, int h, const void *)
{
    if (w <= 0 || h <= 0) return 0;
    return NextTextureId++;
}

void BackendUpdateTexture(unsigned int, int, int, int, int, const void *) {}
void BackendDeleteTexture(unsigned int) {}
void BackendSetTextureWrap(unsigned int, int) {}
void BackendSetTextureFilter(unsigned int, int) {}
bool BackendReadTexture(unsigned int, int, int, void *) { return false; }
int BackendMaxTextureSize(void) { return 16384; }

unsigned int BackendCreateRenderTarget(int w, int h, unsigned int *colourTextureId)
{
    if (w <= 0 || h <= 0) return 0;
    *colourTextureId = NextTextureId++;
    return NextTargetId++;
}

void BackendDeleteRenderTarget(unsigned int) {}

// ---------------------------------------------------------------- shaders

static const char DefaultVertexUniforms[] = "uniform mat4 mvp;";
static const char DefaultFragmentUniforms[] = "uniform sampler2D texture0; uniform vec4 colDiffuse;";

// Adds the names of "uniform <type> <name>" declarations in code (arrays keep their bare name).
static void ParseUniforms(const char *code, std::vector<std::string> *names)
{
    const char *p = code;
    while ((p = strstr(p, "uniform")) != NULL) {
        bool wordStart = p == code || !(isalnum((unsigned char)p[-1]) || p[-1] == '_');
        p += 7;
        if (!wordStart || !isspace((unsigned char)*p)) continue;
        while (isspace((unsigned char)*p)) p++;
        while (*p && !isspace((unsigned char)*p)) p++;   // the type
        while (isspace((unsigned char)*p)) p++;
        std::string name;
        while (isalnum((unsigned char)*p) || *p == '_') name += *p++;
        if (name.empty()) continue;
        bool known = false;
        for (const std::string &n : *names) known = known || n == name;
        if (!known) names->push_back(name);
    }
}

static HeadlessShader *FindShader(unsigned int id)
{
    for (HeadlessShader &s : Shaders) {
        if (s.id == id) return &s;
    }
    return NULL;
}

// Code without a main function is taken as a shader that fails to compile.
unsigned int BackendLoadShader(const char *vsCode, const char *fsCode)
{
    if ((vsCode && !strstr(vsCode, "main")) || (fsCode && !strstr(fsCode, "main"))) {
        fprintf(stderr, "WARNING: SHADER: compile failed: no main function\n");
        return 0;
    }
    (void)BackendDefaultShader();
    HeadlessShader shader;
    shader.id = NextShaderId++;
    ParseUniforms(vsCode ? vsCode : DefaultVertexUniforms, &shader.uniforms);
    ParseUniforms(fsCode ? fsCode : DefaultFragmentUniforms, &shader.uniforms);
    Shaders.push_back(shader);
    return shader.id;
}

unsigned int BackendDefaultShader(void)
{
    static unsigned int id = 0;
    if (id == 0) {
        HeadlessShader shader;
        shader.id = id = NextShaderId++;
        ParseUniforms(DefaultVertexUniforms, &shader.uniforms);
        ParseUniforms(DefaultFragmentUniforms, &shader.uniforms);
        Shaders.push_back(shader);
    }
    return id;
}

void BackendUnloadShader(unsigned int shaderId)
{
    for (size_t i = 0; i < Shaders.size(); i++) {
        if (Shaders[i].id == shaderId) {
            Shaders.erase(Shaders.begin() + (long)i);
            return;
        }
    }
}

int BackendGetUniformLocation(unsigned int shaderId, const char *name)
{
    HeadlessShader *shader = FindShader(shaderId);
    if (shader == NULL || name == NULL) return -1;
    for (size_t i = 0; i < shader->uniforms.size(); i++) {
        if (shader->uniforms[i] == name) return (int)i;
    }
    return -1;
}

void BackendSetUniform(unsigned int, int, const void *, int, int) {}

// ---------------------------------------------------------------- audio and read-back

// The device "opens" unless a test said there is none; nothing pulls the mixer but HookMixAudio.
bool BackendOpenAudio(void (*)(short *, int)) { return ScriptedState.audioDeviceAvailable; }
void BackendLockAudio(void) {}
void BackendUnlockAudio(void) {}
void BackendCloseAudio(void) {}

void BackendKeepWindowPixels(bool) {}
bool BackendReadWindowPixels(Image *) { return false; }
int BackendGpuDrawCallsLastFrame(void) { return 0; }
