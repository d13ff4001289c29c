// Tests of the frame composition: the passes an empty scene goes through, the fade, the mosaic
// pass through the scratch target, the CRT copy, the camera shake, and the order and camera
// mode of every layer in each mode.

#include "shell_test_support.h"

#include "entities/entities.h"
#include "sand/sand.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>

namespace {

class ShellFrameDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestOpenWindow(); }
    void SetUp() override
    {
        ShellTestResetFrameValues();
        HookStartRecording();
        HookClearRecordedDraws();
    }
    void TearDown() override { HookStopRecording(); }

    static std::vector<RecordedDraw> DrawOneFrame(int mode)
    {
        HookClearRecordedDraws();
        DrawFrame(mode);
        return HookRecordedDraws();
    }
};

// The shader id a draw records: 0 stands for the default shader, which a shader that failed to
// load is left holding.
unsigned int RecordedShaderId(Shader shader)
{
    return shader.id == LoadShaderFromMemory(nullptr, nullptr).id ? 0u : shader.id;
}

// The copy of the finished picture to the window is the frame's last draw: the scene target's,
// or with the mosaic under way the scratch target's.
void ExpectCopyToWindow(const RecordedDraw &d, bool throughCrt, const RenderTexture2D &picture = SceneTarget)
{
    EXPECT_EQ(d.call, REC_DRAW_TEXTURE_PRO);
    EXPECT_EQ(d.targetId, 0u);
    EXPECT_EQ(d.textureId, picture.texture.id);
    EXPECT_EQ(d.source.x, 0.0f);
    EXPECT_EQ(d.source.y, 0.0f);
    EXPECT_EQ(d.source.width, 1280.0f);
    EXPECT_EQ(d.source.height, -1024.0f);  // undoes the target's upside-down storage
    EXPECT_EQ(d.dest.x, 0.0f);
    EXPECT_EQ(d.dest.y, 0.0f);
    EXPECT_EQ(d.dest.width, 1280.0f);
    EXPECT_EQ(d.dest.height, 1024.0f);
    EXPECT_EQ(d.color.a, 255);
    if (throughCrt) EXPECT_EQ(d.shaderId, RecordedShaderId(CrtShader));
    else EXPECT_EQ(d.shaderId, 0u);
}

// Whatever the layers draw, a frame starts by clearing the scene target, draws every layer into
// it, and ends with the copy to the window.
void ExpectFrameShape(const std::vector<RecordedDraw> &draws, size_t passDraws)
{
    ASSERT_GE(draws.size(), 2u + passDraws);
    EXPECT_EQ(draws[0].call, REC_CLEAR_BACKGROUND);
    EXPECT_EQ(draws[0].targetId, SceneTarget.id);
    EXPECT_EQ(draws[0].color, (BLACK));
    for (size_t i = 1; i + 1 + passDraws < draws.size(); i++) {
        EXPECT_EQ(draws[i].targetId, SceneTarget.id) << "draw " << i;
    }
}

// The full-screen fade rectangles a frame drew, with whether each was drawn through the camera.
int CountFades(const std::vector<RecordedDraw> &draws, unsigned char alpha, bool inCamera = false)
{
    int count = 0;
    for (const RecordedDraw &d : draws) {
        if (d.call == REC_DRAW_RECTANGLE && d.dest.x == 0.0f && d.dest.y == 0.0f &&
            d.dest.width == 1280.0f && d.dest.height == 1024.0f && d.color.a == alpha &&
            d.targetId == SceneTarget.id && d.inMode2D == inCamera) {
            count++;
        }
    }
    return count;
}

TEST_F(ShellFrameDraw, EveryModeClearsComposesAndCopiesThroughTheCrt)
{
    for (int mode : { MODE_TITLE, MODE_PLAY, MODE_SUMMARY, MODE_INITIALS }) {
        std::vector<RecordedDraw> draws = DrawOneFrame(mode);
        ExpectFrameShape(draws, 0);
        ExpectCopyToWindow(draws.back(), true);
        EXPECT_EQ(CountFades(draws, 0), 0) << "no fade rectangle while FadeAlpha is 0";
    }
}

