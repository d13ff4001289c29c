// shapes.cpp — filled and outlined rectangles, drawn as quads of the white texture so that they
// batch together with sprites of other textures only when the texture does not change.
#include "core.h"

#include <math.h>

static void RecordRect(RecordedCall call, Rectangle rec, Color color)
{
    RecordedDraw &draw = CoreRecordDraw(call);
    draw.dest = rec;
    draw.color = color;
}

static void RectPro(Rectangle rec, Vector2 origin, float rotation, Color color)
{
    if (rotation == 0.0f) {
        CoreRect(rec.x - origin.x, rec.y - origin.y, rec.width, rec.height, color);
        return;
    }
    Texture2D white = {CoreWhiteTexture(), 1, 1, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    CoreTexturePro(white, Rectangle{0, 0, 1, 1}, rec, origin, rotation, color);
}

void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    Rectangle rec = {(float)posX, (float)posY, (float)width, (float)height};
    if (CoreRecording) RecordRect(REC_DRAW_RECTANGLE, rec, color);
    CoreRect(rec.x, rec.y, rec.width, rec.height, color);
}

void DrawRectangleV(Vector2 position, Vector2 size, Color color)
{
    Rectangle rec = {position.x, position.y, size.x, size.y};
    if (CoreRecording) RecordRect(REC_DRAW_RECTANGLE, rec, color);
    CoreRect(rec.x, rec.y, rec.width, rec.height, color);
}

void DrawRectangleRec(Rectangle rec, Color color)
{
    if (CoreRecording) RecordRect(REC_DRAW_RECTANGLE, rec, color);
    CoreRect(rec.x, rec.y, rec.width, rec.height, color);
}

void DrawPixel(int posX, int posY, Color color)
{
    Rectangle rec = {(float)posX, (float)posY, 1.0f, 1.0f};
    if (CoreRecording) RecordRect(REC_DRAW_RECTANGLE, rec, color);
    CoreRect(rec.x, rec.y, 1.0f, 1.0f, color);
}

// Turns clockwise (degrees) about origin, which is in pixels from the rectangle's top-left.
void DrawRectanglePro(Rectangle rec, Vector2 origin, float rotation, Color color)
{
    if (CoreRecording) {
        RecordedDraw &draw = CoreRecordDraw(REC_DRAW_RECTANGLE);
        draw.dest = rec;
        draw.origin = origin;
        draw.rotation = rotation;
        draw.color = color;
    }
    RectPro(rec, origin, rotation, color);
}

// color1 at the top, color2 at the bottom; every channel, alpha included, is interpolated
// between the vertices (so a colour fading to BLANK darkens as it fades).
void DrawRectangleGradientV(int posX, int posY, int width, int height, Color color1, Color color2)
{
    float x = (float)posX, y = (float)posY, x2 = x + (float)width, y2 = y + (float)height;
    if (CoreRecording) {
        RecordedDraw &draw = CoreRecordDraw(REC_DRAW_RECTANGLE_GRADIENT_V);
        draw.dest = Rectangle{x, y, (float)width, (float)height};
        draw.color = color1;
        draw.color2 = color2;
    }
    float xy[8] = {x, y, x, y2, x2, y2, x2, y};
    float uv[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    Color colors[4] = {color1, color2, color2, color1};
    CoreQuad(CoreWhiteTexture(), xy, uv, colors);
}

// Four quads: full-width top and bottom bars, and the left and right bars between them. A line
// thicker than the rectangle allows is cut to half its smaller side, as raylib does.
static void LinesEx(Rectangle rec, float lineThick, Color color)
{
    if (lineThick > rec.width || lineThick > rec.height) {
        if (rec.width > rec.height) lineThick = rec.height / 2.0f;
        else if (rec.width < rec.height) lineThick = rec.width / 2.0f;
    }
    float inner = rec.height - lineThick * 2.0f;
    CoreRect(rec.x, rec.y, rec.width, lineThick, color);
    CoreRect(rec.x, rec.y - lineThick + rec.height, rec.width, lineThick, color);
    CoreRect(rec.x, rec.y + lineThick, lineThick, inner, color);
    CoreRect(rec.x - lineThick + rec.width, rec.y + lineThick, lineThick, inner, color);
}

void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color)
{
    if (CoreRecording) {
        RecordedDraw &draw = CoreRecordDraw(REC_DRAW_RECTANGLE_LINES_EX);
        draw.dest = rec;
        draw.lineThick = lineThick;
        draw.color = color;
    }
    LinesEx(rec, lineThick, color);
}

// raylib draws this with one-pixel GL lines; here it is the one-pixel outline inside the
// rectangle, which covers the same pixels.
void DrawRectangleLines(int posX, int posY, int width, int height, Color color)
{
    Rectangle rec = {(float)posX, (float)posY, (float)width, (float)height};
    if (CoreRecording) {
        RecordedDraw &draw = CoreRecordDraw(REC_DRAW_RECTANGLE_LINES_EX);
        draw.dest = rec;
        draw.lineThick = 1.0f;
        draw.color = color;
    }
    LinesEx(rec, 1.0f, color);
}
