// bench_gl.cpp — pass timing and the reference program, for the benchmarks only.
//
// Both ride on the renderer's two benchmark hooks (sdl_internal.h): an observer told of each
// target work is queued for, and a stand-in for the default program.
#include "bench_gl.h"

#include "sdl/sdl_internal.h"

#include <SDL.h>
#include <epoxy/gl.h>

static GlPassTime passTimes[GL_MAX_PASS_TIMES];
static int passCount = 0;
static bool passOpen = false;
static unsigned int passTarget = 0;
static Uint64 passStart = 0;
static bool frameBegun = false;  // work of the frame in progress has been queued
static unsigned int referenceProgram = 0;

// Ends the open pass: its queued work is issued and finished, and its time recorded.
static void EndPass(void)
{
    if (!passOpen) return;
    GlRendererFlush();
    glFinish();
    Uint64 now = SDL_GetPerformanceCounter();
    if (passCount < GL_MAX_PASS_TIMES) {
        passTimes[passCount].targetId = passTarget;
        passTimes[passCount].seconds = (double)(now - passStart) / SDL_GetPerformanceFrequency();
        passCount++;
    }
    passStart = now;
    passOpen = false;
}

// The first work of a frame (its first clear, right after BeginDrawing) starts its pass list
// afresh; the present ends the last pass.
static void ObserveTarget(unsigned int targetId)
{
    if (targetId == GL_PRESENT_TARGET) {
        EndPass();
        frameBegun = false;
        return;
    }
    if (!frameBegun) {
        passCount = 0;
        passStart = SDL_GetPerformanceCounter();
        frameBegun = true;
    }
    if (passOpen && targetId == passTarget) return;
    EndPass();
    passOpen = true;
    passTarget = targetId;
}

void GlRendererTimePasses(bool on)
{
    GlRendererFlush();
    GlRendererObserveTargets(on ? ObserveTarget : nullptr);
    passCount = 0;
    passOpen = false;
    frameBegun = false;
}

int GlRendererPassTimes(const GlPassTime **times)
{
    *times = passTimes;
    return passCount;
}

// raylib's default program multiplies by colDiffuse at every pixel and interpolates its
// outputs with perspective correction: the program a shader with neither code gets, the plain
// vertex shader with the default fragment shader.
void GlRendererUseReferenceDefaultShader(bool on)
{
    if (on && !referenceProgram) referenceProgram = BackendLoadShader(nullptr, nullptr);
    GlRendererStandInForDefaultProgram(on ? referenceProgram : 0);
}
