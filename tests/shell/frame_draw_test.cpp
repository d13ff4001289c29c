// Tests of the frame composition: the passes an empty scene goes through, the fade, the mosaic
// pass through the scratch target, the CRT copy and the camera shake.

#include "shell_test_support.h"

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

// The copy of the scene target to the window is the frame's last draw.
void ExpectCopyToWindow(const RecordedDraw &d, bool throughCrt)
{
    EXPECT_EQ(d.call, REC_DRAW_TEXTURE_PRO);
    EXPECT_EQ(d.targetId, 0u);
    EXPECT_EQ(d.textureId, SceneTarget.texture.id);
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

TEST_F(ShellFrameDraw, EmptySceneIsClearedAndCopiedThroughTheCrt)
{
    for (int mode : { MODE_TITLE, MODE_PLAY, MODE_SUMMARY, MODE_INITIALS }) {
        std::vector<RecordedDraw> draws = DrawOneFrame(mode);
        ASSERT_EQ(draws.size(), 2u) << "mode " << mode;
        EXPECT_EQ(draws[0].call, REC_CLEAR_BACKGROUND);
        EXPECT_EQ(draws[0].targetId, SceneTarget.id);
        EXPECT_EQ(draws[0].color.r, 0);
        EXPECT_EQ(draws[0].color.a, 255);
        ExpectCopyToWindow(draws[1], true);
    }
}

TEST_F(ShellFrameDraw, CrtSwitchedOffCopiesPlain)
{
    CrtEnabled = 0;
    std::vector<RecordedDraw> draws = DrawOneFrame(MODE_PLAY);
    ASSERT_EQ(draws.size(), 2u);
    ExpectCopyToWindow(draws[1], false);
}

TEST_F(ShellFrameDraw, FadeCoversTheSceneTarget)
{
    FadeAlpha = 0.5f;
    std::vector<RecordedDraw> draws = DrawOneFrame(MODE_PLAY);
    ASSERT_EQ(draws.size(), 3u);
    const RecordedDraw &fade = draws[1];
    EXPECT_EQ(fade.call, REC_DRAW_RECTANGLE);
    EXPECT_EQ(fade.targetId, SceneTarget.id);
    EXPECT_FALSE(fade.inMode2D);  // screen coordinates, never shaken
    EXPECT_EQ(fade.dest.x, 0.0f);
    EXPECT_EQ(fade.dest.y, 0.0f);
    EXPECT_EQ(fade.dest.width, 1280.0f);
    EXPECT_EQ(fade.dest.height, 1024.0f);
    EXPECT_EQ(fade.color.r, 0);
    EXPECT_EQ(fade.color.a, 127);
    ExpectCopyToWindow(draws[2], true);
}

TEST_F(ShellFrameDraw, MosaicFiltersThroughTheScratchTargetWhenPositive)
{
    MosaicAmount = 0.0f;
    EXPECT_EQ(DrawOneFrame(MODE_PLAY).size(), 2u);  // exactly 0 skips the pass

    MosaicAmount = 0.001f;
    CrtEnabled = 0;  // the mosaic runs whatever F2 says
    std::vector<RecordedDraw> draws = DrawOneFrame(MODE_PLAY);
    ASSERT_EQ(draws.size(), 4u);
    const RecordedDraw &filter = draws[1];
    EXPECT_EQ(filter.call, REC_DRAW_TEXTURE);
    EXPECT_EQ(filter.targetId, ScratchTarget.id);
    EXPECT_EQ(filter.textureId, SceneTarget.texture.id);
    EXPECT_EQ(filter.shaderId, RecordedShaderId(MosaicShader));
    EXPECT_EQ(filter.source.height, 1024.0f);  // a plain copy: turns the picture over
    const RecordedDraw &back = draws[2];
    EXPECT_EQ(back.targetId, SceneTarget.id);
    EXPECT_EQ(back.textureId, ScratchTarget.texture.id);
    EXPECT_EQ(back.shaderId, 0u);
    EXPECT_EQ(back.source.height, 1024.0f);  // and back again
    ExpectCopyToWindow(draws[3], false);
}

TEST_F(ShellFrameDraw, ShakeLastsThirtyFramesAndFadesOut)
{
    srand(7);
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

}  // namespace
