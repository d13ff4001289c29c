// Images and shaders: real PNG decoding and encoding, the image operations, and shader uniform
// locations; missing files give empty objects and a warning.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string>
#include <unistd.h>

#include "platform_hooks.h"
#include "raylib.h"

namespace {

// 4 x 3: each pixel's red is its x * 10, green its y * 10.
Image Gradient(void)
{
    Image image = GenImageColor(4, 3, BLANK);
    for (int y = 0; y < 3; y++) {
        // Red reaches at most 30 and green 20, so the casts lose nothing. Each pixel has its own
        // colour, such as {30, 20, 7, 255} at (3, 2), which lets the tests see where a pixel came
        // from.
        for (int x = 0; x < 4; x++) ImageDrawPixel(&image, x, y, Color{(unsigned char)(x * 10), (unsigned char)(y * 10), 7, 255});
    }
    // The caller owns the pixels and must call UnloadImage.
    return image;
}

TEST(PlatformImages, PngRoundTripKeepsSizeAndPixels)
{
    // The process id keeps test processes running at the same time from sharing a file.
    std::string path = std::string(testing::TempDir()) + std::to_string(getpid()) + "_platform_images_roundtrip.png";
    Image image = Gradient();
    // One half-transparent pixel checks that alpha survives and that the colour is not multiplied
    // by it on the way.
    ImageDrawPixel(&image, 3, 2, Color{1, 2, 3, 128});
    ASSERT_TRUE(ExportImage(image, path.c_str()));
    Image loaded = LoadImage(path.c_str());
    // Stops here on a failed load, as the loops below read pixels from the loaded image.
    ASSERT_TRUE(IsImageReady(loaded));
    EXPECT_EQ(loaded.width, 4);
    EXPECT_EQ(loaded.height, 3);
    EXPECT_EQ(loaded.format, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 4; x++) EXPECT_EQ(GetImageColor(loaded, x, y), GetImageColor(image, x, y)) << x << "," << y;
    }
    Texture2D texture = LoadTexture(path.c_str());
    // Both loaders read the file by its path, so it can go only after the second one.
    unlink(path.c_str());
    EXPECT_GT(texture.id, 0u);
    EXPECT_EQ(texture.width, 4);
    EXPECT_EQ(texture.height, 3);
    UnloadTexture(texture);
    UnloadImage(loaded);
    UnloadImage(image);
}

TEST(PlatformImages, MissingOrBrokenFilesGiveEmptyImages)
{
    std::string path = std::string(testing::TempDir()) + std::to_string(getpid()) + "_platform_images_broken.png";
    FILE *file = fopen(path.c_str(), "wb");
    fputs("not a picture", file);
    fclose(file);
    // Two different failures: a file that does not exist, and one that opens but cannot be
    // decoded.
    for (std::string name : {std::string("no_such_image.png"), path}) {
        // Captured afresh for each name, so each load must give its own warning.
        testing::internal::CaptureStderr();
        Image image = LoadImage(name.c_str());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(image.data, nullptr) << name;
        EXPECT_EQ(image.width, 0);
        EXPECT_NE(log.find("WARNING"), std::string::npos) << name;
    }
    unlink(path.c_str());
}

TEST(PlatformImages, CropAndFlip)
{
    Image image = Gradient();
    struct Case { Rectangle rec; int width, height; Color topLeft; };
    // The second rectangle starts at column 2 of 4, which leaves 2 columns and all 3 rows. The
    // third covers -1 to 0 on both axes, so only pixel (0, 0) remains.
    const Case cases[] = {
        {{1, 1, 2, 2}, 2, 2, {10, 10, 7, 255}},
        {{2, 0, 10, 10}, 2, 3, {20, 0, 7, 255}},    // cut to the image
        {{-1, -1, 2, 2}, 1, 1, {0, 0, 7, 255}},
    };
    for (const Case &c : cases) {
        Image part = ImageFromImage(image, c.rec);
        EXPECT_EQ(part.width, c.width);
        EXPECT_EQ(part.height, c.height);
        EXPECT_EQ(GetImageColor(part, 0, 0), c.topLeft);
        UnloadImage(part);
    }
    // The former bottom row, with green 2 * 10, is now on top.
    ImageFlipVertical(&image);
    EXPECT_EQ(GetImageColor(image, 0, 0).g, 20);
    EXPECT_EQ(GetImageColor(image, 0, 2).g, 0);
    // This works on the image already flipped vertically; red depends on x alone, so the expected
    // values are not affected.
    ImageFlipHorizontal(&image);
    EXPECT_EQ(GetImageColor(image, 0, 0).r, 30);
    EXPECT_EQ(GetImageColor(image, 3, 0).r, 0);
    UnloadImage(image);
}

