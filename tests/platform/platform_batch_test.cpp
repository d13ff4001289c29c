// The quad batcher: the corners, UVs and colours it produces (rotation, mirroring, camera,
// render-texture orientation) and when it starts a new batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_hooks.h"
#include "raylib.h"

namespace {

class PlatformBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HookResetScript();
        InitWindow(1280, 1024, "batch");
        Image image = GenImageColor(64, 32, WHITE);
        texture = LoadTextureFromImage(image);
        // Same picture but a texture of its own, so switching between the two is a real texture
        // change.
        other = LoadTextureFromImage(image);
        UnloadImage(image);
        BeginDrawing();
        // Flushed before the clear, so that anything still pending cannot end up in the first
        // capture.
        HookFlushBatch();
        HookClearCapturedBatches();
        HookStartBatchCapture();
    }
    void TearDown() override
    {
        HookStopBatchCapture();
        EndDrawing();
        UnloadTexture(texture);
        UnloadTexture(other);
        CloseWindow();
        HookResetScript();
    }
    const std::vector<RecordedBatch> &Flushed()
    {
        // The batch still being filled is recorded only when it is flushed. The result refers to
        // the recorder's own list, so finish reading it before the next clear.
        HookFlushBatch();
        return HookCapturedBatches();
    }
    // The single quad drawn since SetUp.
    const RecordedVertex *OnlyQuad()
    {
        const std::vector<RecordedBatch> &batches = Flushed();
        EXPECT_EQ(batches.size(), 1u);
        // The ASSERT macros cannot be used in a function that returns a value, so an empty capture
        // gives null and each caller asserts on it.
        if (batches.empty()) return nullptr;
        EXPECT_EQ(batches[0].vertices.size(), 4u);
        return batches[0].vertices.data();
    }
    Texture2D texture{}, other{};
};

struct Corner { float x, y; };

void ExpectCorners(const RecordedVertex *v, const Corner (&expected)[4], const char *what)
{
    // The names mean the corners before rotation, so after a clockwise quarter turn top-left lies
    // at the upper right. The tolerance absorbs the rounding of sine and cosine.
    const char *names[4] = {"top-left", "bottom-left", "bottom-right", "top-right"};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-3f) << what << ' ' << names[i];
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-3f) << what << ' ' << names[i];
    }
}

TEST_F(PlatformBatchTest, RotationTurnsClockwiseAboutTheOrigin)
{
    struct Case { float rotation; Vector2 origin; Corner corners[4]; };
    // The origin is the point of the quad that lands on (100, 100): with {32, 16} the top-left is
    // at 100 - 32 = 68, 100 - 16 = 84. With y pointing down, a clockwise quarter turn takes (x, y)
    // to (-y, x), so the offset (-32, -16) becomes (16, -32) and the corner lands on (116, 68).
    const Case cases[] = {
        {0, {0, 0}, {{100, 100}, {100, 132}, {164, 132}, {164, 100}}},
        {0, {32, 16}, {{68, 84}, {68, 116}, {132, 116}, {132, 84}}},
        // a quarter turn clockwise about the centre: the top edge ends on the right
        {90, {32, 16}, {{116, 68}, {84, 68}, {84, 132}, {116, 132}}},
        {180, {0, 0}, {{100, 100}, {100, 68}, {36, 68}, {36, 100}}},
    };
    for (const Case &c : cases) {
        HookClearCapturedBatches();
        DrawTexturePro(texture, Rectangle{0, 0, 64, 32}, Rectangle{100, 100, 64, 32}, c.origin, c.rotation, WHITE);
        const RecordedVertex *v = OnlyQuad();
        ASSERT_NE(v, nullptr);
        ExpectCorners(v, c.corners, ("rotation " + std::to_string(c.rotation)).c_str());
    }
}

TEST_F(PlatformBatchTest, NegativeSourceSizesMirrorTheSameRectangle)
{
    struct Case { Rectangle source; float left, right, top, bottom; };
    // UVs are pixels over the 64 by 32 texture: 16 / 64 = 0.25 to (16 + 32) / 64 = 0.75 across, 8
    // / 32 to 24 / 32 down. A negative size swaps the two ends but still counts from the same x
    // and y. In the last case u runs from 64 / 64 = 1 to 192 / 64 = 3.
    const Case cases[] = {
        {{16, 8, 32, 16}, 0.25f, 0.75f, 0.25f, 0.75f},
        {{16, 8, -32, 16}, 0.75f, 0.25f, 0.25f, 0.75f},    // mirrored left to right
        {{16, 8, 32, -16}, 0.25f, 0.75f, 0.75f, 0.25f},    // upside down
        {{16, 8, -32, -16}, 0.75f, 0.25f, 0.75f, 0.25f},
        {{64, 0, 128, 32}, 1.0f, 3.0f, 0.0f, 1.0f},        // beyond the edge: repeats
    };
    for (const Case &c : cases) {
        HookClearCapturedBatches();
        DrawTexturePro(texture, c.source, Rectangle{0, 0, 10, 10}, Vector2{0, 0}, 0, WHITE);
        const RecordedVertex *v = OnlyQuad();
        ASSERT_NE(v, nullptr);
        // Vertices 0 and 2 are opposite corners, so between them they cover all four edges.
        EXPECT_FLOAT_EQ(v[0].u, c.left);
        EXPECT_FLOAT_EQ(v[0].v, c.top);
        EXPECT_FLOAT_EQ(v[2].u, c.right);
        EXPECT_FLOAT_EQ(v[2].v, c.bottom);
        EXPECT_FLOAT_EQ(v[2].x, 10.0f);   // the destination keeps its size
    }
}

