// contact_sheet.h — a picture of all the game's art, for looking at while drawing it.
#ifndef MAKE_ASSETS_CONTACT_SHEET_H
#define MAKE_ASSETS_CONTACT_SHEET_H

#include "canvas.h"

// Mock-ups of the playfield, the title and the summary as the game composes them, a plate of
// every sprite at game scale with its tints, and every font with the game's texts.
Canvas MakeContactSheet();

#endif