TEST_F(ShellFrameDraw, CrtSwitchedOffCopiesPlain)
{
    CrtEnabled = 0;
    std::vector<RecordedDraw> draws = DrawOneFrame(MODE_PLAY);
    ExpectFrameShape(draws, 0);
    ExpectCopyToWindow(draws.back(), false);
}

TEST_F(ShellFrameDraw, FadeCoversTheSceneInScreenCoordinates)
{
    FadeAlpha = 0.5f;
    ShakeTimer = 30;  // the fade is never shaken
    std::vector<RecordedDraw> draws = DrawOneFrame(MODE_PLAY);
    ExpectFrameShape(draws, 0);
    EXPECT_EQ(CountFades(draws, 127), 1);

    // On the title the menu has re-entered the camera, which is never shaken there, so the fade
    // passes through it and still covers the screen exactly.
    ShakeTimer = 0;
    draws = DrawOneFrame(MODE_TITLE);
    ExpectFrameShape(draws, 0);
    EXPECT_EQ(CountFades(draws, 127, true), 1);
}

TEST_F(ShellFrameDraw, MosaicFiltersThroughTheScratchTargetWhenPositive)
{
    MosaicAmount = 0.0f;
    for (const RecordedDraw &d : DrawOneFrame(MODE_PLAY)) {
        EXPECT_NE(d.targetId, ScratchTarget.id);  // exactly 0 skips the pass
    }

    MosaicAmount = 0.001f;
    CrtEnabled = 0;  // the mosaic runs whatever F2 says
    std::vector<RecordedDraw> draws = DrawOneFrame(MODE_PLAY);
    ExpectFrameShape(draws, 1);
    const RecordedDraw &filter = draws[draws.size() - 2];
    EXPECT_EQ(filter.call, REC_DRAW_TEXTURE_PRO);
    EXPECT_EQ(filter.targetId, ScratchTarget.id);
    EXPECT_EQ(filter.textureId, SceneTarget.texture.id);
    EXPECT_EQ(filter.shaderId, RecordedShaderId(MosaicShader));
    EXPECT_EQ(filter.source.height, -1024.0f);  // kept the right way up, as the scene is
    EXPECT_EQ(filter.dest.width, 1280.0f);
    EXPECT_EQ(filter.dest.height, 1024.0f);
    ExpectCopyToWindow(draws.back(), false, ScratchTarget);  // no copy back into the scene

    CrtEnabled = 1;
    draws = DrawOneFrame(MODE_PLAY);
    ExpectCopyToWindow(draws.back(), true, ScratchTarget);
}

TEST_F(ShellFrameDraw, ShakeLastsThirtyFramesAndFadesOut)
{
    SetRandomSeed(7);
    ShakeTimer = 30;
    int reach[31] = { 0 };
    for (int timer = 30; timer >= 1; timer--) {
        DrawFrame(MODE_PLAY);
        EXPECT_EQ(ShakeTimer, timer - 1);
        float dx = SceneCamera.offset.x - 640.0f, dy = SceneCamera.offset.y - 512.0f;
        int limit = timer >= 24 ? 2 : (timer >= 12 ? 1 : 0);
        EXPECT_LE(fabsf(dx), (float)limit) << "timer " << timer;
        EXPECT_LE(fabsf(dy), (float)limit) << "timer " << timer;
        reach[timer] = (int)fmaxf(fabsf(dx), fabsf(dy));
    }
    DrawFrame(MODE_PLAY);
    EXPECT_EQ(ShakeTimer, 0);
    EXPECT_EQ(SceneCamera.offset.x, 640.0f);
    EXPECT_EQ(SceneCamera.offset.y, 512.0f);

    // Over seven frames of reach 2 and twelve of reach 1, the picture does move that far.
    int most2 = 0, most1 = 0;
    for (int t = 24; t <= 30; t++) most2 = reach[t] > most2 ? reach[t] : most2;
    for (int t = 12; t <= 23; t++) most1 = reach[t] > most1 ? reach[t] : most1;
    EXPECT_EQ(most2, 2);
    EXPECT_EQ(most1, 1);
}

