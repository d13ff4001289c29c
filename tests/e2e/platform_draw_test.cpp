// Pixel tests of the real backend's drawing: orientation of render textures, mirroring,
// rotation, the camera, blending, texture wrap and batching into draw calls.
#include "platform_e2e.h"
#include "sdl/sdl_internal.h"

#include <string>
#include <vector>

static ::testing::Environment *const platformE2eEnvironment =
    ::testing::AddGlobalTestEnvironment(new PlatformE2eEnvironment);

namespace {

// A 2x2 texture whose quadrants tell every flip and turn apart:
// top-left red, top-right green, bottom-left blue, bottom-right white.
Texture2D LoadQuadrantTexture()
{
    Image image = GenImageColor(2, 2, BLACK);
    ImageDrawPixel(&image, 0, 0, RED);
    ImageDrawPixel(&image, 1, 0, GREEN);
    ImageDrawPixel(&image, 0, 1, BLUE);
    ImageDrawPixel(&image, 1, 1, WHITE);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// A 4x1 strip of red, green, blue, white columns.
Texture2D LoadStripTexture()
{
    Image image = GenImageColor(4, 1, BLACK);
    const Color columns[4] = { RED, GREEN, BLUE, WHITE };
    for (int x = 0; x < 4; x++) ImageDrawPixel(&image, x, 0, columns[x]);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// Where each quadrant of the quadrant texture shows up, by the centre of its on-screen square.
struct QuadrantProbe {
    int x, y;
    Color expected;
};

struct PlatformMirrorCase {
    const char *name;
    Rectangle source;
    Color topLeft, topRight, bottomLeft, bottomRight;
};

}  // namespace

using PlatformDrawTest = PlatformE2eTest;

// The scene is drawn into a render texture with a red top half; drawn plainly it comes out
// upside down (OpenGL keeps the bottom row first), and a negative source height rights it.
TEST_F(PlatformDrawTest, RenderTextureIsUpsideDownUnlessSourceHeightIsNegative)
{
    RenderTexture2D target = LoadRenderTexture(64, 64);
    ASSERT_NE(target.id, 0u);
    struct Case {
        float sourceHeight;
        Color top, bottom;
    } cases[] = {
        { 64.0f, GREEN, RED },   // plain: upside down
        { -64.0f, RED, GREEN },  // negative height: upright
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sourceHeight);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            BeginTextureMode(target);
            ClearBackground(BLANK);
            DrawRectangle(0, 0, 64, 32, RED);
            DrawRectangle(0, 32, 64, 32, GREEN);
            EndTextureMode();
            DrawTextureRec(target.texture, Rectangle{ 0, 0, 64, c.sourceHeight }, Vector2{ 100, 100 },
                           WHITE);
        });
        EXPECT_PIXEL(picture, 132, 108, c.top);
        EXPECT_PIXEL(picture, 132, 156, c.bottom);
        EXPECT_PIXEL(picture, 132, 170, BLACK);  // nothing below the 64 pixels
    }
    UnloadRenderTexture(target);
}

// Reading a render texture back gives its rows as stored: bottom-up, as raylib's do.
TEST_F(PlatformDrawTest, RenderTextureReadsBackBottomUp)
{
    RenderTexture2D target = LoadRenderTexture(8, 8);
    BeginDrawing();
    BeginTextureMode(target);
    ClearBackground(BLANK);
    DrawRectangle(0, 0, 8, 2, RED);
    EndTextureMode();
    EndDrawing();
    Image image = LoadImageFromTexture(target.texture);
    ASSERT_NE(image.data, nullptr);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    EXPECT_TRUE(PlatformE2eColorNear(GetImageColor(image, 3, 7), RED, 0));
    EXPECT_TRUE(PlatformE2eColorNear(GetImageColor(image, 3, 0), BLANK, 0));
    UnloadImage(image);
    UnloadRenderTexture(target);
}

TEST_F(PlatformDrawTest, NegativeSourceSizeMirrorsThePicture)
{
    Texture2D texture = LoadQuadrantTexture();
    const PlatformMirrorCase cases[] = {
        { "as is", { 0, 0, 2, 2 }, RED, GREEN, BLUE, WHITE },
        { "negative width", { 0, 0, -2, 2 }, GREEN, RED, WHITE, BLUE },
        { "negative height", { 0, 0, 2, -2 }, BLUE, WHITE, RED, GREEN },
        { "both negative", { 0, 0, -2, -2 }, WHITE, BLUE, GREEN, RED },
    };
    for (const PlatformMirrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            DrawTexturePro(texture, c.source, Rectangle{ 200, 200, 64, 64 }, Vector2{ 0, 0 }, 0.0f,
                           WHITE);
        });
        EXPECT_PIXEL(picture, 216, 216, c.topLeft);
        EXPECT_PIXEL(picture, 248, 216, c.topRight);
        EXPECT_PIXEL(picture, 216, 248, c.bottomLeft);
        EXPECT_PIXEL(picture, 248, 248, c.bottomRight);
    }
    UnloadTexture(texture);
}

