// shaders.cpp — the four fragment shaders, their uniforms and the per-step shader clocks.
//
// Only the mosaic and CRT shaders are ever applied; the wave shader is clocked and the scroll
// shader loaded, but no pass uses them. A shader that fails to load leaves the default shader
// and locations of -1, which setting a value ignores, so its pass draws the picture unchanged.

#include "shell/shell.h"

Shader WaveShader;
Shader MosaicShader;
Shader ScrollShader;
Shader CrtShader;
float WaveTime = 0.0f;
float MosaicSize = 0.0f;

int WaveSecondsLoc = -1, WaveFreqXLoc = -1, WaveFreqYLoc = -1, WaveAmpXLoc = -1, WaveAmpYLoc = -1;
int WaveSpeedXLoc = -1, WaveSpeedYLoc = -1, WaveSizeLoc = -1;
int MosaicSizeLoc = -1, MosaicAspectLoc = -1;
int ScrollOffsetXLoc = -1, ScrollOffsetYLoc = -1;
int CrtSizeLoc = -1;

// Shaders are written for GLSL 330; the version is part of each file name.
static const int GLSL_VERSION = 330;

static void LoadWaveShader(void)
{
    WaveShader = LoadShader(nullptr, AssetPath(TextFormat("shaders/wave_%i.fs", GLSL_VERSION)));
    WaveSecondsLoc = GetShaderLocation(WaveShader, "secondes");
    WaveFreqXLoc = GetShaderLocation(WaveShader, "freqX");
    WaveFreqYLoc = GetShaderLocation(WaveShader, "freqY");
    WaveAmpXLoc = GetShaderLocation(WaveShader, "ampX");
    WaveAmpYLoc = GetShaderLocation(WaveShader, "ampY");
    WaveSpeedXLoc = GetShaderLocation(WaveShader, "speedX");
    WaveSpeedYLoc = GetShaderLocation(WaveShader, "speedY");
    WaveSizeLoc = GetShaderLocation(WaveShader, "size");
    SetShaderValue(WaveShader, WaveSizeLoc, &ScreenSize, SHADER_UNIFORM_VEC2);
}

static void LoadMosaicShader(void)
{
    MosaicShader = LoadShader(nullptr, AssetPath(TextFormat("shaders/mosaic_%i.fs", GLSL_VERSION)));
    MosaicSizeLoc = GetShaderLocation(MosaicShader, "mosaic_size");
    MosaicAspectLoc = GetShaderLocation(MosaicShader, "aspect");
    SetShaderValue(MosaicShader, MosaicSizeLoc, &MosaicAmount, SHADER_UNIFORM_FLOAT);
    SetShaderValue(MosaicShader, MosaicAspectLoc, &ScreenAspect, SHADER_UNIFORM_FLOAT);
}

static void LoadScrollShader(void)
{
    ScrollShader = LoadShader(nullptr, AssetPath(TextFormat("shaders/scroll_xy_%i.fs", GLSL_VERSION)));
    ScrollOffsetXLoc = GetShaderLocation(ScrollShader, "offset_x");
    ScrollOffsetYLoc = GetShaderLocation(ScrollShader, "offset_y");
}

static void LoadCrtShader(void)
{
    CrtShader = LoadShader(nullptr, AssetPath(TextFormat("shaders/crt_%i.fs", GLSL_VERSION)));
    CrtSizeLoc = GetShaderLocation(CrtShader, "size");
    SetShaderValue(CrtShader, CrtSizeLoc, &ScreenSize, SHADER_UNIFORM_VEC2);
}

void LoadShaders(void)
{
    LoadWaveShader();
    LoadMosaicShader();
    LoadScrollShader();
    LoadCrtShader();
}

// The frame time is added once per step, so a frame of two steps advances the wave clock twice
// and a frame without a step not at all.
void UpdateShaderClocks(void)
{
    WaveTime = WaveTime + GetFrameTime();
    SetShaderValue(WaveShader, WaveSecondsLoc, &WaveTime, SHADER_UNIFORM_FLOAT);
    MosaicSize = (float)((double)MosaicAmount * 0.05);  // strength 1 is the coarsest, 0.05
    SetShaderValue(MosaicShader, MosaicSizeLoc, &MosaicSize, SHADER_UNIFORM_FLOAT);
}
