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

// The square of how far `uv` lies outside `place`; 0 inside it. Squares compare as the distances do.
float Away(vec2 uv, vec4 place) {
    vec2 halfSize = place.zw * 0.5;
    vec2 outside = max(abs(uv - place.xy - halfSize) - halfSize, vec2(0));
    return dot(outside, outside);
}

// How much of the atlas's cell covers the kit at `uv`, printed over `place`; 0 outside it. The atlas is read wherever
// `uv` lies, so that its filtering sees the neighbours of a pixel at the print's edge as it sees those inside.
float Print(vec2 uv, vec4 place, vec4 cell) {
    vec2 inside = (uv - place.xy) / max(place.zw, vec2(1e-6));
    float ink = texture(_NameNumTex, cell.xy + inside * cell.zw).a;
    bool covers = place.z > 0.0 && place.w > 0.0 && all(greaterThanEqual(inside, vec2(0))) &&
                  all(lessThanEqual(inside, vec2(1)));
    return covers ? ink : 0.0;
}

vec4 Shade() {
    vec3 cloth = MainTexel(uv0).rgb * color.rgb;
    // The back and the shorts lie apart on the kit, so one read of the atlas serves each pixel: that of the print
    // nearer to it. A rasteriser that runs every branch for a block of pixels reads the texture once, not twice.
    bool onShorts = Away(uv0, _trouNumPos) < Away(uv0, _backNumPos);
    vec4 ink = onShorts ? _trouNumColor : _backNumColor;
    float covered = Print(uv0, onShorts ? _trouNumPos : _backNumPos, onShorts ? _uvwh2 : _uvwh1);
    return Lit(vec4(mix(cloth, ink.rgb, covered * ink.a), 1));
}
