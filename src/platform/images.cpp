// images.cpp — images in CPU memory: PNG decoding and encoding through libpng,
// and the image operations the game's helpers use (crop, flip, draw one image into another).
//
// Every image the layer makes is R8G8B8A8 with row 0 at the top; ImageFormat converts to and
// from the other 8-bit uncompressed formats.
#include "core.h"

#include "../files/file_limits.h"

#include "platform_hooks.h"

#include <fcntl.h>
#include <math.h>
#include <png.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// ---------------------------------------------------------------- pixel formats

static int BytesPerPixel(int format)
{
    switch (format) {
    case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE: return 1;
    case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA: return 2;
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8: return 3;
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8A8: return 4;
    default: return 0;   // formats this layer does not handle
    }
}

static Color ReadPixel(const unsigned char *p, int format)
{
    switch (format) {
    case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE: return Color{p[0], p[0], p[0], 255};
    case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA: return Color{p[0], p[0], p[0], p[1]};
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8: return Color{p[0], p[1], p[2], 255};
    default: return Color{p[0], p[1], p[2], p[3]};
    }
}

static void WritePixel(unsigned char *p, int format, Color c)
{
    // Grey is the plain average of the three channels.
    unsigned char grey = (unsigned char)((c.r + c.g + c.b) / 3);
    switch (format) {
    case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE: p[0] = grey; break;
    case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA: p[0] = grey; p[1] = c.a; break;
    case PIXELFORMAT_UNCOMPRESSED_R8G8B8: p[0] = c.r; p[1] = c.g; p[2] = c.b; break;
    default: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; break;
    }
}

static bool ImageUsable(const Image *image)
{
    return image && image->data && image->width > 0 && image->height > 0 &&
           BytesPerPixel(image->format) > 0;
}

static Image NewImage(int width, int height)
{
    Image image = {};
    if (width <= 0 || height <= 0) return image;
    image.data = calloc((size_t)width * (size_t)height, 4);
    if (!image.data) return Image{};
    image.width = width;
    image.height = height;
    image.mipmaps = 1;
    image.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    return image;
}

// ---------------------------------------------------------------- PNG decoding
//
// The pictures in gfx/ are files a player can replace, so the decoder reads them with every
// limit in place: libpng reads only from the bytes given (a chunk longer than the file ends the
// load instead of waiting for more), a picture larger than a texture can be is refused from its
// header before any pixel memory is taken, ancillary chunks the game never uses are skipped
// unread, and damage to an ancillary chunk is passed over silently (the picture still loads).

// When no window has told the GL implementation's limit yet, the size most drivers offer.
static const int IMAGE_FALLBACK_MAX_SIDE = 16384;
// Memory libpng may take for one ancillary chunk's contents, and how many such chunks it keeps.
static const size_t PNG_CHUNK_MEMORY_LIMIT = 1u << 20;
static const png_uint_32 PNG_CHUNK_COUNT_LIMIT = 64;

static int MaxPictureSide(void)
{
    int side = BackendMaxTextureSize();
    return side > 0 ? side : IMAGE_FALLBACK_MAX_SIDE;
}

struct PngSource {
    const unsigned char *data;
    size_t size;
    size_t offset;
    char error[160];
};

static void PngRead(png_structp png, png_bytep out, size_t length)
{
    PngSource *source = (PngSource *)png_get_io_ptr(png);
    if (length > source->size - source->offset) png_error(png, "the file ends inside a chunk");
    memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

static void PngError(png_structp png, png_const_charp message)
{
    PngSource *source = (PngSource *)png_get_error_ptr(png);
    snprintf(source->error, sizeof source->error, "%s", message ? message : "damaged data");
    png_longjmp(png, 1);
}

// Damaged ancillary chunks are dropped by libpng; a warning per chunk would only flood the log.
static void PngWarning(png_structp, png_const_charp) {}

// Reads from the bytes given only, with every limit in place, skipping the ancillary chunks
// the game never uses.
static void LimitPngReader(png_structp png, PngSource *source)
{
    png_set_read_fn(png, source, PngRead);
    // No limit of libpng's own on the sides: DecodePng's check after the header says more.
    png_set_user_limits(png, 0x7fffffffu, 0x7fffffffu);
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_DEFAULT);   // critical: error, ancillary: drop
    png_set_chunk_malloc_max(png, PNG_CHUNK_MEMORY_LIMIT);
    png_set_chunk_cache_max(png, PNG_CHUNK_COUNT_LIMIT);
    // Text, colour profiles and the rest of the ancillary chunks: skipped without being read.
    static const png_byte skipped[] =
        "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0"
        "sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, NULL, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skipped, (int)(sizeof skipped / 5));
}

