// The attack choice's marks on the pitch: the pass trails and the receiver's footprints. The picture's own colour and
// alpha in the tint that the choice gives them by how risky the pass is. They lie a little above the grass, and write
// no depth, so that the athletes stand over them.
#pragma name Custom/Match/SelectorMark
#pragma blend alpha
#pragma depth test
#pragma cull off

uniform vec4 _TintColor = 1, 1, 1, 1;

#pragma vertex
vec3 Move(vec3 world) {
    return world + vec3(0, 0.03, 0);
}

#pragma pixel
vec4 Shade() {
    vec4 texel = MainTexel(uv0);
    return vec4(texel.rgb * _TintColor.rgb, texel.a * _TintColor.a * color.a);
}
