// bench_gl.h — what the benchmarks on the real backend add to the renderer: pass, issue and
// present timing, and raylib's default program as a reference. Linked by the *_sdl benchmarks
// only, never the game.
#ifndef BENCH_GL_H
#define BENCH_GL_H

// Pass timing. With it on, the queued work is issued and finished wherever the frame moves to
// another target, and each run of work on one target is timed from the end of the previous one
// (so a pass includes the CPU work that queued it). The present's own copy and swap are not a
// pass: the caller times the whole frame and takes the rest as the present. Timing serialises
// CPU and rasteriser, so a timed frame is a little slower than an untimed one: use it for
// shares, not for the frame time.
#define GL_MAX_PASS_TIMES 32
struct GlPassTime {
    unsigned int targetId;  // 0: the window
    double seconds;
};
void GlRendererTimePasses(bool on);
// The passes of the frame in progress or, after EndDrawing, of the last frame.
int GlRendererPassTimes(const GlPassTime **times);

// Issue and present timing, from the next frame on while on: the seconds spent inside GL issuing
// the queued work since the frame began (with a software rasteriser this includes its vertex
// work), and the seconds the last present spent finishing the picture and swapping after the
// frame's work was issued (where the CPU waits for the GPU to finish the frame).
void GlRendererTimeIssue(bool on);
double GlRendererIssueSeconds(void);
double GlRendererPresentSeconds(void);

// While on, whatever the default program would draw is drawn by a program shaped as raylib's
// default (colDiffuse multiplied at every pixel, outputs interpolated with perspective
// correction), with nothing left out or joined, so that a run can compare our frame with the
// same frame at raylib's cost. The picture is the same; only the cost differs.
void GlRendererUseReferenceDefaultShader(bool on);

#endif // BENCH_GL_H
