// Pixel tests of the real backend's fragment shaders and image-font text.
#include "platform_e2e.h"

#include <stdio.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Temporary files carry the process id: tests run side by side, each in its own process.
std::string TempFilePath(const char *name)
{
    return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

std::string WriteTempFile(const char *name, const char *text)
{
    std::string path = TempFilePath(name);
    FILE *file = fopen(path.c_str(), "wb");
    if (file) {
        fputs(text, file);
        fclose(file);
    }
    return path;
}

// A game-style fragment shader: the default inputs and uniforms, and two of its own.
const char *LEVEL_PAIR_SHADER =
    "#version 330\n"
    "in vec2 fragTexCoord;\n"
    "in vec4 fragColor;\n"
    "uniform sampler2D texture0;\n"
    "uniform vec4 colDiffuse;\n"
    "uniform float level;\n"
    "uniform vec2 pair;\n"
    "out vec4 finalColor;\n"
    "void main()\n"
    "{\n"
    "    finalColor = texture(texture0, fragTexCoord)*colDiffuse*fragColor*vec4(level, pair, 1.0);\n"
    "}\n";

const char *BROKEN_SHADER =
    "#version 330\n"
    "out vec4 finalColor;\n"
    "void main() { finalColor = undefinedThing; }\n";

// An image font in raylib's layout: glyphs for 32..35 on one row, 8 pixels high, separated
// and surrounded by MAGENTA key pixels with a gap of 2. ' ' is 4 wide and empty, '!' 3 wide
// and solid, '"' 6 wide with only its left 2 columns set, '#' 5 wide and solid.
Font LoadTestFont()
{
    const int gap = 2, height = 8, width = 30, imageHeight = gap + height + gap;
    const int widths[4] = { 4, 3, 6, 5 };
    Color *pixels = (Color *)malloc(sizeof(Color) * width * imageHeight);
    for (int i = 0; i < width * imageHeight; i++) pixels[i] = MAGENTA;
    int x0 = gap;
    for (int g = 0; g < 4; g++) {
        for (int y = gap; y < gap + height; y++) {
            for (int x = 0; x < widths[g]; x++) {
                bool set = g == 1 || g == 3 || (g == 2 && x < 2);
                pixels[y * width + x0 + x] = set ? WHITE : BLANK;
            }
        }
        x0 += widths[g] + gap;
    }
    Image image = { pixels, width, imageHeight, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 };
    std::string path = TempFilePath("platform_e2e_font.png");
    ExportImage(image, path.c_str());
    UnloadImage(image);
    Font font = LoadFont(path.c_str());
    unlink(path.c_str());
    return font;
}

}  // namespace

using PlatformShaderTest = PlatformE2eTest;
using PlatformTextTest = PlatformE2eTest;

// A float and a vec2 uniform reach the shader; values set before the draw are used.
TEST_F(PlatformShaderTest, FloatAndVec2UniformsReachTheFragmentShader)
{
    std::string path = WriteTempFile("platform_e2e_level_pair.fs", LEVEL_PAIR_SHADER);
    Shader shader = LoadShader(0, path.c_str());
    unlink(path.c_str());
    int levelLoc = GetShaderLocation(shader, "level");
    int pairLoc = GetShaderLocation(shader, "pair");
    ASSERT_GE(levelLoc, 0);
    ASSERT_GE(pairLoc, 0);
    const float level = 0.25f;
    const float pair[2] = { 0.5f, 0.75f };
    SetShaderValue(shader, levelLoc, &level, SHADER_UNIFORM_FLOAT);
    SetShaderValue(shader, pairLoc, pair, SHADER_UNIFORM_VEC2);
    PlatformE2ePicture picture;
    PlatformE2eDrawFrame(picture, [&] {
        BeginShaderMode(shader);
        DrawRectangle(100, 100, 50, 50, WHITE);
        EndShaderMode();
        DrawRectangle(200, 100, 50, 50, WHITE);  // after the shader mode: plain again
    });
    EXPECT_PIXEL_NEAR(picture, 125, 125, (Color{ 64, 128, 191, 255 }), 1);
    EXPECT_PIXEL(picture, 225, 125, WHITE);
    UnloadShader(shader);
}