// The shake draws its x displacement first, then y, from raylib's generator.
TEST_F(ShellFrameDraw, ShakeDrawsXBeforeY)
{
    for (unsigned int seed : { 3u, 11u, 29u, 101u }) {
        SetRandomSeed(seed);
        int wantX = GetRandomValue(-2, 2);
        int wantY = GetRandomValue(-2, 2);
        SetRandomSeed(seed);
        ShakeTimer = 30;  // reach 2
        DrawFrame(MODE_PLAY);
        EXPECT_EQ(SceneCamera.offset.x, 640.0f + (float)wantX) << "seed " << seed;
        EXPECT_EQ(SceneCamera.offset.y, 512.0f + (float)wantY) << "seed " << seed;
    }
}

// The game's shader files accept the uniforms under exactly the names the game looks up.
TEST_F(ShellFrameDraw, ShadersFromTheRunFolderHaveTheirUniforms)
{
    unsigned int fallback = LoadShaderFromMemory(nullptr, nullptr).id;
    EXPECT_NE(WaveShader.id, fallback);
    EXPECT_NE(MosaicShader.id, fallback);
    EXPECT_NE(ScrollShader.id, fallback);
    EXPECT_NE(CrtShader.id, fallback);
    const int wave[] = { WaveSecondsLoc, WaveFreqXLoc, WaveFreqYLoc, WaveAmpXLoc, WaveAmpYLoc,
                         WaveSpeedXLoc, WaveSpeedYLoc, WaveSizeLoc };
    for (int loc : wave) EXPECT_GE(loc, 0);
    EXPECT_GE(MosaicSizeLoc, 0);
    EXPECT_GE(MosaicAspectLoc, 0);
    EXPECT_GE(ScrollOffsetXLoc, 0);
    EXPECT_GE(ScrollOffsetYLoc, 0);
    EXPECT_GE(CrtSizeLoc, 0);
}

TEST_F(ShellFrameDraw, CameraStaysCentredWithoutShake)
{
    SceneCamera.offset = Vector2{ 641.0f, 510.0f };  // left over from a shake
    DrawFrame(MODE_PLAY);
    EXPECT_EQ(SceneCamera.offset.x, 640.0f);
    EXPECT_EQ(SceneCamera.offset.y, 512.0f);
    EXPECT_EQ(SceneCamera.target.x, 640.0f);
    EXPECT_EQ(SceneCamera.zoom, 1.0f);
}


// ------------------------------------------------------------------ layers

// Each frame's draws named by the layer they belong to, runs of one layer folded into one
// name. A text draw belongs to the layer of the draw before it, except the launch banner's and
// the controls help's own texts.
enum Layer { CLEAR, BACKDROP, PLAYFIELD, TITLE_BG, MENU, BANNER, END_PAGE, BOX, TICKER, FADE,
             HUD, HELP, COPY, UNKNOWN };

Layer LayerOf(const RecordedDraw &d, Layer previous)
{
    const unsigned int id = d.textureId;
    if (d.call == REC_CLEAR_BACKGROUND) return CLEAR;
    if (d.targetId == 0) return COPY;
    if (d.call == REC_DRAW_RECTANGLE && d.dest.width == 1280.0f && d.dest.height == 1024.0f)
        return FADE;
    if (d.call == REC_DRAW_RECTANGLE_GRADIENT_V) return d.dest.y == 3.0f ? HUD : TICKER;
    if (d.call == REC_DRAW_RECTANGLE_LINES_EX || id == BoxTexture.id) return BOX;
    if (id == StarTexture.id || id == CloudTexture.id || id == StripeTexture.id) return BACKDROP;
    if (id == TitleBackground.id || id == TitleTexture.id || id == TitleEmoji1.id) return TITLE_BG;
    if (id == TitleEmoji2.id || id == TitleEmoji3.id || id == TitleEmoji4.id) return TITLE_BG;
    if (id == SummaryBackground.id) return END_PAGE;
    if (d.call == REC_DRAW_RECTANGLE && d.dest.x == 320.0f && d.dest.width == 640.0f) return MENU;
    if (d.call == REC_DRAW_TEXT_EX) {
        if (id == HelpFont.texture.id) return HELP;
        if (d.text == "CONTAINER LAUNCH" || d.text == "10000 POINTS") return BANNER;
        return previous;
    }
    if (d.inMode2D && previous != TITLE_BG && previous != MENU) return PLAYFIELD;
    return previous == CLEAR ? UNKNOWN : previous;
}

