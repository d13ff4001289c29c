// screens.h — drawing helpers for text and sprite frames, colour blending and remapping.
//
// Stateless helpers used by every screen and layer. Text sizes are given as a multiplier of the
// font's own glyph height (baseSize), spacing in whole pixels.
#ifndef SCREENS_H
#define SCREENS_H

#include "raylib.h"

// Text placement: y is always the top of the text. Centring truncates the half width toward
// zero, so centred text starts on a whole pixel relative to its centre.
void DrawTextScreenCentred(const char *text, float y, const Font &font, Color color,
                           int sizeMultiplier, int spacing);     // centred on x = 640
void DrawTextCentred(const char *text, float x, float y, const Font &font, Color color,
                     int sizeMultiplier, int spacing);           // centred on x
void DrawTextRightAligned(const char *text, float x, float y, const Font &font, Color color,
                          int sizeMultiplier, int spacing);      // ends at x, not rounded
void DrawTextAt(const char *text, float x, float y, const Font &font, Color color,
                int sizeMultiplier, int spacing);                // starts at x

// One width x height frame at (srcX, srcY) of a sprite sheet, drawn scaled.
// DrawFrameTinted: (dstX, dstY) is the top-left corner.
void DrawFrameTinted(Texture2D texture, int srcX, int srcY, int dstX, int dstY, int width,
                     int height, float scale, Color tint);
// DrawFrameRotated: (dstX, dstY) is the centre; the frame turns about it by rotation degrees.
void DrawFrameRotated(Texture2D texture, int srcX, int srcY, int dstX, int dstY, int width,
                      int height, float rotation, float scale, Color tint);

Rectangle MakeRect(float x, float y, float width, float height);

// Linear map from inStart..inEnd to outStart..outEnd, no clamping.
float Remap(float value, float inStart, float inEnd, float outStart, float outEnd);

// A colour between from and to (alpha 255), never to itself: with steps > 1 it moves in steps
// equal jumps and stops one jump short of to.
Color LerpColor(Color from, Color to, float steps, float t);

#endif // SCREENS_H
