#version 330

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
