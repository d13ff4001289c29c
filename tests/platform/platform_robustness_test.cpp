// Damaged input: broken or cut-off pictures and sounds, font pictures without a key colour and
// empty images each give a warning and an empty or default object, never a crash.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform_hooks.h"
#include "raylib.h"

namespace {

// Each test runs in its own process, in parallel with others and with other checkouts' runs:
// the process id keeps their files apart.
std::string TempPath(const char *name)
{
    return std::string(testing::TempDir()) + std::to_string(getpid()) + "_" + name;
}

void WriteBytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::vector<unsigned char> ReadBytes(const std::string &path)
{
    std::vector<unsigned char> bytes;
    FILE *file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back((unsigned char)c);
    fclose(file);
    return bytes;
}

void Put(std::vector<unsigned char> &out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back((unsigned char)(v >> (8 * i)));
}

// A mono 16-bit WAV whose data chunk claims claimedFrames but holds only heldFrames.
std::vector<unsigned char> WavClaiming(int claimedFrames, int heldFrames)
{
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F'};
    Put(wav, 36 + 2 * (uint32_t)claimedFrames, 4);
    for (char c : std::string("WAVEfmt ")) wav.push_back((unsigned char)c);
    Put(wav, 16, 4);
    Put(wav, 1, 2);
    Put(wav, 1, 2);
    Put(wav, 44100, 4);
    Put(wav, 88200, 4);
    Put(wav, 2, 2);
    Put(wav, 16, 2);
    for (char c : std::string("data")) wav.push_back((unsigned char)c);
    Put(wav, 2 * (uint32_t)claimedFrames, 4);
    for (int i = 0; i < heldFrames; i++) Put(wav, 1000, 2);
    return wav;
}

// A valid PNG of a 16 x 16 picture in one colour, as bytes.
std::vector<unsigned char> PngBytes(Color color)
{
    std::string path = TempPath("platform_robust_source.png");
    Image image = GenImageColor(16, 16, color);
    ExportImage(image, path.c_str());
    UnloadImage(image);
    std::vector<unsigned char> bytes = ReadBytes(path);
    unlink(path.c_str());
    return bytes;
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t keep)
{
    if (bytes.size() > keep) bytes.resize(keep);
    return bytes;
}

bool IsDefaultFont(Font font) { return font.texture.id != 0 && font.texture.id == GetFontDefault().texture.id; }

// Each case loads something damaged and says whether it came back empty (or the default).
struct DamagedCase {
    const char *name;
    bool (*loadsEmpty)(void);
};

bool TruncatedPngImage()
{
    std::string path = TempPath("platform_robust_cut.png");
    WriteBytes(path, Cut(PngBytes(RED), 40));
    Image image = LoadImage(path.c_str());
    unlink(path.c_str());
    bool empty = image.data == nullptr && image.width == 0 && image.height == 0;
    UnloadImage(image);
    return empty;
}

bool BrokenPngTexture()
{
    std::string path = TempPath("platform_robust_broken.png");
    WriteBytes(path, std::vector<unsigned char>(100, 0x89));
    Texture2D texture = LoadTexture(path.c_str());
    unlink(path.c_str());
    bool empty = texture.id == 0 && texture.width == 0;
    UnloadTexture(texture);
    return empty;
}

bool BrokenPngFont()
{
    std::string path = TempPath("platform_robust_broken_font.png");
    WriteBytes(path, Cut(PngBytes(MAGENTA), 50));
    Font font = LoadFont(path.c_str());
    unlink(path.c_str());
    return IsDefaultFont(font);
}

// A picture with no MAGENTA anywhere has no glyph layout to read.
bool FontPictureWithoutKey()
{
    std::string path = TempPath("platform_robust_nokey_font.png");
    WriteBytes(path, PngBytes(WHITE));
    Font font = LoadFont(path.c_str());
    unlink(path.c_str());
    return IsDefaultFont(font);
}

bool FontPictureAllKey()
{
    std::string path = TempPath("platform_robust_allkey_font.png");
    WriteBytes(path, PngBytes(MAGENTA));
    Font font = LoadFont(path.c_str());
    unlink(path.c_str());
    return IsDefaultFont(font);
}

bool FontFromZeroSizeImage()
{
    Font font = LoadFontFromImage(Image{}, MAGENTA, 32);
    return font.texture.id == 0 && font.glyphCount == 0 && font.recs == nullptr;
}

// A folder where a picture should be: opens as a file on Linux but reads as nothing.
bool FolderInsteadOfPicture()
{
    Texture2D texture = LoadTexture(testing::TempDir().c_str());
    return texture.id == 0;
}

bool TextureFromZeroSizeImage()
{
    Image image = GenImageColor(0, 5, RED);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture.id == 0;
}

bool WavCutInsideHeader()
{
    std::vector<unsigned char> wav = Cut(WavClaiming(100, 100), 30);
    Wave wave = LoadWaveFromMemory(".wav", wav.data(), (int)wav.size());
    bool empty = wave.data == nullptr && wave.frameCount == 0;
    UnloadWave(wave);
    return empty;
}

// The data chunk promises 100 frames and holds none.
bool WavWithNoSamples()
{
    std::vector<unsigned char> wav = WavClaiming(100, 0);
    Wave wave = LoadWaveFromMemory(".wav", wav.data(), (int)wav.size());
    bool empty = wave.data == nullptr && wave.frameCount == 0;
    UnloadWave(wave);
    return empty;
}

bool SoundFromWavWithNoSamples()
{
    std::string path = TempPath("platform_robust_nosamples.wav");
    WriteBytes(path, WavClaiming(100, 0));
    InitAudioDevice();
    Sound sound = LoadSound(path.c_str());
    unlink(path.c_str());
    bool empty = sound.frameCount == 0 && sound.stream.buffer == nullptr;
    PlaySound(sound);
    UnloadSound(sound);
    CloseAudioDevice();
    return empty;
}

TEST(PlatformRobustness, DamagedInputWarnsAndLoadsEmpty)
{
    const DamagedCase cases[] = {
        {"truncated PNG image", TruncatedPngImage},
        {"broken PNG texture", BrokenPngTexture},
        {"broken PNG font", BrokenPngFont},
        {"font picture without key colour", FontPictureWithoutKey},
        {"font picture of key colour only", FontPictureAllKey},
        {"font from zero-size image", FontFromZeroSizeImage},
        {"texture from zero-size image", TextureFromZeroSizeImage},
        {"folder instead of a picture", FolderInsteadOfPicture},
        {"WAV cut inside its header", WavCutInsideHeader},
        {"WAV with no samples", WavWithNoSamples},
        {"sound file with no samples", SoundFromWavWithNoSamples},
    };
    HookResetScript();
    for (const DamagedCase &c : cases) {
        testing::internal::CaptureStderr();
        bool empty = c.loadsEmpty();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(empty) << c.name;
        EXPECT_NE(log.find("WARNING"), std::string::npos) << c.name;
    }
    HookResetScript();
}

// A WAV cut inside its samples keeps the whole frames it holds.
TEST(PlatformRobustness, WavCutInsideItsSamplesKeepsWholeFrames)
{
    std::vector<unsigned char> wav = WavClaiming(100, 10);   // cut off after 10 of 100 frames
    testing::internal::CaptureStderr();
    Wave wave = LoadWaveFromMemory(".wav", wav.data(), (int)wav.size());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(wave.frameCount, 10u);
    EXPECT_EQ(wave.sampleSize, 16u);
    for (unsigned int i = 0; i < wave.frameCount; i++) EXPECT_EQ(((short *)wave.data)[i], 1000);
    UnloadWave(wave);
}

} // namespace