TEST_F(PlatformBatchTest, CameraMapsWorldToScreen)
{
    struct Case { Camera2D camera; Corner corners[4]; };
    // A point is moved by minus the target, scaled, turned and moved by the offset. With zoom 2
    // the far corner (110, 60) is (10, 10) from the target and lands at 640 + 20, 512 + 20. With a
    // quarter turn the top-right's (10, 0) becomes (0, 10), giving (640, 522).
    const Case cases[] = {
        {{{640, 512}, {100, 50}, 0, 1}, {{640, 512}, {640, 522}, {650, 522}, {650, 512}}},
        {{{640, 512}, {100, 50}, 0, 2}, {{640, 512}, {640, 532}, {660, 532}, {660, 512}}},
        {{{0, 0}, {0, 0}, 0, 1}, {{100, 50}, {100, 60}, {110, 60}, {110, 50}}},
        {{{5, 7}, {0, 0}, 0, 1}, {{105, 57}, {105, 67}, {115, 67}, {115, 57}}},
        // a quarter turn: right of the target ends below the offset
        {{{640, 512}, {100, 50}, 90, 1}, {{640, 512}, {630, 512}, {630, 522}, {640, 522}}},
    };
    for (const Case &c : cases) {
        HookClearCapturedBatches();
        BeginMode2D(c.camera);
        DrawRectangle(100, 50, 10, 10, RED);
        EndMode2D();
        // The captured vertices are in screen coordinates even though the camera has ended: it was
        // applied as the quad was added.
        const RecordedVertex *v = OnlyQuad();
        ASSERT_NE(v, nullptr);
        ExpectCorners(v, c.corners, "camera");
    }
}

TEST_F(PlatformBatchTest, GradientAndOutlineGeometry)
{
    Color top = {255, 161, 0, 255}, bottom = {0, 0, 0, 0};
    DrawRectangleGradientV(10, 20, 30, 40, top, bottom);
    const RecordedVertex *v = OnlyQuad();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0].color.r, 255);   // top-left
    EXPECT_EQ(v[1].color.a, 0);     // bottom-left: every channel of the bottom colour
    EXPECT_EQ(v[1].color.r, 0);
    EXPECT_EQ(v[2].color.a, 0);
    EXPECT_EQ(v[3].color.g, 161);

    struct Case { Rectangle rec; float thick; Rectangle bars[4]; };
    // Order is top, bottom, left, right. The sides run between the other two so that no corner is
    // covered twice: they start at 10 + 4 = 14 and are 50 - 2 * 4 = 42 high. In the second case
    // the thickness is cut to 10 / 2 = 5, which leaves the sides 0 high, yet they still take up
    // vertices.
    const Case cases[] = {
        {{10, 10, 100, 50}, 4, {{10, 10, 100, 4}, {10, 56, 100, 4}, {10, 14, 4, 42}, {106, 14, 4, 42}}},
        // too thick for the height: cut to half the smaller side
        {{0, 0, 100, 10}, 20, {{0, 0, 100, 5}, {0, 5, 100, 5}, {0, 5, 5, 0}, {95, 5, 5, 0}}},
    };
    for (const Case &c : cases) {
        HookClearCapturedBatches();
        DrawRectangleLinesEx(c.rec, c.thick, BLUE);
        const std::vector<RecordedBatch> &batches = Flushed();
        ASSERT_EQ(batches.size(), 1u);
        ASSERT_EQ(batches[0].vertices.size(), 16u);
        for (int q = 0; q < 4; q++) {
            const RecordedVertex *quad = &batches[0].vertices[4 * q];
            EXPECT_FLOAT_EQ(quad[0].x, c.bars[q].x) << q;
            EXPECT_FLOAT_EQ(quad[0].y, c.bars[q].y) << q;
            EXPECT_FLOAT_EQ(quad[2].x, c.bars[q].x + c.bars[q].width) << q;
            EXPECT_FLOAT_EQ(quad[2].y, c.bars[q].y + c.bars[q].height) << q;
        }
    }
}