// Whatever the file's format, the rows come out as 8-bit RGBA: 16-bit channels keep their high
// byte, palettes and grey expand, tRNS becomes alpha, and an opaque picture gets alpha 255.
static void ExpandToRgba8(png_structp png, png_infop info, int depth, int colour)
{
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    bool transparentKey = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentKey) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparentKey) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

static Image Rgba8Image(unsigned char *pixels, png_uint_32 width, png_uint_32 height)
{
    Image image = {};
    image.data = pixels;
    image.width = (int)width;
    image.height = (int)height;
    image.mipmaps = 1;
    image.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    return image;
}

// Decodes a whole PNG into R8G8B8A8, rows top first, values as stored (no gamma correction).
// Everything that can longjmp out runs between setjmp and the end of this function (the helpers
// are called from inside it), and the memory it owns is held in volatile pointers so that the
// error path frees what exists. maxPixels is PICTURE_MAX_PIXELS, or less for a picture that is
// to become a texture when the budget of all pictures has less left (see CoreLoadPicture).
static Image DecodePng(const unsigned char *fileData, size_t dataSize, long long maxPixels)
{
    PngSource source = {fileData, dataSize, 0, ""};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngError, PngWarning);
    if (!png) return Image{};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, NULL, NULL);
        return Image{};
    }
    unsigned char *volatile pixels = NULL;
    png_bytep *volatile rows = NULL;
    if (setjmp(png_jmpbuf(png))) {
        free(rows);
        free(pixels);
        png_destroy_read_struct(&png, &info, NULL);
        CoreWarn("IMAGE: Damaged PNG data: %s", source.error);
        return Image{};
    }
    LimitPngReader(png, &source);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, NULL, NULL, NULL);
    png_uint_32 maxSide = (png_uint_32)MaxPictureSide();
    if (width > maxSide || height > maxSide || (long long)width * height > maxPixels) {
        png_destroy_read_struct(&png, &info, NULL);
        CoreWarn("IMAGE: Picture of %ux%u pixels is too large (at most %u a side, %lld pixels)",
                 (unsigned)width, (unsigned)height, (unsigned)maxSide, maxPixels);
        return Image{};
    }
    ExpandToRgba8(png, info, depth, colour);
    if (png_get_rowbytes(png, info) != (size_t)width * 4) png_error(png, "unexpected pixel layout");

    pixels = (unsigned char *)malloc((size_t)width * height * 4);
    rows = (png_bytep *)malloc(sizeof(png_bytep) * height);
    if (!pixels || !rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; y++) rows[y] = pixels + (size_t)y * width * 4;
    png_read_image(png, rows);
    // What follows the pixels (IEND, late text) is not needed and not read.
    free(rows);
    png_destroy_read_struct(&png, &info, NULL);
    return Rgba8Image(pixels, width, height);
}

