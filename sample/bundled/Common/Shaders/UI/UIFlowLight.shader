// Two slanting bands of light that sweep across a sprite. SetFlowTexMaterial sets the properties.
#pragma name Custom/UI/Flow Light

uniform vec4 _FlowlightColor = 1, 1, 1, 1;
uniform float _Power = 0.55;
uniform float _MoveSpeed = 5;
// Each is the square of a band's half width, as a share of the sprite.
uniform float _LargeWidth = 0.003;
uniform float _LittleWidth = 0.0003;
uniform float _SkewRadio = 0.2;
uniform float _Lengthlitandlar = 0.1;
// The sprite's part of the atlas.
uniform float _WidthRate = 1;
uniform float _HeightRate = 1;
uniform float _XOffset = 0;
uniform float _YOffset = 0;

float Band(float offset, float width) {
    return max(1.0 - offset * offset / max(width, 1e-9), 0.0);
}

vec4 Shade() {
    vec2 inSprite = (uv0 - vec2(_XOffset, _YOffset)) / vec2(_WidthRate, _HeightRate);
    // A sweep starts and ends well outside the sprite, and takes two seconds at a speed of 5.
    float front = fract(_Time.y * _MoveSpeed / 10.0) * 3.0 - 1.0;
    float ahead = inSprite.x - (inSprite.y - 0.5) * _SkewRadio - front;
    float light = Band(ahead, _LargeWidth) + Band(ahead + _Lengthlitandlar, _LittleWidth);
    vec4 picture = MainTexel(uv0) * color;
    return vec4(picture.rgb + _FlowlightColor.rgb * _FlowlightColor.a * _Power * light, picture.a);
}