TEST_F(PlatformBatchTest, RenderTextureDrawsUpsideDownUnlessFlipped)
{
    RenderTexture2D target = LoadRenderTexture(200, 100);
    ASSERT_GT(target.id, 0u);
    BeginTextureMode(target);
    DrawRectangle(0, 0, 5, 5, RED);
    EndTextureMode();
    // Both draws use the same texture on the same target, so they share the second batch, four
    // vertices each. The first batch is the red square, closed by the return to the screen.
    DrawTexture(target.texture, 0, 0, WHITE);
    DrawTextureRec(target.texture, Rectangle{0, 0, 200, -100}, Vector2{0, 0}, WHITE);
    const std::vector<RecordedBatch> &batches = Flushed();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].targetId, target.id);
    EXPECT_EQ(batches[0].targetWidth, 200);
    EXPECT_EQ(batches[0].targetHeight, 100);
    EXPECT_EQ(batches[1].targetId, 0u);
    EXPECT_EQ(batches[1].targetWidth, 1280);
    EXPECT_EQ(batches[1].textureId, target.texture.id);
    // The picture is stored bottom-up: v = 0 (its bottom row) at the top of a plain draw ...
    const RecordedVertex *plain = &batches[1].vertices[0];
    EXPECT_FLOAT_EQ(plain[0].v, 0.0f);
    EXPECT_FLOAT_EQ(plain[1].v, 1.0f);
    // ... and a negative source height puts it the right way up.
    const RecordedVertex *flipped = &batches[1].vertices[4];
    EXPECT_FLOAT_EQ(flipped[0].v, 1.0f);
    EXPECT_FLOAT_EQ(flipped[1].v, 0.0f);
    // Only v is turned over; the bottom-left corner stays at the bottom, y = 100.
    EXPECT_FLOAT_EQ(flipped[1].y, 100.0f);
    UnloadRenderTexture(target);
}

// What ends a batch, as (draw sequence, batches it makes).
TEST_F(PlatformBatchTest, BatchesBreakOnlyOnStateChanges)
{
    Shader shader = LoadShaderFromMemory(nullptr, "uniform float seconds; void main() {}");
    RenderTexture2D target = LoadRenderTexture(16, 16);
    struct Case { const char *what; void (*draw)(Texture2D, Texture2D, Shader, RenderTexture2D); size_t batches; };
    const Case cases[] = {
        {"same texture", [](Texture2D t, Texture2D, Shader, RenderTexture2D) {
             for (int i = 0; i < 500; i++) DrawTexture(t, i, 0, WHITE);
         }, 1},
        {"shapes of every kind", [](Texture2D, Texture2D, Shader, RenderTexture2D) {
             DrawRectangle(0, 0, 1, 1, RED);
             DrawRectangleGradientV(0, 0, 1, 1, RED, BLUE);
             DrawRectangleLinesEx(Rectangle{0, 0, 9, 9}, 1, RED);
             DrawRectanglePro(Rectangle{0, 0, 4, 4}, Vector2{2, 2}, 45, RED);
         }, 1},
        {"texture change", [](Texture2D t, Texture2D o, Shader, RenderTexture2D) {
             DrawTexture(t, 0, 0, WHITE);
             DrawTexture(o, 0, 0, WHITE);
             // Draw order is kept: going back to the first texture opens a third batch instead of
             // joining the first.
             DrawTexture(t, 0, 0, WHITE);
         }, 3},
        {"camera changes keep the batch", [](Texture2D t, Texture2D, Shader, RenderTexture2D) {
             DrawTexture(t, 0, 0, WHITE);
             // Vertices are transformed as they are added, so quads under different cameras can
             // share a batch.
             BeginMode2D(Camera2D{{1, 1}, {0, 0}, 10, 2});
             DrawTexture(t, 0, 0, WHITE);
             EndMode2D();
             DrawTexture(t, 0, 0, WHITE);
         }, 1},
        {"blend mode", [](Texture2D t, Texture2D, Shader, RenderTexture2D) {
             DrawTexture(t, 0, 0, WHITE);
             BeginBlendMode(BLEND_ADDITIVE);
             DrawTexture(t, 0, 0, WHITE);
             DrawTexture(t, 0, 0, WHITE);
             EndBlendMode();
             DrawTexture(t, 0, 0, WHITE);
         }, 3},
        {"blend mode set again", [](Texture2D t, Texture2D, Shader, RenderTexture2D) {
             DrawTexture(t, 0, 0, WHITE);
             // Alpha blending is already the mode in force, so setting it again changes no state.
             BeginBlendMode(BLEND_ALPHA);
             DrawTexture(t, 0, 0, WHITE);
         }, 1},
        {"shader, with a value set inside", [](Texture2D t, Texture2D, Shader s, RenderTexture2D) {
             DrawTexture(t, 0, 0, WHITE);
             BeginShaderMode(s);
             DrawTexture(t, 0, 0, WHITE);
             float seconds = 1.5f;
             // Setting a value does not end the batch, so the quads before and after it in shader
             // mode are drawn together, with one value of the uniform.
             SetShaderValue(s, GetShaderLocation(s, "seconds"), &seconds, SHADER_UNIFORM_FLOAT);
             DrawTexture(t, 0, 0, WHITE);
             EndShaderMode();
         }, 2},
        {"target", [](Texture2D t, Texture2D, Shader, RenderTexture2D r) {
             DrawTexture(t, 0, 0, WHITE);
             BeginTextureMode(r);
             DrawTexture(t, 0, 0, WHITE);
             EndTextureMode();
             DrawTexture(t, 0, 0, WHITE);
         }, 3},
        {"a full buffer", [](Texture2D t, Texture2D, Shader, RenderTexture2D) {
             // Three batches for 40,000 quads mean that a buffer holds at least 13,334 and fewer
             // than 20,000; a size outside that range changes this count.
             for (int i = 0; i < 40000; i++) DrawTexture(t, 0, 0, WHITE);
         }, 3},
    };
    for (const Case &c : cases) {
        HookFlushBatch();
        HookClearCapturedBatches();
        c.draw(texture, other, shader, target);
        EXPECT_EQ(Flushed().size(), c.batches) << c.what;
    }
    // The state each batch carries.
    HookClearCapturedBatches();
    BeginBlendMode(BLEND_ADDITIVE);
    BeginShaderMode(shader);
    DrawTexture(texture, 0, 0, WHITE);
    EndShaderMode();
    EndBlendMode();
    // By the time of this flush both modes are off, yet the batch carries the state its quad was
    // drawn under.
    const std::vector<RecordedBatch> &batches = Flushed();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].blendMode, BLEND_ADDITIVE);
    EXPECT_EQ(batches[0].shaderId, shader.id);
    EXPECT_EQ(batches[0].textureId, texture.id);
    UnloadRenderTexture(target);
    UnloadShader(shader);
}

