// The game's fragment shaders on the real OpenGL backend (Mesa under Xvfb): each compiles
// with the default vertex shader and exposes every uniform the game looks up, and the mosaic
// and CRT passes do to a test picture what the game relies on, checked on read-back pixels.
#include "platform_hooks.h"
#include "raylib.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>

namespace {

std::string ShaderPath(const char *name) { return std::string(BRISKVANE_SOURCE_DIR) + "/assets/shaders/" + name; }

class AssetsShaders : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(1280, 1024, "assets shaders test");
        HookKeepWindowPixels(true);
        picture = LoadRenderTexture(1280, 1024);
        // A busy test picture: 8 x 8 squares, each a different colour.
        BeginTextureMode(picture);
        ClearBackground(BLACK);
        for (int y = 0; y < 1024; y += 8)
            for (int x = 0; x < 1280; x += 8)
                DrawRectangle(x, y, 8, 8, Color{(unsigned char)(x / 8 * 7), (unsigned char)(y / 8 * 11),
                                                (unsigned char)((x + y) / 8 * 5), 255});
        EndTextureMode();
    }
    static void TearDownTestSuite()
    {
        UnloadRenderTexture(picture);
        CloseWindow();
    }

    // Draws the test picture to the window through shader and returns what the window shows.
    static Image ShowThrough(Shader shader)
    {
        BeginDrawing();
        ClearBackground(BLACK);
        BeginShaderMode(shader);
        DrawTexturePro(picture.texture, Rectangle{0, 0, 1280, -1024}, Rectangle{0, 0, 1280, 1024}, Vector2{0, 0}, 0,
                       WHITE);
        EndShaderMode();
        EndDrawing();
        return HookReadWindowPixels();
    }

    static RenderTexture2D picture;
};

RenderTexture2D AssetsShaders::picture;

Color PixelAt(const Image &img, int x, int y) { return ((const Color *)img.data)[y * img.width + x]; }

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

int DistinctColours(const Image &img)
{
    std::set<unsigned> seen;
    for (int i = 0; i < img.width * img.height; i++) {
        Color c = ((const Color *)img.data)[i];
        seen.insert((unsigned)c.r << 16 | (unsigned)c.g << 8 | c.b);
    }
    return (int)seen.size();
}

struct ShaderCase {
    const char *file;
    std::vector<const char *> uniforms;
};

TEST_F(AssetsShaders, EveryShaderCompilesWithAllItsUniforms)
{
    Shader fallback = LoadShader(0, ShaderPath("no_such_shader_330.fs").c_str());  // the default shader
    const ShaderCase cases[] = {
        {"wave_330.fs", {"secondes", "freqX", "freqY", "ampX", "ampY", "speedX", "speedY", "size"}},
        {"mosaic_330.fs", {"mosaic_size", "aspect"}},
        {"scroll_xy_330.fs", {"offset_x", "offset_y"}},
        {"crt_330.fs", {"size"}},
    };
    for (const ShaderCase &c : cases) {
        SCOPED_TRACE(c.file);
        Shader s = LoadShader(0, ShaderPath(c.file).c_str());
        EXPECT_NE(s.id, 0u);
        EXPECT_NE(s.id, fallback.id) << "fell back to the default shader: it did not compile";
        for (const char *u : c.uniforms) EXPECT_GE(GetShaderLocation(s, u), 0) << u;
        UnloadShader(s);
    }
}

