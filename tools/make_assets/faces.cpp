// faces.cpp — the four faces that orbit the title, and the message-box pattern.
//
// The faces are drawn on a 32 x 32 grid and written four times enlarged, because the title
// draws them at scale 1: the enlargement keeps them the same chunky pixels as the sprites.
#include "pictures.h"

#include <cmath>

namespace {

const int GRID = 32;
const int ENLARGE = 4;
const Rgba CLEAR = {0, 0, 0, 0};
const Rgba FACE_HI = {255, 246, 160, 255}, FACE = {255, 208, 40, 255}, FACE_SH = {232, 148, 20, 255};
const Rgba LINE = {60, 26, 20, 255};
const Rgba WHITE_PX = {255, 255, 255, 255};

void FaceDisc(Canvas &c, Rgba hi, Rgba face, Rgba shade)
{
    for (int y = 0; y < GRID; y++)
        for (int x = 0; x < GRID; x++) {
            float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
            if (dx * dx + dy * dy > 14.0f * 14.0f) continue;
            float l = -(dx * 0.6f + dy) / 14.0f;  // lit from the upper left
            SetPixel(c, x, y, l > 0.55f ? hi : l > -0.45f ? face : shade);
        }
    FillRect(c, 9, 6, 3, 2, WHITE_PX);  // shine
    SetPixel(c, 8, 8, WHITE_PX);
}

void Eyes(Canvas &c, int y, int h)
{
    FillRect(c, 10, y, 3, h, LINE);
    FillRect(c, 19, y, 3, h, LINE);
    SetPixel(c, 10, y, WHITE_PX);
    SetPixel(c, 19, y, WHITE_PX);
}

void Grin(Canvas &c)
{
    FaceDisc(c, FACE_HI, FACE, FACE_SH);
    // eyes squeezed shut with joy: little arches
    for (int e : {9, 18}) {
        SetPixel(c, e, 13, LINE);
        FillRect(c, e + 1, 12, 3, 1, LINE);
        SetPixel(c, e + 4, 13, LINE);
    }
    // a wide open grin with teeth and tongue
    for (int y = 17; y <= 27; y++)
        for (int x = 6; x <= 25; x++) {
            float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 18.0f;
            bool inner = y >= 18 && (dx / 8.0f) * (dx / 8.0f) + (dy / 7.5f) * (dy / 7.5f) <= 1.0f;
            bool outer = (dx / 9.0f) * (dx / 9.0f) + (dy / 8.5f) * (dy / 8.5f) <= 1.0f;
            if (inner) SetPixel(c, x, y, y <= 19 ? WHITE_PX : y >= 23 ? Rgba{230, 70, 90, 255} : Rgba{120, 20, 30, 255});
            else if (outer) SetPixel(c, x, y, LINE);
        }
    FillRect(c, 6, 17, 3, 2, {255, 140, 120, 255});  // blushing cheeks
    FillRect(c, 23, 17, 3, 2, {255, 140, 120, 255});
}

void Cool(Canvas &c)
{
    FaceDisc(c, FACE_HI, FACE, FACE_SH);
    // sunglasses with a bright glint
    FillRect(c, 5, 11, 22, 2, LINE);
    FillRect(c, 7, 12, 8, 5, {20, 24, 48, 255});
    FillRect(c, 17, 12, 8, 5, {20, 24, 48, 255});
    FillRect(c, 8, 13, 2, 1, {120, 200, 255, 255});
    FillRect(c, 18, 13, 2, 1, {120, 200, 255, 255});
    SetPixel(c, 8, 14, {120, 200, 255, 255});
    // a lopsided smirk
    DrawLine(c, 12, 23, 20, 23, LINE);
    DrawLine(c, 20, 23, 23, 20, LINE);
}

void Shocked(Canvas &c)
{
    FaceDisc(c, FACE_HI, FACE, FACE_SH);
    // wide eyes with tiny pupils, raised brows
    for (int e : {8, 18}) {
        FillRect(c, e - 1, 9, 8, 8, LINE);
        FillRect(c, e, 10, 6, 6, WHITE_PX);
        FillRect(c, e + 2, 12, 2, 2, LINE);
        DrawLine(c, e, 6, e + 5, 5, LINE);
    }
    // a round gasp
    FillEllipse(c, 16.0f, 22.5f, 4.0f, 5.0f, LINE);
    FillEllipse(c, 16.0f, 22.5f, 3.0f, 4.0f, {120, 20, 30, 255});
    FillRect(c, 27, 7, 2, 4, {120, 200, 255, 255});  // a drop of sweat
    FillRect(c, 26, 9, 4, 3, {120, 200, 255, 255});
}

void Angry(Canvas &c)
{
    FaceDisc(c, {255, 180, 150, 255}, {240, 80, 60, 255}, {180, 40, 50, 255});
    // slanted brows over narrowed eyes
    DrawLine(c, 7, 9, 13, 12, LINE);
    DrawLine(c, 7, 10, 13, 13, LINE);
    DrawLine(c, 24, 9, 18, 12, LINE);
    DrawLine(c, 24, 10, 18, 13, LINE);
    Eyes(c, 14, 3);
    // clenched teeth
    FillRect(c, 9, 20, 14, 6, LINE);
    FillRect(c, 10, 21, 12, 4, WHITE_PX);
    for (int x = 12; x < 22; x += 3) DrawLine(c, x, 21, x, 24, LINE);
    DrawLine(c, 10, 23, 21, 23, LINE);
    // a throbbing vein
    FillRect(c, 23, 5, 1, 3, {120, 10, 30, 255});
    FillRect(c, 22, 6, 3, 1, {120, 10, 30, 255});
}

}  // namespace

Canvas MakeEmoji(int which)
{
    Canvas small = MakeCanvas(GRID, GRID, CLEAR);
    switch (which) {
    case 1: Grin(small); break;
    case 2: Cool(small); break;
    case 3: Shocked(small); break;
    default: Angry(small); break;
    }
    Outline(small, 0, 0, GRID, GRID, LINE);
    Canvas big = MakeCanvas(GRID * ENLARGE, GRID * ENLARGE, CLEAR);
    BlitScaled(big, small, 0, 0, ENLARGE);
    return big;
}

Canvas MakeBoxTexture()
{
    // Navy diagonal bands with a faint dot grid; periods of 16 and 8 tile both ways.
    Canvas c = MakeCanvas(128, 16, CLEAR);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 128; x++) {
            bool band = ((x + y) & 15) < 8;
            Rgba v = band ? Rgba{22, 26, 66, 255} : Rgba{30, 36, 88, 255};
            if ((x & 7) == 0 && (y & 7) == 0) v = {70, 84, 160, 255};
            SetPixel(c, x, y, v);
        }
    return c;
}