// The rotation turns clockwise on screen about the origin, which sits at the destination's
// position: a 100x50 picture turned 90 degrees about its top-left hangs down and to the left.
TEST_F(PlatformDrawTest, RotationTurnsClockwiseAboutTheOrigin)
{
    Texture2D texture = LoadQuadrantTexture();
    struct Case {
        const char *name;
        Rectangle dest;
        Vector2 origin;
        float rotation;
        std::vector<QuadrantProbe> probes;
    } cases[] = {
        { "90 about the top-left", { 400, 400, 100, 50 }, { 0, 0 }, 90.0f,
          { { 387, 425, RED }, { 362, 425, BLUE }, { 387, 475, GREEN }, { 362, 475, WHITE },
            { 412, 425, BLACK }, { 387, 395, BLACK } } },
        { "180 about the centre", { 700, 400, 100, 50 }, { 50, 25 }, 180.0f,
          { { 725, 412, RED }, { 675, 412, GREEN }, { 725, 387, BLUE }, { 675, 387, WHITE },
            { 755, 400, BLACK } } },
        { "0 about the centre", { 700, 700, 100, 50 }, { 50, 25 }, 0.0f,
          { { 675, 687, RED }, { 725, 687, GREEN }, { 675, 712, BLUE }, { 725, 712, WHITE } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            DrawTexturePro(texture, Rectangle{ 0, 0, 2, 2 }, c.dest, c.origin, c.rotation, WHITE);
        });
        for (const QuadrantProbe &p : c.probes) EXPECT_PIXEL(picture, p.x, p.y, p.expected);
    }
    UnloadTexture(texture);
}

// The camera's target is shown at its offset, scaled by the zoom and turned by its rotation.
TEST_F(PlatformDrawTest, CameraPlacesTheTargetAtTheOffset)
{
    struct Case {
        const char *name;
        Camera2D camera;
        std::vector<QuadrantProbe> probes;
    } cases[] = {
        { "offset only", { { 300, 200 }, { 0, 0 }, 0.0f, 1.0f },
          { { 325, 215, RED }, { 335, 215, BLACK }, { 315, 215, BLACK } } },
        { "offset, target and zoom", { { 300, 200 }, { 20, 10 }, 0.0f, 2.0f },
          { { 301, 201, RED }, { 319, 219, RED }, { 321, 205, BLACK }, { 299, 205, BLACK },
            { 305, 221, BLACK } } },
        { "rotation 90 about the offset", { { 300, 200 }, { 20, 10 }, 90.0f, 1.0f },
          { { 295, 205, RED }, { 305, 205, BLACK }, { 295, 195, BLACK } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            BeginMode2D(c.camera);
            DrawRectangle(20, 10, 10, 10, RED);
            EndMode2D();
        });
        for (const QuadrantProbe &p : c.probes) EXPECT_PIXEL(picture, p.x, p.y, p.expected);
    }
}

// One blend function for colour and alpha: additive adds source times its alpha, alpha mode
// mixes; a half-transparent green over opaque dark red, in each mode.
TEST_F(PlatformDrawTest, BlendModesMixColourAsRaylibDoes)
{
    struct Case {
        const char *name;
        int mode;
        Color expected;
    } cases[] = {
        { "alpha", BLEND_ALPHA, { 50, 100, 0, 191 } },
        { "additive", BLEND_ADDITIVE, { 100, 100, 0, 255 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            DrawRectangle(100, 600, 40, 40, Color{ 100, 0, 0, 255 });
            BeginBlendMode(c.mode);
            DrawRectangle(100, 600, 40, 40, Color{ 0, 200, 0, 128 });
            EndBlendMode();
        });
        EXPECT_PIXEL_NEAR(picture, 120, 620, c.expected, 2);
    }
}

// A source rectangle scrolled past the texture's edge wraps with REPEAT and sticks to the
// last column with CLAMP.
TEST_F(PlatformDrawTest, ScrolledSourceWrapsWhenTheTextureRepeats)
{
    Texture2D texture = LoadStripTexture();
    struct Case {
        const char *name;
        int wrap;
        Color columns[4];
    } cases[] = {
        { "repeat", TEXTURE_WRAP_REPEAT, { BLUE, WHITE, RED, GREEN } },
        { "clamp", TEXTURE_WRAP_CLAMP, { BLUE, WHITE, WHITE, WHITE } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetTextureWrap(texture, c.wrap);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            DrawTexturePro(texture, Rectangle{ 2, 0, 4, 1 }, Rectangle{ 500, 600, 64, 16 },
                           Vector2{ 0, 0 }, 0.0f, WHITE);
        });
        for (int i = 0; i < 4; i++) EXPECT_PIXEL(picture, 508 + 16 * i, 608, c.columns[i]);
    }
    UnloadTexture(texture);
}

