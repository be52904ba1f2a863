// A kit's base cloth painted in full: `_MainTex` as it stands, opaque.
#pragma name Custom/Role/PaintClothBase
#pragma blend off

vec4 Shade() {
    return vec4(MainTexel(uv0).rgb * color.rgb, 1);
}
