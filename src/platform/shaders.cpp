// shaders.cpp — shader programs: loading from files or memory, uniform locations and values.
//
// A game shader is a fragment shader; LoadShader(0, fs) pairs it with the backend's default
// vertex shader. A missing file or a shader that does not compile leaves the default shader in
// its place, with a warning, so that the picture is still drawn; so does code whose macros could
// expand past the size limit of a shader file (shader_macros.cpp).
#include "core.h"
#include "platform_hooks.h"

#include "../files/file_limits.h"

#include <stdlib.h>
#include <string.h>

#define SHADER_LOCATION_COUNT 32   // raylib's RL_MAX_SHADER_LOCATIONS
#define LOC_MATRIX_MVP 6           // raylib's SHADER_LOC_MATRIX_MVP
#define LOC_COLOR_DIFFUSE 12       // SHADER_LOC_COLOR_DIFFUSE
#define LOC_MAP_DIFFUSE 15         // SHADER_LOC_MAP_DIFFUSE (texture0)

static int *DefaultLocations;

static void FillLocations(int *locs, unsigned int id)
{
    for (int i = 0; i < SHADER_LOCATION_COUNT; i++) locs[i] = -1;
    locs[LOC_MATRIX_MVP] = BackendGetUniformLocation(id, "mvp");
    locs[LOC_COLOR_DIFFUSE] = BackendGetUniformLocation(id, "colDiffuse");
    locs[LOC_MAP_DIFFUSE] = BackendGetUniformLocation(id, "texture0");
}

static Shader DefaultShader(void)
{
    Shader shader = {BackendDefaultShader(), NULL};
    if (DefaultLocations == NULL) {
        DefaultLocations = (int *)malloc(sizeof(int) * SHADER_LOCATION_COUNT);
        FillLocations(DefaultLocations, shader.id);
    }
    shader.locs = DefaultLocations;
    return shader;
}

// Code whose macros could expand past the size a shader file may have never reaches the driver.
static bool ExpandsTooFar(const char *code)
{
    if (code == NULL || ShaderExpansionBound(code) <= SHADER_FILE_MAX_BYTES) return false;
    CoreWarn("SHADER: Shader code whose macros could expand past %lld bytes refused, using default shader",
             SHADER_FILE_MAX_BYTES);
    return true;
}

Shader LoadShaderFromMemory(const char *vsCode, const char *fsCode)
{
    if (vsCode == NULL && fsCode == NULL) return DefaultShader();
    if (ExpandsTooFar(vsCode) || ExpandsTooFar(fsCode)) return DefaultShader();
    unsigned int id = BackendLoadShader(vsCode, fsCode);
    if (id == 0) {
        CoreWarn("SHADER: Failed to load custom shader code, using default shader");
        return DefaultShader();
    }
    Shader shader = {id, (int *)malloc(sizeof(int) * SHADER_LOCATION_COUNT)};
    FillLocations(shader.locs, id);
    return shader;
}

// A file name of NULL (or 0) takes the default for that stage.
static char *ReadShaderFile(const char *fileName, bool *failed)
{
    if (fileName == NULL) return NULL;
    unsigned int size = 0;
    char *code = (char *)CoreLoadFileLimited(fileName, &size, SHADER_FILE_MAX_BYTES);   // NUL-terminated
    if (code == NULL) {
        CoreWarn("SHADER: [%s] Failed to load shader file", fileName);
        *failed = true;
    }
    return code;
}

Shader LoadShader(const char *vsFileName, const char *fsFileName)
{
    bool failed = false;
    char *vs = ReadShaderFile(vsFileName, &failed);
    char *fs = ReadShaderFile(fsFileName, &failed);
    Shader shader = failed ? DefaultShader() : LoadShaderFromMemory(vs, fs);
    if (failed) CoreWarn("SHADER: Using default shader");
    UnloadFileData((unsigned char *)vs);
    UnloadFileData((unsigned char *)fs);
    return shader;
}

bool IsShaderReady(Shader shader) { return shader.id > 0 && shader.locs != NULL; }

// The default shader is the backend's and stays.
void UnloadShader(Shader shader)
{
    if (shader.id == 0 || shader.id == BackendDefaultShader()) return;
    if (CoreDraw.shaderId == shader.id) {
        CoreFlush();
        CoreDraw.shaderId = 0;
    }
    BackendUnloadShader(shader.id);
    if (shader.locs != DefaultLocations) free(shader.locs);
}

// -1 and a warning for a name the shader does not use.
int GetShaderLocation(Shader shader, const char *uniformName)
{
    if (uniformName == NULL) return -1;
    int location = BackendGetUniformLocation(shader.id, uniformName);
    if (location < 0) {
        CoreWarn("SHADER: [ID %i] Failed to find shader uniform: %s", shader.id, uniformName);
    }
    return location;
}

// Takes effect for every draw not yet flushed, including quads queued earlier in the same
// shader mode: the batch is drawn later with the latest value.
void SetShaderValue(Shader shader, int locIndex, const void *value, int uniformType)
{
    if (locIndex < 0 || value == NULL || shader.id == 0) return;
    BackendSetUniform(shader.id, locIndex, value, uniformType, 1);
}
