// canvas.cpp — pixel primitives and the PNG writer.
//
// The PNG is written by hand (signature, IHDR, one IDAT, IEND), compressed by our own deflate
// (deflate.cpp): the same canvas gives the same bytes on every machine and library version.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Keeps pictures as rows of RGBA bytes, top row first, with colour not multiplied by alpha, and
// writes them out as PNG. Shapes, blits and outlines all end in SetPixel or BlendPixel, which drop
// coordinates outside the canvas, so drawing may hang over an edge. Noise and dither values depend
// on their arguments alone, which keeps pictures repeatable. For output, the rows are filtered,
// compressed and wrapped in checksummed chunks, and the whole file is built in memory before it is
// opened on disk.
Canvas MakeCanvas(int width, int height, Rgba fill)
{
    Canvas c;
    c.width = width;
    c.height = height;
    c.pixels.resize((size_t)width * height * 4);
    for (size_t i = 0; i < c.pixels.size(); i += 4) {
        c.pixels[i] = fill.r;
        c.pixels[i + 1] = fill.g;
        c.pixels[i + 2] = fill.b;
        c.pixels[i + 3] = fill.a;
    }
    return c;
}

// Outside the canvas reads as transparent, so callers may probe past an edge.
Rgba GetPixel(const Canvas &c, int x, int y)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return {0, 0, 0, 0};
    const uint8_t *p = &c.pixels[((size_t)y * c.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Replaces all four channels, so a transparent colour erases.
void SetPixel(Canvas &c, int x, int y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    uint8_t *p = &c.pixels[((size_t)y * c.width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void BlendPixel(Canvas &c, int x, int y, Rgba s)
{
    // Leaving on zero source alpha also keeps oa above zero for the division below.
    if (x < 0 || y < 0 || x >= c.width || y >= c.height || s.a == 0) return;
    Rgba d = GetPixel(c, x, y);
    float sa = s.a / 255.0f, da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto chan = [&](uint8_t sc, uint8_t dc) {
        // Each colour is weighted by its share of the final alpha. Over an empty pixel da is 0 and
        // the source colour comes through unchanged; red 255 at alpha 128 over opaque black gives
        // 128.
        float v = (sc * sa + dc * da * (1 - sa)) / oa;
        return (uint8_t)std::lround(std::clamp(v, 0.0f, 255.0f));
    };
    SetPixel(c, x, y, {chan(s.r, d.r), chan(s.g, d.g), chan(s.b, d.b), (uint8_t)std::lround(oa * 255)});
}

void FillRect(Canvas &c, int x, int y, int w, int h, Rgba colour)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) SetPixel(c, i, j, colour);
}

void BlendRect(Canvas &c, int x, int y, int w, int h, Rgba colour)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) BlendPixel(c, i, j, colour);
}

void FillEllipse(Canvas &c, float cx, float cy, float rx, float ry, Rgba colour)
{
    for (int y = (int)std::floor(cy - ry); y <= (int)std::ceil(cy + ry); y++)
        for (int x = (int)std::floor(cx - rx); x <= (int)std::ceil(cx + rx); x++) {
            // Tests the pixel's centre. With cx = 2 and rx = 2, column 3 gives 0.75 and can be
            // inside, column 4 gives 1.25 and is out.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) SetPixel(c, x, y, colour);
        }
}

// Bresenham's line with both ends drawn; equal ends give one pixel.
void DrawLine(Canvas &c, int x0, int y0, int x1, int y1, Rgba colour)
{
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        SetPixel(c, x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Taken once so both tests below see the same error; when both pass, the step is diagonal.
        // From (0,0) to (3,1) the pixels are (0,0), (1,0), (2,1), (3,1).
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void BlitScaled(Canvas &dst, const Canvas &src, int dx, int dy, int scale)
{
    // A white tint changes nothing, since p * 255 / 255 is p.
    BlitTinted(dst, src, 0, 0, src.width, src.height, dx, dy, scale, {255, 255, 255, 255});
}

void BlitTinted(Canvas &dst, const Canvas &src, int sx, int sy, int sw, int sh, int dx, int dy,
                int scale, Rgba tint)
{
    for (int y = 0; y < sh; y++)
        for (int x = 0; x < sw; x++) {
            Rgba p = GetPixel(src, sx + x, sy + y);
            // Multiplies in int and truncates: 200 under a tint of 128 gives 100. Tint alpha fades
            // the picture the same way.
            p = {(uint8_t)(p.r * tint.r / 255), (uint8_t)(p.g * tint.g / 255),
                 (uint8_t)(p.b * tint.b / 255), (uint8_t)(p.a * tint.a / 255)};
            if (p.a == 0) continue;
            for (int j = 0; j < scale; j++)
                for (int i = 0; i < scale; i++) BlendPixel(dst, dx + x * scale + i, dy + y * scale + j, p);
        }
}

// Marks first and paints afterwards. Painting during the scan would make fresh outline pixels look
// filled, and the outline would spread.
void Outline(Canvas &c, int x, int y, int w, int h, Rgba outline)
{
    std::vector<uint8_t> mark((size_t)w * h, 0);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            if (GetPixel(c, x + i, y + j).a != 0) continue;
            bool touch = false;
            const int off[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto &o : off) {
                int nx = i + o[0], ny = j + o[1];
                // Neighbours outside the rectangle don't count, so an adjacent sprite on the same
                // sheet causes no outline here.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                if (GetPixel(c, x + nx, y + ny).a > 0 && !mark[(size_t)ny * w + nx]) touch = true;
            }
            if (touch) mark[(size_t)j * w + i] = 1;
        }
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (mark[(size_t)j * w + i]) SetPixel(c, x + i, y + j, outline);
}

// Expects t in 0..1, as there is no clamp before the cast to a byte. From 10 to 20 at 0.25 gives
// 12.5, rounded to 13.
Rgba Mix(Rgba a, Rgba b, float t)
{
    auto m = [t](uint8_t p, uint8_t q) { return (uint8_t)std::lround(p + (q - p) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Scales colour but keeps alpha; factors above 1 brighten until a channel reaches 255.
Rgba Shade(Rgba a, float f)
{
    auto s = [f](uint8_t p) { return (uint8_t)std::lround(std::clamp(p * f, 0.0f, 255.0f)); };
    return {s(a.r), s(a.g), s(a.b), a.a};
}

float Hash01(int x, int y, int seed)
{
    // Unsigned arithmetic makes overflow wrap predictably, and negative coordinates are fine.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stays below 1 and scaling it by 4 gives an index
    // of at most 3.
    return (h & 0xFFFFFF) / 16777216.0f;
}

float ValueNoise(float x, float y, int seed, int periodX)
{
    // Floor rather than a plain cast keeps fractions in 0..1 for negative input: -0.5 lies in cell
    // -1 with fraction 0.5.
    int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
    float fx = x - x0, fy = y - y0;
    // Smoothstep flattens the blend at cell borders, hiding the grid.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int xi, int yi) {
        // The second modulo fixes negative remainders: with period 16, -1 becomes 15. A period of
        // 0 turns wrapping off.
        if (periodX > 0) xi = ((xi % periodX) + periodX) % periodX;
        return Hash01(xi, yi, seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Bayer4(int x, int y)
{
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Thresholds run from 1/32 to 31/32, each once per 4 x 4 block, and average 0.5.
    return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

static void PutBigEndian(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back((uint8_t)(v >> 24));
    out.push_back((uint8_t)(v >> 16));
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

static uint32_t Crc32(const uint8_t *data, size_t n)
{
    static uint32_t table[256];
    // Entry 1 is nonzero once the table is built, so it marks the first call. Entry 0 could not,
    // as it stays 0.
    if (table[1] == 0)
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

static void PutChunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    PutBigEndian(out, (uint32_t)data.size());
    // The length field counts data only, while the checksum covers type and data, so start is
    // taken after the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

static int PaethPredictor(int a, int b, int c)
{
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties must go to a, then b, then c, as PNG decoders do, or the rows would decode wrongly. For
    // a = 10, b = 20, c = 15, p is 15 and c wins.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filters each row with the filter whose output has the smallest sum of absolute values,
// the usual heuristic; ties go to the lower filter number.
static std::vector<uint8_t> FilterRows(const Canvas &c)
{
    const int stride = c.width * 4;
    std::vector<uint8_t> out, trial(stride), best(stride);
    std::vector<uint8_t> zero(stride, 0);
    for (int y = 0; y < c.height; y++) {
        const uint8_t *row = &c.pixels[(size_t)y * stride];
        // The first row is predicted from an imaginary row of zeros.
        const uint8_t *up = y > 0 ? row - stride : zero.data();
        long bestScore = -1;
        int bestFilter = 0;
        for (int f = 0; f < 5; f++) {
            long score = 0;
            for (int i = 0; i < stride; i++) {
                // Four bytes back is the same channel of the pixel to the left.
                int a = i >= 4 ? row[i - 4] : 0, b = up[i], cc = i >= 4 ? up[i - 4] : 0;
                int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : PaethPredictor(a, b, cc);
                // The difference wraps modulo 256, and a decoder's addition wraps back.
                trial[i] = (uint8_t)(row[i] - pred);
                // Scores the byte as a signed value: 250 stands for -6 and costs 6.
                score += trial[i] < 128 ? trial[i] : 256 - trial[i];
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = f;
                best = trial;
            }
        }
        // Each row is preceded by its filter number, so it takes stride + 1 bytes.
        out.push_back((uint8_t)bestFilter);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

bool WritePng(const std::string &path, const Canvas &c)
{
    std::vector<uint8_t> packed = ZlibCompress(FilterRows(c));
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, (uint32_t)c.width);
    PutBigEndian(header, (uint32_t)c.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so the file is closed even after a short write, and because buffered data
    // may fail only then. A failure can leave a partial file behind.
    return std::fclose(f) == 0 && ok;
}
