// fuzz_picture — the picture path a player's file takes: the bytes of a .png in gfx/ decoded by
// LoadImageFromMemory, then made a texture and unloaded, on the headless backend. No bytes may
// hang, crash or leak, or ask for more memory than the picture size limits allow.
#include "raylib.h"

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        SetTraceLogLevel(LOG_NONE);   // every damaged file warns: keep the fuzzer's output readable
        InitWindow(64, 64, "fuzz_picture");
        return true;
    }();
    (void)ready;
    if (size > INT_MAX) return 0;
    Image image = LoadImageFromMemory(".png", data, (int)size);
    if (image.data) {
        Texture2D texture = LoadTextureFromImage(image);
        UnloadTexture(texture);
        UnloadImage(image);
    }
    return 0;
}
