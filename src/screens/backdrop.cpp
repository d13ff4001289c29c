// backdrop.cpp — the sky behind the playfield: the star field, the scrolling cloud band and,
// while the sand piles keep every bin roof covered, the WARNING banner with its countdown.
//
// Drawn first inside the shaking camera, so the sky shakes with the playfield. The cloud and
// stripe textures repeat, so their scrolled source rectangles wrap around.

#include "screens/screens.h"

#include "sand/sand.h"
#include "shared/shared.h"

// Steps of covered roofs before the banner shows: the grace period of the covered-bins check.
static const int WARNING_AFTER_STEPS = 180;

// The stripes centred on y 232 at scale 2 span y 200..264; the word sits on them and the
// countdown above.
static void DrawWarningBanner(void)
{
    DrawFrameRotated(StripeTexture, (int)WarningScroll, 0, 0, 232, SCREEN_WIDTH, 32, 0.0f, 2.0f,
                     Fade(ORANGE, 0.75f));
    DrawTextScreenCentred("W  A  R  N  I  N  G", 208.0f, MainFont, WHITE, 3, 3);
    DrawTextScreenCentred(TextFormat("%d", CoverCountdown), 130.0f, MainFont,
                          Fade(YELLOW, 0.5f), 12, 12);
}

void DrawBackdrop(void)
{
    DrawTextureEx(StarTexture, Vector2{ -1000.0f, -1000.0f }, 0.0f, 3.0f, WHITE);
    // Centred on x 0 at scale 2, only the band's right half (x 0..1280, y 512..1024) is seen.
    DrawFrameRotated(CloudTexture, (int)CloudScroll, 0, 0, 768, SCREEN_WIDTH, 256, 0.0f, 2.0f,
                     Fade(WHITE, 0.75f));
    if (CoveredSteps > WARNING_AFTER_STEPS) DrawWarningBanner();
}