// A value set inside the shader mode applies to every quad drawn before it in the same mode,
// whatever their textures, since they reach the GPU only when the batch is flushed; quads of an
// earlier mode (ended before the value was set) keep the value they had.
TEST_F(PlatformShaderTest, UniformSetMidModeAppliesToQuadsNotYetFlushed)
{
    std::string path = WriteTempFile("platform_e2e_level_pair.fs", LEVEL_PAIR_SHADER);
    Shader shader = LoadShader(0, path.c_str());
    unlink(path.c_str());
    int levelLoc = GetShaderLocation(shader, "level");
    int pairLoc = GetShaderLocation(shader, "pair");
    Image whiteImage = GenImageColor(4, 4, WHITE);
    Texture2D white = LoadTextureFromImage(whiteImage);
    UnloadImage(whiteImage);
    const float half = 0.5f, full = 1.0f;
    const float pair[2] = { 0.0f, 0.0f };
    const Color fullRed = { 255, 0, 0, 255 };  // level 1 on a white quad, pair (0, 0)
    const Color halfRed = { 128, 0, 0, 255 };
    struct Case {
        const char *name;
        std::function<void()> between;   // after the first quad, before the value is set
        Color first, middle;
    } cases[] = {
        { "same texture throughout", [] {}, fullRed, BLACK },
        { "a texture change in between", [&] { DrawTextureEx(white, Vector2{ 300, 300 }, 0.0f, 12.5f, WHITE); },
          fullRed, fullRed },
        { "the mode ended and begun again", [&] { EndShaderMode(); BeginShaderMode(shader); },
          halfRed, BLACK },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetShaderValue(shader, levelLoc, &half, SHADER_UNIFORM_FLOAT);
        SetShaderValue(shader, pairLoc, pair, SHADER_UNIFORM_VEC2);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            BeginShaderMode(shader);
            DrawRectangle(100, 300, 50, 50, WHITE);
            c.between();
            SetShaderValue(shader, levelLoc, &full, SHADER_UNIFORM_FLOAT);
            DrawRectangle(200, 300, 50, 50, WHITE);
            EndShaderMode();
        });
        EXPECT_PIXEL_NEAR(picture, 125, 325, c.first, 1);
        EXPECT_PIXEL(picture, 325, 325, c.middle);
        EXPECT_PIXEL(picture, 225, 325, fullRed);
    }
    UnloadTexture(white);
    UnloadShader(shader);
}

// A shader that does not compile, or is not there, leaves the default shader in its place.
TEST_F(PlatformShaderTest, BrokenOrMissingShaderDrawsWithTheDefault)
{
    std::string broken = WriteTempFile("platform_e2e_broken.fs", BROKEN_SHADER);
    std::string missing = TempFilePath("platform_e2e_no_such_shader.fs");
    for (const std::string &path : { broken, missing }) {
        SCOPED_TRACE(path);
        Shader shader = LoadShader(0, path.c_str());
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            BeginShaderMode(shader);
            DrawRectangle(100, 500, 50, 50, ORANGE);
            EndShaderMode();
        });
        EXPECT_PIXEL(picture, 125, 525, ORANGE);
        UnloadShader(shader);
    }
    unlink(broken.c_str());
}

// Glyphs come from the font's picture, scaled by fontSize / baseSize (16 / 8), tinted, with
// the spacing (unscaled) between them; the transparent part of a glyph leaves the background.
TEST_F(PlatformTextTest, ImageFontGlyphsAreDrawnScaledAndSpaced)
{
    Font font = LoadTestFont();
    ASSERT_EQ(font.baseSize, 8);
    PlatformE2ePicture picture;
    PlatformE2eDrawFrame(picture, [&] { DrawTextEx(font, "!\"#", Vector2{ 100, 800 }, 16, 2, YELLOW); });
    struct Probe {
        int x;
        Color expected;
    } probes[] = {
        { 99, BLACK },    // before the text
        { 100, YELLOW },  // '!': 100..105
        { 105, YELLOW },
        { 106, BLACK },   // spacing 106..107
        { 108, YELLOW },  // '"': set part 108..111
        { 111, YELLOW },
        { 112, BLACK },   // '"': transparent part 112..119
        { 119, BLACK },
        { 122, YELLOW },  // '#': 122..131
        { 131, YELLOW },
        { 132, BLACK },
    };
    for (const Probe &p : probes) {
        EXPECT_PIXEL(picture, p.x, 808, p.expected);
    }
    EXPECT_PIXEL(picture, 103, 800, YELLOW);
    EXPECT_PIXEL(picture, 103, 815, YELLOW);
    EXPECT_PIXEL(picture, 103, 816, BLACK);
    EXPECT_PIXEL(picture, 103, 799, BLACK);
    UnloadFont(font);
}
