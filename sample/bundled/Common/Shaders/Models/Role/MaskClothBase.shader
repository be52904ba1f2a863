// A kit's base cloth from a mask: each channel of `_Mask` says how much of that channel's colour the cloth takes
// there, so a pixel that is half red and half green in the mask is half `_MaskRedChannel` and half
// `_MaskGreenChannel`. Where the mask is black the cloth is black. The generator's scene draws the badge over it.
#pragma name Custom/Role/MaskClothBase
#pragma blend off

uniform sampler2D _Mask;
uniform vec4 _MaskRedChannel = 1, 0, 0, 1;
uniform vec4 _MaskGreenChannel = 0, 1, 0, 1;
uniform vec4 _MaskBlueChannel = 0, 0, 1, 1;

vec4 Shade() {
    vec3 mask = texture(_Mask, uv0 * _Mask_ST.xy + _Mask_ST.zw).rgb;
    vec3 cloth = mask.r * _MaskRedChannel.rgb + mask.g * _MaskGreenChannel.rgb + mask.b * _MaskBlueChannel.rgb;
    return vec4(min(cloth, vec3(1)) * color.rgb, 1);
}
