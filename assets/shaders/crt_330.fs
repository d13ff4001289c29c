#version 330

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
