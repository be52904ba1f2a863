// The colour adjustment of a camera's picture. Brightness scales each pixel; saturation moves it from its grey of the
// same luminance toward its colour (0 grey, 1 as it was); contrast moves it from middle grey (0 flat, 1 as it was).
#pragma name Custom/Effects/ColorAdjust
#pragma blend off
#pragma depth off

uniform float _Brightness = 1;
uniform float _Saturation = 1;
uniform float _Contrast = 1;

vec4 Shade() {
    vec4 texel = MainTexel(uv0);
    vec3 shade = texel.rgb * _Brightness;
    float luminance = dot(shade, vec3(0.2125, 0.7154, 0.0721));
    shade = mix(vec3(luminance), shade, _Saturation);
    shade = mix(vec3(0.5), shade, _Contrast);
    return vec4(clamp(shade, 0.0, 1.0), texel.a);
}
