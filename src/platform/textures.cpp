// textures.cpp — textures and render textures (GPU objects the backend holds) and the texture
// draws. A missing file gives the empty texture (id 0) and a warning; drawing it does nothing.
//
// Textures made from pictures share one budget of pixels (files/file_limits.h): a folder of huge
// pictures each under the size limit would otherwise take the memory a picture at a time.
#include "core.h"

#include "../files/file_limits.h"

#include <stdlib.h>

// Pixels of the textures made from images and not yet unloaded; render textures are not
// counted. The window's close forgets them all (CoreForgetGpuObjects).
long long CoreTexturePixels = 0;

// ---------------------------------------------------------------- loading

static bool WithinPictureBudget(const Image &image)
{
    long long pixels = (long long)image.width * image.height;
    if (CoreTexturePixels + pixels <= PICTURES_TOTAL_MAX_PIXELS) return true;
    CoreWarn("TEXTURE: Image of %ix%i would pass the budget of %lld pixels for all pictures "
             "(%lld in use)", image.width, image.height, PICTURES_TOTAL_MAX_PIXELS, CoreTexturePixels);
    return false;
}

Texture2D LoadTextureFromImage(Image image)
{
    Texture2D texture = {};
    if (image.data == NULL || image.width <= 0 || image.height <= 0) {
        CoreWarn("IMAGE: Data is not valid to load texture");
        return texture;
    }
    int maxSide = BackendMaxTextureSize();
    if (maxSide > 0 && (image.width > maxSide || image.height > maxSide)) {
        CoreWarn("TEXTURE: Image of %ix%i is too large for a texture (at most %i a side)",
                 image.width, image.height, maxSide);
        return texture;
    }
    if (!WithinPictureBudget(image)) return texture;
    Image rgba = image;
    bool converted = image.format != PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    if (converted) {
        rgba = ImageCopy(image);
        ImageFormat(&rgba, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    }
    texture.id = BackendCreateTexture(rgba.width, rgba.height, rgba.data);
    if (converted) UnloadImage(rgba);
    if (texture.id == 0) {
        CoreWarn("TEXTURE: Failed to load texture");
        return Texture2D{};
    }
    texture.width = image.width;
    texture.height = image.height;
    texture.mipmaps = 1;
    texture.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    CoreTexturePixels += (long long)texture.width * texture.height;
    return texture;
}

Texture2D LoadTexture(const char *fileName)
{
    Image image = CoreLoadPicture(fileName);
    if (image.data == NULL) return Texture2D{};   // the loader has warned
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    if (texture.id == 0) CoreWarn("TEXTURE: [%s] Failed to load texture", fileName);
    return texture;
}

// A render target of width x height; its colour texture holds the picture bottom-up, as
// OpenGL stores a framebuffer (see backend.h).
RenderTexture2D LoadRenderTexture(int width, int height)
{
    RenderTexture2D target = {};
    if (width <= 0 || height <= 0) {
        CoreWarn("FBO: Render texture size %ix%i is not valid", width, height);
        return target;
    }
    unsigned int colour = 0;
    target.id = BackendCreateRenderTarget(width, height, &colour);
    if (target.id == 0) {
        CoreWarn("FBO: Failed to create render texture");
        return RenderTexture2D{};
    }
    target.texture = Texture2D{colour, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    // The depth buffer is the backend's business; its description is kept for completeness.
    target.depth = Texture2D{0, width, height, 1, 19};
    return target;
}

void UnloadTexture(Texture2D texture)
{
    if (texture.id == 0) return;
    CoreFlush();   // queued quads may still use it
    BackendDeleteTexture(texture.id);
    CoreTexturePixels -= (long long)texture.width * texture.height;
    if (CoreTexturePixels < 0) CoreTexturePixels = 0;   // a texture unloaded twice
}

void UnloadRenderTexture(RenderTexture2D target)
{
    if (target.id == 0) return;
    CoreFlush();
    BackendDeleteRenderTarget(target.id);
}

// pixels: R8G8B8A8 for the whole texture.
void UpdateTexture(Texture2D texture, const void *pixels)
{
    if (texture.id == 0 || pixels == NULL) return;
    CoreFlush();   // quads queued before the update show the old picture
    BackendUpdateTexture(texture.id, texture.width, texture.height, pixels);
}

void SetTextureFilter(Texture2D texture, int filter)
{
    if (texture.id == 0) return;
    CoreFlush();
    BackendSetTextureFilter(texture.id, filter);
}

void SetTextureWrap(Texture2D texture, int wrap)
{
    if (texture.id == 0) return;
    CoreFlush();
    BackendSetTextureWrap(texture.id, wrap);
}

// The texture's rows as stored: a render texture's picture comes back bottom-up. Headless keeps
// no pixels: an empty image and a warning.
Image LoadImageFromTexture(Texture2D texture)
{
    Image image = {};
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0) return image;
    CoreFlush();
    image = GenImageColor(texture.width, texture.height, Color{0, 0, 0, 0});
    if (!BackendReadTexture(texture.id, texture.width, texture.height, image.data)) {
        CoreWarn("TEXTURE: [ID %i] Failed to read texture pixels", texture.id);
        UnloadImage(image);
        return Image{};
    }
    return image;
}

// ---------------------------------------------------------------- drawing

static void RecordTexture(RecordedCall call, Texture2D texture, Rectangle source, Rectangle dest,
                          Vector2 origin, float rotation, Color tint)
{
    RecordedDraw &draw = CoreRecordDraw(call);
    draw.textureId = texture.id;
    draw.source = source;
    draw.dest = dest;
    draw.origin = origin;
    draw.rotation = rotation;
    draw.color = tint;
}

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
                    float rotation, Color tint)
{
    if (CoreRecording) RecordTexture(REC_DRAW_TEXTURE_PRO, texture, source, dest, origin, rotation, tint);
    CoreTexturePro(texture, source, dest, origin, rotation, tint);
}

