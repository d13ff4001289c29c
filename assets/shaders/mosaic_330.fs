#version 330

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