static bool IsPngData(const unsigned char *data, int size)
{
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

// ---------------------------------------------------------------- loading and saving

static Image DecodeImageData(const char *fileType, const unsigned char *fileData, int dataSize,
                             long long maxPixels)
{
    if (!fileData || dataSize <= 0) {
        CoreWarn("IMAGE: Data is not valid to load image");
        return Image{};
    }
    if (!IsPngData(fileData, dataSize)) {
        CoreWarn("IMAGE: Data format not supported (%s): not a PNG", fileType ? fileType : "no type");
        return Image{};
    }
    return DecodePng(fileData, (size_t)dataSize, maxPixels);
}

// fileType is an extension with its dot (".png"). PNG is the one format the layer decodes; the
// data's own signature decides, so a PNG under another name still loads.
Image LoadImageFromMemory(const char *fileType, const unsigned char *fileData, int dataSize)
{
    return DecodeImageData(fileType, fileData, dataSize, PICTURE_MAX_PIXELS);
}

static Image LoadImageWithin(const char *fileName, long long maxPixels)
{
    unsigned int size = 0;
    unsigned char *data = CoreLoadFileLimited(fileName, &size, PICTURE_FILE_MAX_BYTES);
    if (!data) return Image{};
    const char *dot = strrchr(fileName, '.');
    Image image = DecodeImageData(dot ? dot : ".png", data, (int)size, maxPixels);
    UnloadFileData(data);
    if (!image.data) CoreWarn("IMAGE: [%s] Failed to load image", fileName);
    return image;
}

Image LoadImage(const char *fileName) { return LoadImageWithin(fileName, PICTURE_MAX_PIXELS); }

// A picture that would not fit what is left of the budget of all pictures is refused from its
// header, before it takes the time and memory of decoding.
Image CoreLoadPicture(const char *fileName)
{
    long long left = PICTURES_TOTAL_MAX_PIXELS - CoreTexturePixels;
    if (left >= PICTURE_MAX_PIXELS) return LoadImage(fileName);
    if (left < 0) left = 0;
    Image image = LoadImageWithin(fileName, left);
    if (!image.data) {
        CoreWarn("IMAGE: [%s] %lld pixels were left of the budget of %lld for all pictures", fileName,
                 left, PICTURES_TOTAL_MAX_PIXELS);
    }
    return image;
}

bool IsImageReady(Image image)
{
    return image.data != NULL && image.width > 0 && image.height > 0 && image.format > 0 &&
           image.mipmaps > 0;
}

void UnloadImage(Image image) { free(image.data); }

// A PNG into an open file (closed here), whatever the file's name says: PNG is the one format
// this layer encodes, written through libpng's simplified interface.
static bool SavePng(Image image, FILE *file)
{
    if (file == NULL) return false;
    Image rgba = ImageCopy(image);
    ImageFormat(&rgba, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = (png_uint_32)rgba.width;
    png.height = (png_uint_32)rgba.height;
    png.format = PNG_FORMAT_RGBA;
    bool ok = rgba.data && png_image_write_to_stdio(&png, file, 0, rgba.data, rgba.width * 4, NULL);
    png_image_free(&png);
    ok = fclose(file) == 0 && ok;
    UnloadImage(rgba);
    return ok;
}

bool ExportImage(Image image, const char *fileName)
{
    if (!ImageUsable(&image) || !fileName) return false;
    bool ok = SavePng(image, fopen(fileName, "wb"));
    if (!ok) CoreWarn("IMAGE: [%s] Failed to export image", fileName);
    return ok;
}

bool HookExportNewImage(Image image, const char *fileName)
{
    if (!ImageUsable(&image) || !fileName) return false;
    int fd = open(fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        CoreWarn("IMAGE: [%s] Failed to create a new file for the image", fileName);
        return false;
    }
    FILE *file = fdopen(fd, "wb");
    if (file == NULL) close(fd);
    bool ok = SavePng(image, file);
    if (!ok) {
        unlink(fileName);   // the file made just now, half written
        CoreWarn("IMAGE: [%s] Failed to export image", fileName);
    }
    return ok;
}

// ---------------------------------------------------------------- making images

Image GenImageColor(int width, int height, Color color)
{
    Image image = NewImage(width, height);
    Color *pixels = (Color *)image.data;
    for (int i = 0; pixels && i < width * height; i++) pixels[i] = color;
    return image;
}

Image ImageCopy(Image image)
{
    if (!ImageUsable(&image)) return Image{};
    size_t size = (size_t)image.width * image.height * BytesPerPixel(image.format);
    Image copy = image;
    copy.data = malloc(size);
    if (!copy.data) return Image{};
    memcpy(copy.data, image.data, size);
    copy.mipmaps = 1;
    return copy;
}

void ImageFormat(Image *image, int newFormat)
{
    if (!ImageUsable(image) || image->format == newFormat) return;
    int bytes = BytesPerPixel(newFormat);
    if (bytes == 0) {
        CoreWarn("IMAGE: Pixel format %i not supported, image left as it is", newFormat);
        return;
    }
    int count = image->width * image->height;
    int oldBytes = BytesPerPixel(image->format);
    unsigned char *out = (unsigned char *)malloc((size_t)count * bytes);
    if (!out) return;
    const unsigned char *in = (const unsigned char *)image->data;
    for (int i = 0; i < count; i++) {
        WritePixel(out + (size_t)i * bytes, newFormat, ReadPixel(in + (size_t)i * oldBytes, image->format));
    }
    free(image->data);
    image->data = out;
    image->format = newFormat;
}

Color *LoadImageColors(Image image)
{
    if (!ImageUsable(&image)) return NULL;
    int count = image.width * image.height;
    Color *colors = (Color *)malloc((size_t)count * sizeof(Color));
    int bytes = BytesPerPixel(image.format);
    for (int i = 0; colors && i < count; i++) {
        colors[i] = ReadPixel((const unsigned char *)image.data + (size_t)i * bytes, image.format);
    }
    return colors;
}

void UnloadImageColors(Color *colors) { free(colors); }

// Outside the image: BLANK.
Color GetImageColor(Image image, int x, int y)
{
    if (!ImageUsable(&image) || x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return Color{0, 0, 0, 0};
    }
    int bytes = BytesPerPixel(image.format);
    return ReadPixel((const unsigned char *)image.data + ((size_t)y * image.width + x) * bytes,
                     image.format);
}

// ---------------------------------------------------------------- operations

// The part of image inside rec, as a new image. rec is cut to the image's bounds (raylib trusts
// the caller here; cutting keeps a stray rectangle from reading outside the pixels).
Image ImageFromImage(Image image, Rectangle rec)
{
    if (!ImageUsable(&image)) return Image{};
    int x0 = (int)rec.x, y0 = (int)rec.y;
    int x1 = x0 + (int)rec.width, y1 = y0 + (int)rec.height;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > image.width) x1 = image.width;
    if (y1 > image.height) y1 = image.height;
    if (x1 <= x0 || y1 <= y0) return Image{};
    int bytes = BytesPerPixel(image.format);
    Image part = image;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.mipmaps = 1;
    part.data = malloc((size_t)part.width * part.height * bytes);
    if (!part.data) return Image{};
    for (int y = 0; y < part.height; y++) {
        memcpy((unsigned char *)part.data + (size_t)y * part.width * bytes,
               (const unsigned char *)image.data + ((size_t)(y0 + y) * image.width + x0) * bytes,
               (size_t)part.width * bytes);
    }
    return part;
}

void ImageFlipVertical(Image *image)
{
    if (!ImageUsable(image)) return;
    size_t row = (size_t)image->width * BytesPerPixel(image->format);
    unsigned char *pixels = (unsigned char *)image->data;
    unsigned char *swap = (unsigned char *)malloc(row);
    if (!swap) return;
    for (int y = 0; y < image->height / 2; y++) {
        unsigned char *a = pixels + (size_t)y * row;
        unsigned char *b = pixels + (size_t)(image->height - 1 - y) * row;
        memcpy(swap, a, row);
        memcpy(a, b, row);
        memcpy(b, swap, row);
    }
    free(swap);
}

void ImageFlipHorizontal(Image *image)
{
    if (!ImageUsable(image)) return;
    int bytes = BytesPerPixel(image->format);
    unsigned char *pixels = (unsigned char *)image->data;
    for (int y = 0; y < image->height; y++) {
        unsigned char *row = pixels + (size_t)y * image->width * bytes;
        for (int x = 0; x < image->width / 2; x++) {
            unsigned char *a = row + (size_t)x * bytes;
            unsigned char *b = row + (size_t)(image->width - 1 - x) * bytes;
            for (int i = 0; i < bytes; i++) {
                unsigned char s = a[i];
                a[i] = b[i];
                b[i] = s;
            }
        }
    }
}

// src over dst ("over" compositing in whole numbers): an opaque source replaces, a clear one
// leaves dst, a partly clear one mixes by its alpha and the coverage left of dst's.
static Color BlendOver(Color dst, Color src)
{
    if (src.a == 0) return dst;
    if (src.a == 255) return src;
    unsigned int a = src.a, keep = (unsigned int)dst.a * (255u - a);   // dst's weight x 255
    unsigned int outA255 = a * 255u + keep;                               // result alpha x 255
    Color out = {0, 0, 0, (unsigned char)(outA255 / 255u)};
    out.r = (unsigned char)((src.r * a * 255u + dst.r * keep) / outA255);
    out.g = (unsigned char)((src.g * a * 255u + dst.g * keep) / outA255);
    out.b = (unsigned char)((src.b * a * 255u + dst.b * keep) / outA255);
    return out;
}

static Color Tint(Color c, Color tint)
{
    return Color{(unsigned char)(c.r * tint.r / 255), (unsigned char)(c.g * tint.g / 255),
                 (unsigned char)(c.b * tint.b / 255), (unsigned char)(c.a * tint.a / 255)};
}

void ImageDrawPixel(Image *dst, int posX, int posY, Color color)
{
    if (!ImageUsable(dst) || posX < 0 || posY < 0 || posX >= dst->width || posY >= dst->height) return;
    int bytes = BytesPerPixel(dst->format);
    WritePixel((unsigned char *)dst->data + ((size_t)posY * dst->width + posX) * bytes, dst->format, color);
}

// Fills (no blending, as raylib's ImageDrawRectangle), cut to the image.
void ImageDrawRectangle(Image *dst, int posX, int posY, int width, int height, Color color)
{
    for (int y = posY; y < posY + height; y++) {
        for (int x = posX; x < posX + width; x++) ImageDrawPixel(dst, x, y, color);
    }
}

// Draws srcRec of src into dstRec of dst, tinted, alpha-blended over what dst holds. Both
// rectangles are cut to their images. When the sizes differ the source is scaled to the
// destination by nearest pixel (raylib resamples with a filter; the game draws at equal sizes).
void ImageDraw(Image *dst, Image src, Rectangle srcRec, Rectangle dstRec, Color tint)
{
    if (!ImageUsable(dst) || !ImageUsable(&src)) return;
    if (srcRec.x < 0) { srcRec.width += srcRec.x; srcRec.x = 0; }
    if (srcRec.y < 0) { srcRec.height += srcRec.y; srcRec.y = 0; }
    if (srcRec.x + srcRec.width > src.width) srcRec.width = src.width - srcRec.x;
    if (srcRec.y + srcRec.height > src.height) srcRec.height = src.height - srcRec.y;
    int sw = (int)srcRec.width, sh = (int)srcRec.height;
    int dw = (int)dstRec.width, dh = (int)dstRec.height;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    int sx0 = (int)srcRec.x, sy0 = (int)srcRec.y, dx0 = (int)dstRec.x, dy0 = (int)dstRec.y;
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    int dstBytes = BytesPerPixel(dst->format), srcBytes = BytesPerPixel(src.format);
    for (int y = 0; y < dh; y++) {
        int ty = dy0 + y;
        if (ty < 0 || ty >= dst->height) continue;
        int sy = sy0 + (int)((long long)y * sh / dh);
        for (int x = 0; x < dw; x++) {
            int tx = dx0 + x;
            if (tx < 0 || tx >= dst->width) continue;
            int sx = sx0 + (int)((long long)x * sw / dw);
            Color s = ReadPixel((const unsigned char *)src.data + ((size_t)sy * src.width + sx) * srcBytes, src.format);
            if (tinted) s = Tint(s, tint);
            unsigned char *d = (unsigned char *)dst->data + ((size_t)ty * dst->width + tx) * dstBytes;
            WritePixel(d, dst->format, BlendOver(ReadPixel(d, dst->format), s));
        }
    }
}