TEST_F(AssetsShaders, MosaicGrowsCoarserAsItsSizeGrows)
{
    Shader mosaic = LoadShader(0, ShaderPath("mosaic_330.fs").c_str());
    int sizeLoc = GetShaderLocation(mosaic, "mosaic_size");
    float aspect = 1.25f;
    SetShaderValue(mosaic, GetShaderLocation(mosaic, "aspect"), &aspect, SHADER_UNIFORM_FLOAT);

    int previous = 0;
    for (float size : {0.0f, 0.0125f, 0.05f}) {
        SCOPED_TRACE(size);
        SetShaderValue(mosaic, sizeLoc, &size, SHADER_UNIFORM_FLOAT);
        Image shown = ShowThrough(mosaic);
        ASSERT_EQ(shown.width, 1280);
        int colours = DistinctColours(shown);
        if (size == 0.0f) {
            // untouched: the test picture's squares come through as drawn
            EXPECT_TRUE(Same(PixelAt(shown, 8 * 10 + 3, 8 * 20 + 3), Color{70, 220, 150, 255}));
            EXPECT_GT(colours, 5000);
        } else {
            EXPECT_LE(colours, previous / 4);  // blocks of 16 pixels leave one colour in 16, of 64 one in 256
        }
        if (size == 0.05f) {
            // square blocks of 64 pixels (0.05 of 1280, and of 1024 times 1.25), each one colour
            for (int by = 0; by < 16; by++)
                for (int bx = 0; bx < 20; bx++) {
                    Color corner = PixelAt(shown, bx * 64 + 1, by * 64 + 1);
                    EXPECT_TRUE(Same(corner, PixelAt(shown, bx * 64 + 62, by * 64 + 62))) << bx << "," << by;
                    EXPECT_TRUE(Same(corner, PixelAt(shown, bx * 64 + 31, by * 64 + 40))) << bx << "," << by;
                }
            EXPECT_LE(colours, 20 * 16 + 1);
        }
        previous = colours;
        UnloadImage(shown);
    }
    UnloadShader(mosaic);
}

TEST_F(AssetsShaders, CrtKeepsThePictureBrightAndInPlace)
{
    Shader crt = LoadShader(0, ShaderPath("crt_330.fs").c_str());
    float size[2] = {1280, 1024};
    SetShaderValue(crt, GetShaderLocation(crt, "size"), size, SHADER_UNIFORM_VEC2);
    Shader plainShader = LoadShader(0, ShaderPath("no_such_shader_330.fs").c_str());  // the default shader
    Image plain = ShowThrough(plainShader);
    Image shown = ShowThrough(crt);
    // Near the centre the picture is where it was (the curve bends only the edges) and keeps
    // most of its brightness (scanlines darken a little, never black out).
    long sumPlain = 0, sumShown = 0;
    for (int y = 480; y < 544; y++)
        for (int x = 600; x < 680; x++) {
            Color a = PixelAt(plain, x, y), b = PixelAt(shown, x, y);
            sumPlain += a.r + a.g + a.b;
            sumShown += b.r + b.g + b.b;
        }
    EXPECT_GT(sumShown, sumPlain * 8 / 10);
    EXPECT_LT(sumShown, sumPlain * 12 / 10);
    // the corners stay on screen: the picture's corner squares still show there
    EXPECT_GT(PixelAt(shown, 1278, 1021).r + PixelAt(shown, 1278, 1021).g, 0);
    UnloadImage(plain);
    UnloadImage(shown);
    UnloadShader(crt);
}

TEST_F(AssetsShaders, ScrollMovesThePictureAndWrapsIt)
{
    Shader scroll = LoadShader(0, ShaderPath("scroll_xy_330.fs").c_str());
    float half = 0.5f, none = 0.0f;
    SetShaderValue(scroll, GetShaderLocation(scroll, "offset_x"), &half, SHADER_UNIFORM_FLOAT);
    SetShaderValue(scroll, GetShaderLocation(scroll, "offset_y"), &none, SHADER_UNIFORM_FLOAT);
    Image shown = ShowThrough(scroll);
    // the square that was at x 643 now shows at x 3 (half of 1280 to the left, wrapped)
    EXPECT_TRUE(Same(PixelAt(shown, 3, 8 * 20 + 3), Color{(unsigned char)(80 * 7), 220, (unsigned char)((640 + 160) / 8 * 5), 255}));
    UnloadImage(shown);
    UnloadShader(scroll);
}

}  // namespace
