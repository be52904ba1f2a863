// The kit an athlete wears: the base cloth `_MainTex`, lit, with the athlete's name and number printed on it from
// the team's atlas `_NameNumTex`. `_uvwh1` is the athlete's cell of the atlas (left, bottom, width, height) and
// `_uvwh2` the part of it that holds the number. The whole cell is printed on the back in `_backNumColor` inside
// `_backNumPos`, and the number alone on the shorts in `_trouNumColor` inside `_trouNumPos`; both rectangles are
// (left, bottom, width, height) in the kit's texture coordinates. The atlas's alpha says where the print covers.
#pragma name Custom/Role/KitCloth
#pragma blend off
#pragma depth write
#pragma cull back

uniform sampler2D _NameNumTex;
uniform vec4 _backNumColor = 1, 1, 1, 1;
uniform vec4 _trouNumColor = 1, 1, 1, 1;
uniform vec4 _uvwh1 = 0, 0, 0.2, 0.25;
uniform vec4 _uvwh2 = 0, 0, 0.2, 0.1825;
uniform vec4 _backNumPos = 0, 0, 0, 0;
uniform vec4 _trouNumPos = 0, 0, 0, 0;

// How much of the atlas's cell covers the kit at `uv`, printed over `place`; 0 outside it.
float Print(vec2 uv, vec4 place, vec4 cell) {
    if (place.z <= 0.0 || place.w <= 0.0)
        return 0.0;
    vec2 inside = (uv - place.xy) / place.zw;
    if (any(lessThan(inside, vec2(0))) || any(greaterThan(inside, vec2(1))))
        return 0.0;
    return texture(_NameNumTex, cell.xy + inside * cell.zw).a;
}

vec4 Shade() {
    vec3 cloth = MainTexel(uv0).rgb * color.rgb;
    cloth = mix(cloth, _backNumColor.rgb, Print(uv0, _backNumPos, _uvwh1) * _backNumColor.a);
    cloth = mix(cloth, _trouNumColor.rgb, Print(uv0, _trouNumPos, _uvwh2) * _trouNumColor.a);
    return Lit(vec4(cloth, 1));
}
