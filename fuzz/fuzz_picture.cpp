// fuzz_picture — the picture path a player's file takes: the bytes of a .png in gfx/ decoded by
// LoadImageFromMemory, then made a texture and unloaded, on the headless backend. No bytes may
// hang, crash or leak, or ask for more memory than the picture size limits allow.
//
// libpng comes from the system, without coverage, so the fuzzer cannot learn its way past a
// chunk's checksum: a mutated critical chunk would nearly always end the decode at its CRC.
// Each input is therefore decoded twice, as given and with the CRC of every whole chunk
// recomputed, so that mutations reach the chunks' contents too.
#include "raylib.h"

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <vector>

static uint32_t Crc32(const uint8_t *data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; i++) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

static uint32_t Big32(const uint8_t *p) { return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The input with the CRC of every chunk that fits in it rewritten; false if none changed.
static bool FixChunkCrcs(const uint8_t *data, size_t size, std::vector<uint8_t> &out)
{
    out.assign(data, data + size);
    bool changed = false;
    size_t at = 8;   // after the signature
    while (at + 12 <= size) {
        uint32_t length = Big32(&out[at]);
        if (length > size - at - 12) break;
        uint8_t *crc = &out[at + 8 + length];
        uint32_t want = Crc32(&out[at + 4], 4 + (size_t)length);
        if (Big32(crc) != want) {
            for (int i = 0; i < 4; i++) crc[i] = (uint8_t)(want >> (24 - 8 * i));
            changed = true;
        }
        at += 12 + (size_t)length;
    }
    return changed;
}

static void Decode(const uint8_t *data, size_t size)
{
    Image image = LoadImageFromMemory(".png", data, (int)size);
    if (image.data) {
        Texture2D texture = LoadTextureFromImage(image);
        UnloadTexture(texture);
        UnloadImage(image);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        SetTraceLogLevel(LOG_NONE);   // every damaged file warns: keep the fuzzer's output readable
        InitWindow(64, 64, "fuzz_picture");
        return true;
    }();
    (void)ready;
    if (size > INT_MAX) return 0;
    Decode(data, size);
    static std::vector<uint8_t> fixed;
    if (FixChunkCrcs(data, size, fixed)) Decode(fixed.data(), fixed.size());
    return 0;
}
