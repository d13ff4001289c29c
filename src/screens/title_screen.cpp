// title_screen.cpp — the title page: the background, four pictures orbiting in looping figures,
// the logo, and the title menu (TITLE_MENU, shared.h) with its pulsing violet highlight.
//
// The menu is drawn in screen coordinates: it ends the camera mode and re-enters SceneCamera
// when done, so the title's later layers pass through the (never shaken) camera again.

#include "screens/screens.h"

#include "shared/shared.h"
#include "util/util.h"

// Picture k swings 422.4 pixels either side of the centre with TitleSpinB and 50 up and down
// with TitleSpinA, three times as fast, so it traces a loop 844.8 wide and 100 high; it is faint
// at the top of its swing and opaque at the bottom.
static void DrawOrbitingPicture(Texture2D picture, int k)
{
    float x = (float)((double)SCREEN_CENTRE_X + 422.4 * SinDegrees(TitleSpinB + 90.0f * (float)k));
    x -= (float)(picture.width / 2);
    float c = (float)(50.0 * CosDegrees(TitleSpinA + 45.0f * (float)k));
    float alpha = Remap(c, -50.0f, 50.0f, 0.0f, 1.0f);
    DrawTextureEx(picture, Vector2{ x, 350.0f + c }, 0.0f, 1.0f, Fade(WHITE, alpha));
}

void DrawTitleBackground(void)
{
    DrawTextureEx(TitleBackground, Vector2{ 0.0f, 0.0f }, 0.0f, 3.0f, WHITE);
    const Texture2D pictures[4] = { TitleEmoji1, TitleEmoji2, TitleEmoji3, TitleEmoji4 };
    for (int k = 0; k < 4; k++) DrawOrbitingPicture(pictures[k], k);
    // At scale 2 a logo placed at the centre less its width is centred.
    DrawTextureEx(TitleTexture, Vector2{ SCREEN_CENTRE_X - (float)TitleTexture.width, 250.0f }, 0.0f, 2.0f,
                  Fade(ORANGE, 0.65f));
}

// The chosen bar pulses in a violet that swings between hues 250 and 290 and alphas 0.3 and 1;
// the others are half-transparent black with gray text.
static void DrawMenuItem(int i, float a)
{
    float y = 677.04f + 102.0f * (float)i;
    Color fill = Fade(BLACK, 0.5f);
    Color text = GRAY;
    if (i == MenuChoice) {
        fill = Fade(ColorFromHSV(a * 20.0f + 270.0f, 1.0f, 1.0f), 0.35f * a + 0.65f);
        text = WHITE;
    }
    DrawRectangle(320, (int)y, 640, 73, fill);
    DrawTextCentred(TITLE_MENU_ITEMS[i].text, 644.0f, y + 14.0f, MenuFont, BLACK, 3, 10);
    DrawTextScreenCentred(TITLE_MENU_ITEMS[i].text, y + 10.0f, MenuFont, text, 3, 10);
}

void DrawTitleMenu(void)
{
    EndMode2D();
    float a = (float)SinDegrees(PulsePhase);
    for (int i = 0; i < MENU_COUNT; i++) DrawMenuItem(i, a);
    BeginMode2D(SceneCamera);
}
