// The low-detail crowd's cards, from a sheet of figures: four poses down it, the cards addressing the top one. The
// frames `_StartFrame` to `_EndFrame` loop at `_Speed` frames a second (0 holds the first); frame f shows pose
// (f - 1) mod 4. The shirts, the lower part of each figure, take `_FirstColor` and `_SecondColor` by turns across the
// sheet, so that a section wears its side's colours.
#pragma name Custom/Scene/CrowdSheet
#pragma blend alpha
// A card is small and flat, so the sun lights it alike all over: only a shadow's edge across it differs, which its
// corners blend.
#pragma lighting corners

uniform vec4 _FirstColor = 1, 1, 1, 1;
uniform vec4 _SecondColor = 1, 1, 1, 1;
uniform sampler2D _MaskTex;
uniform float _Speed = 6;
uniform float _StartFrame = 1;
uniform float _EndFrame = 4;

vec4 Shade() {
    float count = max(_EndFrame - _StartFrame + 1.0, 1.0);
    float frame = _StartFrame + mod(floor(_Time.y * max(_Speed, 0.0)), count);
    float pose = mod(max(frame - 1.0, 0.0), 4.0);
    vec2 uv = vec2(uv0.x, uv0.y - pose * 0.25);
    vec4 texel = MainTexel(uv);
    float inCell = fract(uv.y * 4.0);
    vec4 shirt = mod(floor(uv.x * 8.0), 2.0) < 0.5 ? _FirstColor : _SecondColor;
    vec3 albedo = inCell < 0.61 ? shirt.rgb : texel.rgb;
    return Lit(vec4(albedo, texel.a * color.a));
}
