// message_boxes.cpp — the pop-up message boxes: 16 slots that wait, open, count their text out
// one character per step, stay while held, then close.
//
// The openness steps by 0.075 in double precision, stored back as float, so a box opens from 0
// in 14 steps and closes from 1 in 14. The box texture scroll is shared by every box and moves
// every second step.

#include "screens/screens.h"

#include <string.h>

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
