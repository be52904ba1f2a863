#pragma once

#include "platform/engine/maths/vector4.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::Engine {

/// A shader's text, taken apart. The text is GLSL ES 3.00 that defines `vec4 Shade()`, the colour of one pixel:
///
///     #pragma name Custom/Fade
///     #pragma blend alpha            alpha (the default), additive or off
///     #pragma depth test             test (the default), write or off; writing without blending is opaque, drawn
///                                    first, and casts the sun's shadow; blended, it keeps later triangles of the same
///                                    draw from covering its pixels twice
///     #pragma cull off               off (the default) or back; front faces run clockwise
///     #pragma lighting pixels        pixels (the default) or corners: the sun's light and shadow are worked out at
///                                    the corners of each triangle and blended between them, which suits small flat
///                                    cards whose light is the same over each one but where a shadow's edge crosses it
///     uniform float _Amount = 1;     a property: float, vec4 (= 1, 0, 0, 1) or sampler2D, one to a line
///     vec4 Shade() { return MainTexel(uv0) * color * _Amount; }
///
/// It can use `uv0` and `uv1`; `color`, which is the vertex's times the property `_Color`; `_MainTex`, whose scale and
/// offset are already in `uv0`; `MainTexel(uv)`, which also heeds an alpha texture; `_Time`, whose y is the scaled
/// time; for each texture `<name>_ST`, its scale and offset; and `ScreenUV()`, where the pixel lies on the picture
/// being drawn, from 0 to 1 across it, which a reflection drawn from the same view reads.
///
/// For lit surfaces there are also `worldPosition` and `worldNormal` (not of length 1; zero where the mesh has no
/// normals), and these, which the device fills from the scene's sun, ambient light, shadow map and fog:
///
///     vec4 Lit(vec4 albedo)          albedo times Lighting(worldNormal), fogged; alpha as it is
///     vec3 Lighting(vec3 normal)     ambient light, plus the sun's by how much the normal faces it (all of it for a
///                                    zero normal), times Shadow()
///     float Shadow()                 1 in the sun, down to 1 - the light's shadow strength in its shadow
///     vec3 Fog(vec3 shade)           moved toward the fog colour by the distance from the camera; as it is without fog
///     vec4 Fogged(vec4 shade)        the same, keeping alpha
///     vec3 ViewDirection()           from the camera to the pixel, of length 1
///
/// The same text serves skinned meshes: the device moves the vertices by their bones before `Shade` sees them.
///
/// A shader may also move its vertices. The lines between `#pragma vertex` and `#pragma pixel` (or the end) then define
/// `vec3 Move(vec3 world)`, which takes a vertex's place in the world, after its bones, to where it is drawn. They can
/// use the properties, textures among them (read with `texelFetch` or `textureLod`), `_Time`, and the vertex's second
/// texture coordinates as the mesh gives them, `vertexUV1`; `worldPosition` in `Shade` is the moved place.
/// Nothing can then tell where a draw lies, and every camera that sees its layer draws it, unless the shader says how
/// it moves them:
///
///     #pragma flatten _LightDirection 0.02 -1
///
/// promises that `Move` takes each vertex at a height of -1 or more along the vec4 property's x, y and z (straight down
/// where its y is not below zero) to the ground, at a height of 0, and then puts it at the height 0.02; and each lower
/// vertex out of every camera's reach. A camera then leaves out such a draw where it cannot see the flattened box, and
/// draws a skinned figure that it lays down far off with fewer triangles, as it draws a solid one.
struct ShaderSource {
    enum class Blend { Alpha, Additive, Off };
    enum class Depth { Test, Write, Off };
    enum class Kind { Float, Vector, Texture };

    struct Property {
        std::string name;
        Kind kind;
        Vector4 initial;
    };

    /// Raises FormatException.
    static ShaderSource Parse(std::string_view text);
    const Property* FindProperty(std::string_view propertyName) const;

    std::string name;
    Blend blend = Blend::Alpha;
    Depth depth = Depth::Test;
    bool cullsBackFaces = false;
    /// What `#pragma lighting corners` asks.
    bool isLitAtCorners = false;
    /// Starts with `_MainTex` and `_Color`.
    std::vector<Property> properties;
    /// The text with the lines of pragmas and properties, and of the vertex part, left blank.
    std::string code;
    /// The vertex part, with every other line left blank.
    std::string vertexCode;
    /// Whether the vertex part holds any code.
    bool movesVertices = false;
    /// What `#pragma flatten` promises of `Move`.
    struct Flattening {
        /// A vec4 property.
        std::string direction;
        float level = 0;
        float floor = 0;
    };
    std::optional<Flattening> flattening;
};

}
