// message_boxes.cpp — the pop-up message boxes: 16 slots that wait, open, count their text out
// one character per step, stay while held, then close.
//
// The openness steps by 0.075 in double precision, stored back as float, so a box opens from 0
// in 14 steps and closes from 1 in 14. The box texture scroll is shared by every box and moves
// every second step.
//
// The text is laid out by words, wrapped at 90% of the box's full width. The separators (spaces
// and commas) are never drawn, yet a one-line text is centred by the width of the whole text,
// commas included, so such a line sits a little left of centre.

#include "screens/screens.h"

#include "shared/shared.h"

#include <string.h>

// The word layout works on a copy of the text cut into words in place; longer texts are cut.
enum { BOX_TEXT_MAX = 255, BOX_WORDS_MAX = BOX_TEXT_MAX / 2 + 1 };

struct BoxWords {
    char buffer[BOX_TEXT_MAX + 1];
    const char *words[BOX_WORDS_MAX];
    int count;
};

MessageBox MessageBoxes[MESSAGE_BOX_COUNT];
float BoxScrollX = 0.0f;
float BoxScrollY = 0.0f;
int BoxScrollToggle = 0;

static const double OPENNESS_STEP = 0.075;

void ResetMessageBoxes(void)
{
    BoxScrollX = 0.0f;
    BoxScrollY = 0.0f;
    BoxScrollToggle = 0;
    memset(MessageBoxes, 0, sizeof MessageBoxes);
}

void SpawnMessageBox(int slot, int x, int y, int w, int h, int textNumber, int delay,
                     int holdSteps)
{
    MessageBox &box = MessageBoxes[slot];
    box.openness = 0.0f;
    box.textScale = 4.0f;
    box.centerX = (float)x;
    box.centerY = (float)y;
    box.width = (float)w;
    box.height = (float)h;
    box.holdSteps = holdSteps;
    box.stepCounter = 0;
    box.revealed = 0;
    box.state = -delay;
    box.text = TutorialTexts[textNumber];
    box.active = true;
    box.held = false;
}

// One character counted per step; the counter keeps running while the box is held, so a held
// box closes on the first step after its hold is released once holdSteps have passed.
static void StepOpenBox(MessageBox &box)
{
    box.stepCounter += 1;
    if (box.revealed < (int)strlen(box.text)) {
        box.revealed += 1;
        box.stepCounter = 0;
    }
    if (box.holdSteps != -1 && box.stepCounter > box.holdSteps && !box.held) {
        box.state = MESSAGE_BOX_CLOSING;
    }
}

static void StepMessageBox(MessageBox &box)
{
    if (box.state < 0) {
        box.state += 1;
    } else if (box.state == MESSAGE_BOX_OPENING) {
        box.openness = (float)((double)box.openness + OPENNESS_STEP);
        if (box.openness >= 1.0f) {
            box.openness = 1.0f;
            box.state = MESSAGE_BOX_OPEN;
        }
    } else if (box.state == MESSAGE_BOX_OPEN) {
        StepOpenBox(box);
    } else if (box.state == MESSAGE_BOX_CLOSING) {
        box.revealed = 0;  // the text disappears at once
        box.openness = (float)((double)box.openness - OPENNESS_STEP);
        if (box.openness <= 0.0f) {
            box.openness = 0.0f;
            box.active = false;
        }
    }
}

void UpdateMessageBoxes(void)
{
    for (int slot = 0; slot < MESSAGE_BOX_COUNT; slot++) {
        if (MessageBoxes[slot].active) StepMessageBox(MessageBoxes[slot]);
    }
    // Half a texel left and down every second step: the pattern drifts right and up.
    if (BoxScrollToggle == 0) {
        BoxScrollX -= 0.5f;
        BoxScrollY += 0.5f;
        BoxScrollToggle = 1;
    } else {
        BoxScrollToggle = 0;
    }
}

