// bench_gl.cpp — pass, issue and present timing and the reference program, for the benchmarks
// only.
//
// All ride on the renderer's benchmark hooks (sdl_internal.h): an observer told of the frame's
// start, of each target work is queued for, and of each flush and present as they begin and
// end, and a stand-in for the default program.
#include "bench_gl.h"

#include "sdl/sdl_internal.h"

#include <SDL.h>
#include <epoxy/gl.h>

static bool timingPasses = false, timingIssue = false;
static GlPassTime passTimes[GL_MAX_PASS_TIMES];
static int passCount = 0;
static bool passOpen = false;
static unsigned int passTarget = 0;
static Uint64 passStart = 0;
static bool frameBegun = false;  // work of the frame in progress has been queued
static Uint64 flushStart = 0, presentStart = 0;
static double issueSeconds = 0.0, presentSeconds = 0.0;
static unsigned int referenceProgram = 0;

static double SecondsSince(Uint64 start)
{
    return (double)(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
}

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
static void ObservePass(int event, unsigned int targetId)
{
    if (event == GL_EVENT_PRESENT_BEGIN) {
        EndPass();
        frameBegun = false;
        return;
    }
    if (event != GL_EVENT_QUEUE) return;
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

static void ObserveIssue(int event)
{
    switch (event) {
    case GL_EVENT_FRAME:         issueSeconds = 0.0; break;
    case GL_EVENT_FLUSH_BEGIN:   flushStart = SDL_GetPerformanceCounter(); break;
    case GL_EVENT_FLUSH_END:     issueSeconds += SecondsSince(flushStart); break;
    case GL_EVENT_PRESENT_BEGIN: presentStart = SDL_GetPerformanceCounter(); break;
    case GL_EVENT_PRESENT_END:   presentSeconds = SecondsSince(presentStart); break;
    default: break;
    }
}

static void Observe(int event, unsigned int targetId)
{
    if (timingIssue) ObserveIssue(event);
    if (timingPasses) ObservePass(event, targetId);
}

static void ObserveWhileTiming(void)
{
    GlRendererObserve(timingPasses || timingIssue ? Observe : nullptr);
}

void GlRendererTimePasses(bool on)
{
    GlRendererFlush();
    timingPasses = on;
    ObserveWhileTiming();
    passCount = 0;
    passOpen = false;
    frameBegun = false;
}

int GlRendererPassTimes(const GlPassTime **times)
{
    *times = passTimes;
    return passCount;
}

void GlRendererTimeIssue(bool on)
{
    timingIssue = on;
    issueSeconds = presentSeconds = 0.0;
    ObserveWhileTiming();
}

double GlRendererIssueSeconds(void)
{
    return issueSeconds;
}

double GlRendererPresentSeconds(void)
{
    return presentSeconds;
}

// raylib's default program multiplies by colDiffuse at every pixel and interpolates its
// outputs with perspective correction: the program a shader with neither code gets, the plain
// vertex shader with the default fragment shader.
void GlRendererUseReferenceDefaultShader(bool on)
{
    if (on && !referenceProgram) referenceProgram = BackendLoadShader(nullptr, nullptr);
    GlRendererStandInForDefaultProgram(on ? referenceProgram : 0);
}
