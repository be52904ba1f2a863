// The ground under the casters' projected boxes shows the shadow texture where the same camera drew it: black, by the
// texture's alpha. It lies a little above the pitch, so that it is not lost in the pitch's own depth, and writes its
// depth, so that where the projected boxes overlap the ground is darkened once.
#pragma name Custom/Shadow/Projected
#pragma blend alpha
#pragma depth write

#pragma vertex
vec3 Move(vec3 world) {
    return world + vec3(0, 0.02, 0);
}

#pragma pixel
vec4 Shade() {
    return vec4(0, 0, 0, texture(_MainTex, ScreenUV()).a * color.a);
}