// ------------------------------------------------------------------ drawing

static bool IsWordSeparator(char c)
{
    return c == ' ' || c == ',';
}

// Splits a copy of text at spaces and commas; runs of separators give no empty words.
static void SplitWords(const char *text, BoxWords *out)
{
    strncpy(out->buffer, text, BOX_TEXT_MAX);
    out->buffer[BOX_TEXT_MAX] = 0;
    out->count = 0;
    char *p = out->buffer;
    while (*p != 0) {
        while (IsWordSeparator(*p)) *p++ = 0;
        if (*p == 0) break;
        out->words[out->count++] = p;
        while (*p != 0 && !IsWordSeparator(*p)) p++;
    }
}

// How many times the words wrap at limit. A first word wider than the limit already counts as
// a break, so it starts on the second line.
static int CountLineBreaks(const BoxWords &w, float size, float spacing, float limit, float sw)
{
    float line = 0.0f;
    int breaks = 0;
    for (int i = 0; i < w.count; i++) {
        float ww = MeasureTextEx(MainFont, w.words[i], size, spacing).x;
        if (line + ww > limit) {
            breaks++;
            line = ww + sw;
        } else {
            line += ww + sw;
        }
    }
    return breaks;
}

static void DrawBoxText(const MessageBox &box, Rectangle r)
{
    static BoxWords words;  // one layout at a time; kept static so that no frame allocates
    float size = (float)MainFont.baseSize * box.textScale;
    float spacing = box.textScale;
    float limit = box.width * 0.9f;
    Vector2 space = MeasureTextEx(MainFont, " ", size, spacing);
    float sw = space.x, lh = space.y;
    SplitWords(box.text, &words);
    int breaks = CountLineBreaks(words, size, spacing, limit, sw);

    float startX, top;
    if (breaks == 0) {
        Vector2 whole = MeasureTextEx(MainFont, box.text, size, spacing);
        startX = r.x + r.width / 2.0f - whole.x / 2.0f;
        top = r.y + r.height / 2.0f - whole.y / 2.0f;
    } else {
        startX = r.x + r.width * 0.05f;
        top = r.y + (r.height - ((float)(breaks + 1) * lh + 0.25f * lh * (float)breaks)) / 2.0f;
    }

    float line = 0.0f;
    int n = 0;
    for (int i = 0; i < words.count; i++) {
        float ww = MeasureTextEx(MainFont, words.words[i], size, spacing).x;
        float x = startX + line;
        if (line + ww > limit) {
            n++;
            x = startX;
            line = ww + sw;
        } else {
            line += ww + sw;
        }
        DrawTextEx(MainFont, words.words[i], Vector2{ x, top + 1.25f * lh * (float)n }, size,
                   spacing, WHITE);
    }
}

// The frame and the scrolling pattern grow with the openness around the box's centre; the text
// is laid out for the full width and drawn whole as soon as one character has been counted.
void DrawMessageBox(int slot)
{
    const MessageBox &box = MessageBoxes[slot];
    if (!box.active || box.state < 0) return;
    float s = box.openness;
    Rectangle r = { box.centerX - box.width * s / 2.0f, box.centerY - box.height * s / 2.0f,
                    box.width * s, box.height * s };
    DrawRectangleLinesEx(r, 4.0f, WHITE);
    SetTextureWrap(BoxTexture, TEXTURE_WRAP_REPEAT);
    // The 128 x 16 source is stretched over the whole inner rectangle.
    DrawTexturePro(BoxTexture, Rectangle{ BoxScrollX, BoxScrollY, 128.0f, 16.0f },
                   Rectangle{ r.x + 3.0f, r.y + 3.0f, r.width - 6.0f, r.height - 6.0f },
                   Vector2{ 0.0f, 0.0f }, 0.0f, Fade(WHITE, 0.9f));
    if (box.revealed == 0) return;
    DrawBoxText(box, r);
}
