// Pictures a player can replace: a damaged file may not hang the loader, and a picture larger
// than a texture can hold is refused from its header, before its pixels take any memory.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "platform_hooks.h"
#include "raylib.h"

namespace {

const std::string FIXTURES = BRISKVANE_SOURCE_DIR "/tests/platform/fixtures/";

// Runs load in a child process and answers its exit status, or -1 when it has not finished
// within seconds (the child is then killed): a hanging loader fails the test instead of the run.
int FinishesWithin(double seconds, bool (*load)(void))
{
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) _exit(load() ? 0 : 1);
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if ((now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) * 1e-9 > seconds) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        usleep(10000);
    }
}

// 258 bytes: a 1 x 1 picture whose text chunk claims a length of 7,012,352 bytes.
const std::string DAMAGED_PNG = FIXTURES + "png_chunk_claims_7mb.png";

bool DamagedPngImageIsEmpty()
{
    Image image = LoadImage(DAMAGED_PNG.c_str());
    return image.data == nullptr && image.width == 0;
}

bool DamagedPngTextureIsEmpty()
{
    InitWindow(64, 64, "picture safety");
    Texture2D texture = LoadTexture(DAMAGED_PNG.c_str());
    bool empty = texture.id == 0;
    CloseWindow();
    return empty;
}

bool DamagedPngFontIsTheDefault()
{
    InitWindow(64, 64, "picture safety");
    Font font = LoadFont(DAMAGED_PNG.c_str());
    bool fallback = font.texture.id != 0 && font.texture.id == GetFontDefault().texture.id;
    CloseWindow();
    return fallback;
}

TEST(PlatformPictureSafety, ChunkLongerThanTheFileEndsTheLoadAtOnce)
{
    struct Case {
        const char *name;
        bool (*load)(void);
    } cases[] = {
        {"image", DamagedPngImageIsEmpty},
        {"texture", DamagedPngTextureIsEmpty},
        {"font", DamagedPngFontIsTheDefault},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FinishesWithin(10.0, c.load), 0) << c.name << " (-1: still loading after 10 s)";
    }
}

// ---------------------------------------------------------------- picture size

// Byte at a time through a table, as the pictures at the size limit are 64 MB.
uint32_t Crc32(const unsigned char *data, size_t size)
{
    static uint32_t table[256];
    if (table[1] == 0) {
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t crc = n;
            for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            table[n] = crc;
        }
    }
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; i++) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

void PutBig(std::vector<unsigned char> &out, uint32_t v)
{
    for (int i = 3; i >= 0; i--) out.push_back((unsigned char)(v >> (8 * i)));
}

void PutChunk(std::vector<unsigned char> &out, const char *kind, const std::vector<unsigned char> &data)
{
    PutBig(out, (uint32_t)data.size());
    std::vector<unsigned char> body(kind, kind + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig(out, Crc32(body.data(), body.size()));
}

// A whole, valid RGBA PNG of width x height in one colour.
std::vector<unsigned char> PlainPng(uint32_t width, uint32_t height, Color c)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBig(header, width);
    PutBig(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    std::vector<unsigned char> row = {0};
    for (uint32_t x = 0; x < width; x++) row.insert(row.end(), {c.r, c.g, c.b, c.a});
    std::vector<unsigned char> raw;
    raw.reserve(row.size() * height);
    for (uint32_t y = 0; y < height; y++) raw.insert(raw.end(), row.begin(), row.end());
    // A zlib stream of stored (uncompressed) blocks, closed by the data's Adler-32.
    std::vector<unsigned char> packed = {0x78, 0x01};
    uint64_t a = 1, b = 0;
    for (size_t at = 0; at < raw.size(); at += 4096) {   // sums reduced every 4,096 bytes
        size_t end = at + 4096 < raw.size() ? at + 4096 : raw.size();
        for (size_t i = at; i < end; i++) {
            a += raw[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        packed.push_back(at + length >= raw.size() ? 1 : 0);
        packed.insert(packed.end(), {(unsigned char)length, (unsigned char)(length >> 8),
                                     (unsigned char)~length, (unsigned char)(~length >> 8)});
        packed.insert(packed.end(), raw.begin() + (long)at, raw.begin() + (long)(at + length));
        if (at + length >= raw.size()) break;
    }
    PutBig(packed, (uint32_t)((b << 16) | a));
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

// The headless backend's largest texture is 16,384 pixels a side; beyond that, or past
// PICTURE_MAX_PIXELS (4096 x 4096) in all, the header alone refuses the picture with a warning.
TEST(PlatformPictureSafety, PicturesLargerThanATextureAreRefusedFromTheHeader)
{
    struct Case {
        uint32_t width, height;
        bool loads;
    } cases[] = {
        {16384, 1, true},
        {1, 16384, true},
        {16385, 1, false},
        {4096, 4096, true},
        {4097, 4096, false},
        {4096, 4097, false},
        {1, 16385, false},
        {10000, 10000, false},   // 400 MB of pixels
        {0x7fffffff, 1, false},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> png = c.loads || (uint64_t)c.width * c.height < 1000000
            ? PlainPng(c.width, c.height, ORANGE)
            : std::vector<unsigned char>();
        if (png.empty()) {   // too big to build: the header and a token of data are enough
            png = PlainPng(1, 1, ORANGE);
            for (int i = 0; i < 4; i++) png[16 + i] = (unsigned char)(c.width >> (24 - 8 * i));
            for (int i = 0; i < 4; i++) png[20 + i] = (unsigned char)(c.height >> (24 - 8 * i));
            uint32_t crc = Crc32(png.data() + 12, 17);
            for (int i = 0; i < 4; i++) png[29 + i] = (unsigned char)(crc >> (24 - 8 * i));
        }
        testing::internal::CaptureStderr();
        Image image = LoadImageFromMemory(".png", png.data(), (int)png.size());
        std::string log = testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(image.width, (int)c.width);
            EXPECT_EQ(image.height, (int)c.height);
            const Color orange = ORANGE;
            EXPECT_EQ(GetImageColor(image, (int)c.width - 1, (int)c.height - 1).g, orange.g);
        } else {
            EXPECT_EQ(image.data, nullptr) << c.width << " x " << c.height;
            EXPECT_NE(log.find("too large"), std::string::npos) << c.width << " x " << c.height << ": " << log;
        }
        UnloadImage(image);
    }
}

// An image made in memory larger than a texture can be is refused by LoadTextureFromImage too.
TEST(PlatformPictureSafety, ImagesLargerThanATextureMakeNoTexture)
{
    InitWindow(64, 64, "picture safety");
    const int sizes[][2] = {{16385, 1}, {1, 16385}};
    for (const auto &size : sizes) {
        Image image = GenImageColor(size[0], size[1], RED);
        testing::internal::CaptureStderr();
        Texture2D texture = LoadTextureFromImage(image);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture.id, 0u) << size[0] << " x " << size[1];
        EXPECT_NE(log.find("too large"), std::string::npos) << log;
        UnloadImage(image);
    }
    Image fits = GenImageColor(16384, 1, RED);
    Texture2D texture = LoadTextureFromImage(fits);
    EXPECT_NE(texture.id, 0u);
    UnloadTexture(texture);
    UnloadImage(fits);
    CloseWindow();
}

}  // namespace