std::vector<Layer> Layers(const std::vector<RecordedDraw> &draws)
{
    std::vector<Layer> layers;
    Layer previous = UNKNOWN;
    for (const RecordedDraw &d : draws) {
        Layer layer = LayerOf(d, previous);
        if (layers.empty() || layers.back() != layer) layers.push_back(layer);
        previous = layer;
    }
    return layers;
}

class ShellFrameLayers : public ShellFrameDraw {
protected:
    void SetUp() override
    {
        ShellFrameDraw::SetUp();
        NewGameReset();
        Ticker.enabled = true;
        Ticker.textIndex = 5;
        Ticker.textAlpha = -1;
        SpawnMessageBox(3, 640, 170, 1152, 204, 2, 0, -1);
        for (int step = 0; step < 20; step++) UpdateMessageBoxes();
        FadeAlpha = 0.5f;
        CoveredSteps = 181;
        BannerKind = 1, BannerAge = 100, BannerDuration = 240;
        BannerFadeInEnd = 24.0f, BannerFadeOutStart = 192.0f;
    }
    void TearDown() override
    {
        ShellFrameDraw::TearDown();
        CoveredSteps = 0;
        ResetMessageBoxes();
        ResetTicker();
    }
};

TEST_F(ShellFrameLayers, EachModeDrawsItsLayersInOrder)
{
    struct Case {
        const char *name;
        int mode;
        unsigned char gameOver;
        std::vector<Layer> layers;
    } const cases[] = {
        { "title", MODE_TITLE, 0,
          { CLEAR, TITLE_BG, MENU, BOX, TICKER, FADE, HELP, COPY } },
        { "play", MODE_PLAY, 0,
          { CLEAR, BACKDROP, PLAYFIELD, BANNER, BOX, TICKER, FADE, HUD, HELP, COPY } },
        { "play, game over", MODE_PLAY, 1,
          { CLEAR, BACKDROP, PLAYFIELD, BANNER, BOX, TICKER, FADE, HELP, COPY } },
        { "summary", MODE_SUMMARY, 1,
          { CLEAR, BACKDROP, PLAYFIELD, END_PAGE, BOX, TICKER, FADE, HELP, COPY } },
        { "initials", MODE_INITIALS, 1,
          { CLEAR, BACKDROP, PLAYFIELD, END_PAGE, BOX, TICKER, FADE, HELP, COPY } },
    };
    for (const Case &c : cases) {
        GameOver = c.gameOver;
        EXPECT_EQ(Layers(DrawOneFrame(c.mode)), c.layers) << c.name;
    }
}

// The playfield goes through the camera; the pages and overlays are in screen coordinates,
// except on the title, where the menu re-enters the camera for the layers after it. The
// controls help always leaves it.
TEST_F(ShellFrameLayers, CameraModeOfEachLayer)
{
    for (int mode : { MODE_TITLE, MODE_PLAY, MODE_SUMMARY }) {
        std::vector<RecordedDraw> draws = DrawOneFrame(mode);
        Layer previous = UNKNOWN;
        for (const RecordedDraw &d : draws) {
            Layer layer = LayerOf(d, previous);
            previous = layer;
            bool want = layer == BACKDROP || layer == PLAYFIELD ||
                        (mode == MODE_TITLE && (layer == BOX || layer == TICKER || layer == FADE));
            if (layer == CLEAR || layer == COPY) continue;
            EXPECT_EQ(d.inMode2D, want) << "mode " << mode << " layer " << layer;
            if (d.inMode2D) {
                EXPECT_EQ(d.camera.offset.x, 640.0f);
                EXPECT_EQ(d.camera.target.x, 640.0f);
            }
        }
    }
}

}  // namespace
