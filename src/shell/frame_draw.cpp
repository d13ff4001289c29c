// frame_draw.cpp — the composition of every displayed frame.
//
// The whole picture is drawn into SceneTarget: the playfield through the (possibly shaking)
// camera, then the mode's screen and the overlays in screen coordinates, the fade lying under the
// HUD and the controls help. An optional mosaic pass filters the target in place, and the copy to
// the window goes through the CRT shader unless F2 switched it off. The layer order depends only
// on GameMode.

#include "shell/shell.h"

#include "sand/sand.h"
#include "screens/screens.h"

static const Vector2 CAMERA_CENTRE = { SCREEN_CENTRE_X, SCREEN_CENTRE_Y };

// The shake counts displayed frames. A timer of 30 moves the picture up to 2 pixels for timer
// values 24 to 30, up to 1 pixel for 12 to 23, and not at all below.
static void ShakeCamera(void)
{
    if (ShakeTimer == 0) {
        SceneCamera.offset = CAMERA_CENTRE;
        return;
    }
    float m = (float)((double)ShakeTimer / 180.0 * 15.0);
    int e = (int)m;
    SceneCamera.offset.x = SCREEN_CENTRE_X + (float)GetRandomValue(-e, e);  // x draws first
    SceneCamera.offset.y = SCREEN_CENTRE_Y + (float)GetRandomValue(-e, e);
    ShakeTimer--;
}

// ------------------------------------------------------------------ layer groups

// Play, summary and initials show the playfield, back to front: the backdrop, the sand grid,
// the bins, then the entities sorted by depth. Drawn through SceneCamera.
static void ComposePlayfield(void)
{
    DrawBackdrop();
    DrawSandGrid();
    DrawBins();
    BuildDrawOrder();
    SortDrawOrder(0, MAX_ENTITIES - 1);
    DrawEntities();
}

// The mode's own screen, in screen coordinates: the title background and menu, the container
// launch banner while one runs, the summary, or the initials page. The title menu re-enters the
// camera when done, so on the title the layers after it pass through the (unshaken) camera.
static void ComposeModeScreen(int mode)
{
    switch (mode) {
    case MODE_TITLE:
        DrawTitleBackground();
        DrawTitleMenu();
        break;
    case MODE_PLAY:
        if (BannerKind != -1) DrawLaunchBanner();
        break;
    case MODE_SUMMARY:
        DrawSummary();
        break;
    case MODE_INITIALS:
        DrawInitialsScreen();
        break;
    }
}

// Over the mode's screen: the message boxes in slot order and the title ticker, then the fade
// rectangle, then the HUD (play only, above the fade, so it stays readable while the screen
// darkens) and the controls help in every mode.
static void ComposeOverlays(int mode)
{
    for (int slot = 0; slot < MESSAGE_BOX_COUNT; slot++) {
        if (MessageBoxes[slot].active) DrawMessageBox(slot);
    }
    DrawTicker();
    if (FadeAlpha != 0.0f) DrawRectangle(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, Fade(FadeColor, FadeAlpha));
    if (mode == MODE_PLAY && !GameOver) DrawHud();
    DrawControlsHelp(mode > MODE_TITLE);
}

// ------------------------------------------------------------------ passes

// Each plain DrawTexture of a render target turns the picture upside down; the two copies
// cancel out. ScratchTarget is not cleared: the full-size copy overwrites it.
void ApplyMosaic(void)
{
    BeginTextureMode(ScratchTarget);
    BeginShaderMode(MosaicShader);
    DrawTexture(SceneTarget.texture, 0, 0, WHITE);
    EndShaderMode();
    EndTextureMode();

    BeginTextureMode(SceneTarget);
    DrawTexture(ScratchTarget.texture, 0, 0, WHITE);
    EndTextureMode();
}

// The negative source height undoes the target's upside-down storage. The copy covers the whole
// window, so the window itself is never cleared.
static void CopySceneToWindow(void)
{
    Rectangle source = { 0.0f, 0.0f, (float)SceneTarget.texture.width,
                         (float)-SceneTarget.texture.height };
    Rectangle dest = { 0.0f, 0.0f, (float)SCREEN_WIDTH, (float)SCREEN_HEIGHT };
    if (CrtEnabled) BeginShaderMode(CrtShader);
    DrawTexturePro(SceneTarget.texture, source, dest, Vector2{ 0.0f, 0.0f }, 0.0f, WHITE);
    if (CrtEnabled) EndShaderMode();
}

void DrawFrame(int mode)
{
    ShakeCamera();
    BeginDrawing();

    BeginTextureMode(SceneTarget);
    ClearBackground(BLACK);
    BeginMode2D(SceneCamera);
    if (mode > MODE_TITLE) ComposePlayfield();
    EndMode2D();
    ComposeModeScreen(mode);
    ComposeOverlays(mode);
    EndTextureMode();

    if (MosaicAmount > 0.0f) ApplyMosaic();
    CopySceneToWindow();
    EndDrawing();
}
