#version 330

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