// Textures sample the nearest pixel: a 2x2 texture blown up to 64x64 has hard edges.
TEST_F(PlatformDrawTest, TexturesSampleTheNearestPixel)
{
    Texture2D texture = LoadQuadrantTexture();
    PlatformE2ePicture picture;
    PlatformE2eDrawFrame(picture, [&] { DrawTextureEx(texture, Vector2{ 800, 100 }, 0.0f, 32.0f, WHITE); });
    EXPECT_PIXEL(picture, 831, 110, RED);
    EXPECT_PIXEL(picture, 832, 110, GREEN);
    EXPECT_PIXEL(picture, 810, 131, RED);
    EXPECT_PIXEL(picture, 810, 132, BLUE);
    UnloadTexture(texture);
}

// Consecutive quads that share texture, shader, blend mode and target reach the GPU together.
TEST_F(PlatformDrawTest, SameStateQuadsAreOneDrawCall)
{
    Texture2D texture = LoadQuadrantTexture();
    struct Case {
        const char *name;
        std::function<void()> draw;
        int drawCalls;
    } cases[] = {
        { "2000 rectangles", [] {
              for (int i = 0; i < 2000; i++) DrawRectangle(i % 100 * 6, i / 100 * 6, 6, 6, RED);
          }, 1 },
        { "rectangles and texture draws of one texture kind each", [&] {
              for (int i = 0; i < 50; i++) DrawRectangle(i * 6, 0, 6, 6, RED);
              for (int i = 0; i < 50; i++) DrawTexture(texture, i * 6, 20, WHITE);
              for (int i = 0; i < 50; i++) DrawRectangle(i * 6, 40, 6, 6, GREEN);
          }, 3 },
        { "an additive run in between", [] {
              for (int i = 0; i < 50; i++) DrawRectangle(i * 6, 0, 6, 6, RED);
              BeginBlendMode(BLEND_ADDITIVE);
              for (int i = 0; i < 50; i++) DrawRectangle(i * 6, 20, 6, 6, RED);
              EndBlendMode();
              for (int i = 0; i < 50; i++) DrawRectangle(i * 6, 40, 6, 6, RED);
          }, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, c.draw);
        EXPECT_EQ(HookGpuDrawCallsLastFrame(), c.drawCalls);
    }
    UnloadTexture(texture);
}

// The read-back is a copy made as each picture is shown: it holds the last shown frame while
// the next one is drawn, and there is none unless a copy was asked for (the back buffer itself
// holds nothing promised once the picture is shown).
TEST_F(PlatformDrawTest, ReadBackIsTheLastShownPictureAndOnlyWhenKept)
{
    PlatformE2ePicture picture;
    PlatformE2eDrawFrame(picture, [] { DrawRectangle(10, 10, 20, 20, RED); });
    EXPECT_PIXEL(picture, 20, 20, RED);

    BeginDrawing();
    ClearBackground(BLACK);
    DrawRectangle(10, 10, 20, 20, GREEN);
    HookFlushBatch();
    PlatformE2ePicture during;
    during.image = HookReadWindowPixels();
    EndDrawing();
    ASSERT_NE(during.image.data, nullptr);
    EXPECT_PIXEL(during, 20, 20, RED);
    PlatformE2ePicture after;
    after.image = HookReadWindowPixels();
    ASSERT_NE(after.image.data, nullptr);
    EXPECT_PIXEL(after, 20, 20, GREEN);

    HookKeepWindowPixels(false);
    PlatformE2ePicture unkept;
    PlatformE2eDrawFrame(unkept, [] { DrawRectangle(10, 10, 20, 20, BLUE); });
    EXPECT_EQ(unkept.image.data, nullptr);
    HookKeepWindowPixels(true);
    PlatformE2eDrawFrame(picture, [] { DrawRectangle(10, 10, 20, 20, BLUE); });
    ASSERT_NE(picture.image.data, nullptr);
    EXPECT_PIXEL(picture, 20, 20, BLUE);
}

// The benchmarks time the issue and the present from the renderer's observer, so it must see a
// frame as it happens: the frame's start first, the targets work is queued for in order, every
// flush begun and ended with nothing between, and the present last, after the frame's work was
// issued. Repeated events are folded into one.
static std::vector<std::string> observedEvents;

static void RecordEvent(int event, unsigned int targetId)
{
    static const char *const names[] = { "frame", "queue", "flush", "flushed", "present",
                                         "presented" };
    std::string seen = names[event];
    if (event == GL_EVENT_QUEUE) seen += targetId ? " target" : " window";
    if (observedEvents.empty() || observedEvents.back() != seen) observedEvents.push_back(seen);
}

TEST_F(PlatformDrawTest, ObserverSeesTheFrameTheFlushAndThePresentInOrder)
{
    RenderTexture2D target = LoadRenderTexture(64, 64);
    observedEvents.clear();
    GlRendererObserve(RecordEvent);
    BeginDrawing();
    BeginTextureMode(target);
    ClearBackground(RED);
    DrawRectangle(0, 0, 8, 8, GREEN);
    EndTextureMode();
    ClearBackground(BLACK);
    DrawTexture(target.texture, 0, 0, WHITE);
    EndDrawing();
    GlRendererObserve(nullptr);
    const std::vector<std::string> expected = { "frame",   "queue target", "queue window",
                                                "flush",   "flushed",      "present",
                                                "presented" };
    EXPECT_EQ(observedEvents, expected);
    UnloadRenderTexture(target);
}