TEST_F(PlatformBatchTest, RecorderKeepsCallsAndState)
{
    HookStartRecording();
    Camera2D camera = {{10, 20}, {1, 2}, 0, 1};
    BeginMode2D(camera);
    BeginBlendMode(BLEND_ADDITIVE);
    DrawTexture(texture, 5, 6, RED);
    EndBlendMode();
    EndMode2D();
    DrawTextureEx(texture, Vector2{1, 2}, 45, 2, WHITE);
    ClearBackground(BLACK);
    HookStopRecording();
    DrawRectangle(0, 0, 1, 1, RED);   // not recorded
    const std::vector<RecordedDraw> &draws = HookRecordedDraws();
    // The recorder makes one entry per draw or clear, with the state at that moment; the mode
    // changes themselves are not entries.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].call, REC_DRAW_TEXTURE);
    EXPECT_EQ(draws[0].textureId, texture.id);
    EXPECT_FLOAT_EQ(draws[0].dest.x, 5);
    // Width and height come from the 64 by 32 texture; DrawTextureEx multiplies them by its scale,
    // 64 * 2 = 128.
    EXPECT_FLOAT_EQ(draws[0].dest.width, 64);
    EXPECT_FLOAT_EQ(draws[0].source.height, 32);
    EXPECT_EQ(draws[0].blendMode, BLEND_ADDITIVE);
    EXPECT_TRUE(draws[0].inMode2D);
    EXPECT_FLOAT_EQ(draws[0].camera.offset.y, 20);
    EXPECT_EQ(draws[1].call, REC_DRAW_TEXTURE_EX);
    EXPECT_FLOAT_EQ(draws[1].dest.width, 128);
    EXPECT_FLOAT_EQ(draws[1].rotation, 45);
    EXPECT_FALSE(draws[1].inMode2D);
    EXPECT_EQ(draws[1].blendMode, BLEND_ALPHA);
    EXPECT_EQ(draws[2].call, REC_CLEAR_BACKGROUND);
}

TEST_F(PlatformBatchTest, EmptyTextureDrawsNothing)
{
    testing::internal::CaptureStderr();
    Texture2D missing = LoadTexture("no_such_picture.png");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.id, 0u);
    EXPECT_EQ(missing.width, 0);
    EXPECT_NE(log.find("WARNING"), std::string::npos);
    // Texture id 0 adds no vertices, so even after the flush there is no batch.
    DrawTexture(missing, 0, 0, WHITE);
    DrawTexturePro(missing, Rectangle{0, 0, 1, 1}, Rectangle{0, 0, 1, 1}, Vector2{0, 0}, 0, WHITE);
    EXPECT_TRUE(Flushed().empty());
}

} // namespace
