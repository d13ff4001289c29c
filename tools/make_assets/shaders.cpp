// shaders.cpp — the four GLSL 330 fragment shaders, written to shaders/ by the generator.
//
// Each runs behind the layer's default vertex shader (inputs fragTexCoord and fragColor,
// uniforms texture0 and colDiffuse, output finalColor) and uses every uniform it declares, so
// that the compiler keeps them all and the game finds each location; the CRT filter declares
// neither colDiffuse nor fragColor (see there).
#include "shaders.h"

#include <cstdio>

namespace {

// Mosaic: the picture in square blocks mosaic_size of the width across; aspect (width over
// height) makes the blocks square on screen. At 0 the picture passes through untouched. The
// blocks cut by the picture's edge take their colour from the edge texel nearest their centre,
// not from the far side of the picture, which a repeating texture would wrap round to.
const char *MOSAIC = R"(#version 330

in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D texture0;
uniform vec4 colDiffuse;
uniform float mosaic_size;
uniform float aspect;

out vec4 finalColor;

void main()
{
    vec2 uv = fragTexCoord;
    if (mosaic_size > 0.0001)
    {
        vec2 block = vec2(mosaic_size, mosaic_size*aspect);
        uv = (floor(uv/block) + 0.5)*block;
        vec2 halfTexel = 0.5/vec2(textureSize(texture0, 0));
        uv = clamp(uv, halfTexel, 1.0 - halfTexel);
    }
    finalColor = texture(texture0, uv)*colDiffuse*fragColor;
}
)";

// CRT: a gentle barrel curve (corners stay on screen), a faint red and blue fringe of under
// a pixel, dark lines between the scanlines of a 512-line tube, and a soft vignette.
//
// The curve starts from the centre of the screen pixel being drawn, not from the interpolated
// coordinate as it comes: drivers round that coordinate differently for the window and for an
// off-screen target, and where the curve lands on a texel's edge a last-bit difference picks
// the neighbouring texel. From the pixel's centre the picture is the same in every target.
//
// The game copies its scene through it untinted, so colDiffuse and the vertex colour are both
// exactly 1.0 there: the filter leaves them out rather than multiply every pixel by them.
//
// The scanline is 0.5 + 0.5 cos(pi y) over the tube's rows y, which is sin^2(pi x) for x the
// position within the two-row period less one half (-0.5 .. 0.5). The sine's series to the
// ninth power is within 0.00001 of it there: the same picture, for a handful of multiplies
// where a software rasteriser would reduce and evaluate a cosine at every pixel.
const char *CRT = R"(#version 330

in vec2 fragTexCoord;

uniform sampler2D texture0;
uniform vec2 size;

out vec4 finalColor;

const float CURVE = 0.018;

void main()
{
    vec2 pixel = (floor(fragTexCoord*size) + 0.5)/size;
    vec2 centred = pixel*2.0 - 1.0;
    centred *= (1.0 + CURVE*dot(centred, centred))/(1.0 + 2.0*CURVE);
    vec2 uv = centred*0.5 + 0.5;
    vec2 texel = 1.0/size;

    vec4 base = texture(texture0, uv);
    float red = texture(texture0, uv + vec2(0.6*texel.x, 0.0)).r;
    float blue = texture(texture0, uv - vec2(0.6*texel.x, 0.0)).b;
    vec3 colour = vec3(mix(base.r, red, 0.5), base.g, mix(base.b, blue, 0.5));

    float x = fract(uv.y*size.y*0.5) - 0.5;
    float z = x*x;
    float s = x*(3.14159265 + z*(-5.16771278 + z*(2.55016404 + z*(-0.59926453 + z*0.08214589))));
    float line = s*s;
    colour *= 1.06 - 0.14*line;

    float edge = dot(centred, centred);
    colour *= 1.0 - 0.12*edge*edge;

    finalColor = vec4(colour, base.a);
}
)";

// Wave: each row slides sideways and each column up and down along sine waves that travel
// with time; amplitudes are in pixels, frequencies in waves across the picture.
const char *WAVE = R"(#version 330

in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D texture0;
uniform vec4 colDiffuse;
uniform float secondes;
uniform float freqX;
uniform float freqY;
uniform float ampX;
uniform float ampY;
uniform float speedX;
uniform float speedY;
uniform vec2 size;

out vec4 finalColor;

void main()
{
    const float TAU = 6.28318531;
    vec2 uv = fragTexCoord;
    uv.x += sin(TAU*freqX*fragTexCoord.y + speedX*secondes)*ampX/size.x;
    uv.y += sin(TAU*freqY*fragTexCoord.x + speedY*secondes)*ampY/size.y;
    finalColor = texture(texture0, uv)*colDiffuse*fragColor;
}
)";

// Scroll: the picture moved by (offset_x, offset_y) of its size, wrapping around.
const char *SCROLL = R"(#version 330

in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D texture0;
uniform vec4 colDiffuse;
uniform float offset_x;
uniform float offset_y;

out vec4 finalColor;

void main()
{
    vec2 uv = fract(fragTexCoord + vec2(offset_x, offset_y));
    finalColor = texture(texture0, uv)*colDiffuse*fragColor;
}
)";

bool WriteText(const std::string &path, const char *text)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fputs(text, f) >= 0;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool WriteShaders(const std::string &folder)
{
    return WriteText(folder + "/crt_330.fs", CRT) && WriteText(folder + "/mosaic_330.fs", MOSAIC) &&
           WriteText(folder + "/wave_330.fs", WAVE) && WriteText(folder + "/scroll_xy_330.fs", SCROLL);
}
