// pictures.h — every picture the game loads from gfx/, each drawn from code.
#ifndef MAKE_ASSETS_PICTURES_H
#define MAKE_ASSETS_PICTURES_H

#include "canvas.h"

// sprites.cpp: the 32 x 32 sprite sheet and the small pictures drawn over the playfield.
Canvas MakeSpriteSheet();     // 14 cells of 32 x 32 in row 0 (column 0 left empty)
Canvas MakeBinFrame();        // 17 x 28: a bin's two walls and floor, light for tinting
Canvas MakeBinPicture();      // 45 x 27: the stone head revealed in three slices
Canvas MakeAura();            // 64 x 64: the glow with rays around bombers

// faces.cpp: the title's orbiting faces and the message-box pattern.
Canvas MakeEmoji(int which);  // which = 1..4
Canvas MakeBoxTexture();      // 128 x 16, tileable both ways

// backgrounds.cpp: skies, bands and full-screen backgrounds.
Canvas MakeStars();           // the playfield sky, drawn at scale 3 from (-1000, -1000)
Canvas MakeClouds();          // horizontally tileable band, 1280 x 256
Canvas MakeStripes();         // tileable warning stripes, 128 x 32, light for tinting
Canvas MakeTitleBackground();    // 428 x 342, drawn at scale 3
Canvas MakeSummaryBackground();  // 512 x 410, drawn at scale 2.5

// logo.cpp: the BRISKVANE logo, light for tinting, drawn at scale 2.
Canvas MakeTitleLogo();

// icon.cpp: the desktop icon, size x size, at each of the usual hicolor sizes.
const int ICON_SIZE_COUNT = 7;
extern const int ICON_SIZES[ICON_SIZE_COUNT];  // 16 to 256 px
Canvas MakeIcon(int size);

#endif