TEST(PlatformImages, ImageDrawBlendsTintsAndClips)
{
    struct Case { Color under, over, tint; Color expected; };
    // Half over: red is 255 * 127 / 255 = 127 and blue 255 * 128 / 255 = 128. Onto nothing: the
    // tint's alpha becomes the result's alpha, while the colour stays 200, 100, 50 and is not
    // darkened. Tinted: green is 200 * 128 / 255, about 100.4, cut to 100.
    const Case cases[] = {
        {{0, 0, 255, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}},   // opaque replaces
        {{0, 0, 255, 255}, {255, 0, 0, 0}, {255, 255, 255, 255}, {0, 0, 255, 255}},     // clear keeps
        {{0, 0, 0, 0}, {200, 100, 50, 255}, {255, 255, 255, 128}, {200, 100, 50, 128}}, // onto nothing
        {{0, 0, 255, 255}, {255, 0, 0, 127}, {255, 255, 255, 255}, {127, 0, 128, 255}}, // half over
        {{0, 0, 0, 255}, {200, 200, 200, 255}, {255, 128, 0, 255}, {200, 100, 0, 255}}, // tinted
    };
    for (const Case &c : cases) {
        Image dst = GenImageColor(3, 3, c.under);
        Image src = GenImageColor(2, 2, c.over);
        // The destination starts at the last pixel of a 3 x 3 image, so three of its four pixels
        // fall outside and must be clipped.
        ImageDraw(&dst, src, Rectangle{0, 0, 2, 2}, Rectangle{2, 2, 2, 2}, c.tint);
        Color got = GetImageColor(dst, 2, 2);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(GetImageColor(dst, 1, 1), c.under);   // outside the destination
        UnloadImage(src);
        UnloadImage(dst);
    }
}

// Opens a window for each test, because shaders need a graphics context, and closes it afterwards.
class PlatformShaderTest : public ::testing::Test {
protected:
    void SetUp() override { InitWindow(320, 200, "shaders"); }
    void TearDown() override { CloseWindow(); }
};

TEST_F(PlatformShaderTest, LocationsForDeclaredUniforms)
{
    std::string path = std::string(testing::TempDir()) + std::to_string(getpid()) + "_platform_wave.fs";
    FILE *file = fopen(path.c_str(), "w");
    // main reads none of the uniforms, yet the cases below expect a location for each declared
    // one. A GL driver is free to drop unused uniforms.
    fputs("#version 330\nin vec2 fragTexCoord;\nuniform sampler2D texture0;\nuniform float seconds;\n"
          "uniform vec2 size; // pixels\nout vec4 finalColor;\nvoid main() { finalColor = vec4(1.0); }\n", file);
    fclose(file);
    Shader shader = LoadShader(0, path.c_str());
    unlink(path.c_str());
    EXPECT_TRUE(IsShaderReady(shader));
    Shader fallback = LoadShader(0, 0);
    // A failed compile would give the default shader's id, so a different id shows that this
    // source was accepted.
    EXPECT_NE(shader.id, fallback.id);
    struct Case { const char *name; bool found; };
    // mvp is not in the source above: with no vertex file given, it comes from the default vertex
    // shader. finalColor is declared, but as an output, so it has no uniform location.
    const Case cases[] = {{"seconds", true}, {"size", true}, {"texture0", true}, {"mvp", true},
                          {"speed", false}, {"finalColor", false}};
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        int location = GetShaderLocation(shader, c.name);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(location >= 0, c.found) << c.name;
        // The warning must appear exactly when the lookup fails; a found name stays silent.
        EXPECT_EQ(log.find("WARNING") != std::string::npos, !c.found) << c.name;
    }
    EXPECT_NE(GetShaderLocation(shader, "seconds"), GetShaderLocation(shader, "size"));
    UnloadShader(shader);
}

TEST_F(PlatformShaderTest, MissingOrBrokenShaderFallsBackToDefault)
{
    Shader fallback = LoadShader(0, 0);
    // One capture spans both loads, so the check below needs a warning from at least one of them.
    testing::internal::CaptureStderr();
    Shader missing = LoadShader(0, "no_such_shader.fs");
    Shader broken = LoadShaderFromMemory(nullptr, "this is not a shader");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.id, fallback.id);
    EXPECT_EQ(broken.id, fallback.id);
    EXPECT_NE(log.find("WARNING"), std::string::npos);
    // Nothing is compared after drawing; the frame only has to complete with the fallback shader
    // active.
    BeginDrawing();
    BeginShaderMode(missing);   // drawing with it is drawing with the default shader
    DrawRectangle(0, 0, 1, 1, RED);
    EndShaderMode();
    EndDrawing();
}

} // namespace
