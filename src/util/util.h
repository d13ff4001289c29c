// util.h — the game's random generator and its small math, colour and image helpers.
//
// Everything here is stateless except the generator, which every subsystem shares on purpose:
// spawning, the sand automaton, the flicker of sprites and the synthesizer's noise all draw from
// the one stream, so the order of calls is part of the game's behaviour.
//
// The module is the whole set of helpers the rules define. The game calls the generator,
// RemapSafe, SinDegrees, CosDegrees and the file opener; the other easing, angle, direction,
// colour, image and tiling helpers have no caller in the game today and are kept, tested to
// their rules, for whoever needs them next.
#ifndef UTIL_H
#define UTIL_H

#include "files/regular_open.h"
#include "raylib.h"

#include <stdint.h>
#include <stdio.h>

// ------------------------------------------------------------------ random numbers

// The xoshiro256+ state, seeded from the wall clock before main runs. Never reseeded.
struct RngState {
    uint64_t s0, s1, s2, s3;
};
extern RngState Rng;
extern uint64_t RngSeed;   // the seed SeedRng was last given (a recording keeps it)

// Fills the four state words from a seed by chained splitmix64. Called once during static
// initialisation; tests call it to get a known stream.
void SeedRng(uint64_t seed);

// One xoshiro256+ step (shift 17, rotation 45); returns the 64-bit output.
uint64_t NextRandomWord(void);

// A number in [0, n) for n > 0; consumes exactly one word whatever n is.
// Called by every random choice of the game but the camera shake.
int RandomInt(int n);

// ------------------------------------------------------------------ remapping and easing
// Each takes a value v, an input range lo..hi and an output range from..to.
// All but InverseLerp return 0 when hi equals lo.

float InverseLerp(float v, float lo, float hi);
float RemapSafe(float v, float lo, float hi, float from, float to);  // shot-sound volume
float EaseTanh(float v, float lo, float hi, float from, float to);
float EaseLog(float v, float lo, float hi, float from, float to);
float EaseOutBack(float v, float lo, float hi, float from, float to, float s);  // s: overshoot
double EaseInOutCubic(double x);

// ------------------------------------------------------------------ angles and directions
// Degrees; 0 points up (smaller y), 90 right, 180 down, 270 left.

float DegToRad(float a);
// Sine and cosine of an angle in degrees, turned into radians in double precision by
// single-precision pi over 180 (0.017453293005625408): the motion laws and the pages' swings
// and pulses.
double SinDegrees(float degrees);
double CosDegrees(float degrees);
float SinScaled(float a, float r);
float CosScaled(float a, float r);
Vector2 HeadingVector(float a, float r);                 // length r in direction a
float AngleTo(float x1, float y1, float x2, float y2);   // direction from 1 to 2, [0, 360)
float AngleTo(int x1, int y1, int x2, int y2);
int DirectionOf(int x1, int y1, int x2, int y2);         // 0 up, 1 down, 2 left, 3 right
int AngleDifference(int a, int b);                       // signed turn from a to b
Vector2 RotatePoint(float px, float py, float cx, float cy, float a);

// ------------------------------------------------------------------ colours and tests

unsigned int PackColor(int r, int g, int b, int a);      // raylib's Color word, r in bits 0-7
bool SameRgb(Color c1, Color c2);                        // alpha ignored
bool IsNear(float a, float b, float tolerance);

// ------------------------------------------------------------------ image composition
// The w x h region at (sx, sy) of src is drawn into *dst at (dx, dy), tint WHITE.

void ImageDrawFlippedV(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h);
void ImageDrawFlippedH(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h);
void ImageDrawRegion(Image src, Image *dst, int sx, int sy, int dx, int dy, int w, int h);

// Covers dest with scaled copies of the source region, the last row and column cut short so
// that nothing falls outside dest; origin and rotation act on dest as a whole.
void DrawTiled(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
               float rotation, float scale, Color tint);

// ------------------------------------------------------------------ files a player can replace (regular_file.cpp)

// Called by the game's own readers and the event log, instead of fopen: opens path with mode
// "rb" (read) or "a+" (append, created when missing) only when it is a regular file or a link
// to one, and, for reading, of at most maxBytes bytes (below 0: any size). The open never waits
// (a FIFO in place of a file would block a plain fopen until a writer came). Returns what the
// layer's OpenRegular found (FILE_OPENED or why not); *file is the open file for FILE_OPENED,
// nullptr otherwise.
int OpenRegularFile(const char *path, const char *mode, long long maxBytes, FILE **file);

// The reason of a refusal in a few words for a log line ("not a regular file"); errno's text
// for FILE_OPEN_FAILED, so call it before anything else can change errno.
const char *FileRefusalText(int code);

#endif // UTIL_H
