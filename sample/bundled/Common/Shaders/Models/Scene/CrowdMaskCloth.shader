// The near crowd's cards, seated in the sheet's top pose: the shirts, the lower part of each figure, take the kit's
// `_MaskRedChannel` and `_MaskGreenChannel` by turns across the sheet. `_Mask` is the kit's mask, which the cards
// themselves do not need.
#pragma name Custom/Scene/CrowdMaskCloth
#pragma blend alpha
// A card is small and flat, so the sun lights it alike all over: only a shadow's edge across it differs, which its
// corners blend.
#pragma lighting corners

uniform sampler2D _Mask;
uniform vec4 _MaskRedChannel = 1, 1, 1, 1;
uniform vec4 _MaskGreenChannel = 1, 1, 1, 1;
uniform vec4 _MaskBlueChannel = 1, 1, 1, 1;

vec4 Shade() {
    vec4 texel = MainTexel(uv0);
    vec4 shirt = mod(floor(uv0.x * 8.0), 2.0) < 0.5 ? _MaskRedChannel : _MaskGreenChannel;
    vec3 albedo = fract(uv0.y * 4.0) < 0.61 ? shirt.rgb : texel.rgb;
    return Lit(vec4(albedo, texel.a * color.a));
}