// Turns clockwise (degrees) about position and scales from it.
void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint)
{
    Rectangle source = {0, 0, (float)texture.width, (float)texture.height};
    Rectangle dest = {position.x, position.y, texture.width * scale, texture.height * scale};
    if (CoreRecording) RecordTexture(REC_DRAW_TEXTURE_EX, texture, source, dest, Vector2{0, 0}, rotation, tint);
    CoreTexturePro(texture, source, dest, Vector2{0, 0}, rotation, tint);
}

void DrawTexture(Texture2D texture, int posX, int posY, Color tint)
{
    Rectangle source = {0, 0, (float)texture.width, (float)texture.height};
    Rectangle dest = {(float)posX, (float)posY, (float)texture.width, (float)texture.height};
    if (CoreRecording) RecordTexture(REC_DRAW_TEXTURE, texture, source, dest, Vector2{0, 0}, 0.0f, tint);
    CoreTexturePro(texture, source, dest, Vector2{0, 0}, 0.0f, tint);
}

void DrawTextureV(Texture2D texture, Vector2 position, Color tint)
{
    Rectangle source = {0, 0, (float)texture.width, (float)texture.height};
    Rectangle dest = {position.x, position.y, (float)texture.width, (float)texture.height};
    if (CoreRecording) RecordTexture(REC_DRAW_TEXTURE_PRO, texture, source, dest, Vector2{0, 0}, 0.0f, tint);
    CoreTexturePro(texture, source, dest, Vector2{0, 0}, 0.0f, tint);
}

// The destination takes the source's size, unsigned (a negative size only mirrors).
void DrawTextureRec(Texture2D texture, Rectangle source, Vector2 position, Color tint)
{
    float w = source.width < 0 ? -source.width : source.width;
    float h = source.height < 0 ? -source.height : source.height;
    Rectangle dest = {position.x, position.y, w, h};
    if (CoreRecording) RecordTexture(REC_DRAW_TEXTURE_PRO, texture, source, dest, Vector2{0, 0}, 0.0f, tint);
    CoreTexturePro(texture, source, dest, Vector2{0, 0}, 0.0f, tint);
}
