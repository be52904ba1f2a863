/*
 * Builds a GL program from a shader's own code and a set of feature bits. The bits become
 * preprocessor defines at the head of both stages, and the shader's code is set between fixed GLSL
 * text that declares its inputs and calls its functions. Compile joins, compiles and links the
 * stages, then looks up the uniforms. Two further queries search the shader's code for names that
 * the fixed text offers, so those names and the GLSL must change together.
 */
#include "platform/engine/render/device/program.h"

#include "platform/runtime/console.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <span>

namespace qx::Engine {

namespace {

/// For both stages: the sun, and how much of its light reaches a place in the world.
constexpr std::string_view SunLight = R"(
uniform vec3 qxToLight;
uniform vec3 qxLightColor;
uniform vec3 qxAmbient;
uniform highp sampler2DShadow qxShadowMap;
uniform mat4 qxWorldToShadow;
// Strength, bias, the share of the map in use, and the size of a texel.
uniform vec4 qxShadow;
// Where a place in the world lies in the shadow map: its texture coordinates, and its depth as z.
vec3 ShadowPlaceOf(vec3 world) {
    return (qxWorldToShadow * vec4(world, 1)).xyz;
}
float ShadowAtPlace(vec3 place) {
#if !QX_SHADOWS
    return 1.0;
#else
    if (any(lessThan(place, vec3(0))) || any(greaterThan(place, vec3(qxShadow.zz, 1))))
        return 1.0;
    // One filtered lookup compares the four texels around the place and blends the answers, which softens the edge
    // over a texel, for hard and soft shadows alike: a wider edge of more lookups costs every lit pixel of a large
    // surface once for each lookup on a software rasterizer, and shows only along the edges of thin shadows.
    float lit = texture(qxShadowMap, vec3(place.xy, place.z - qxShadow.y));
    return 1.0 - qxShadow.x * (1.0 - lit);
#endif
}
float ShadowAt(vec3 world) {
    return ShadowAtPlace(ShadowPlaceOf(world));
}
float FacingOf(vec3 normal) {
    // What has no normals is lit as if it faced the sun.
    return dot(normal, normal) > 0.0 ? max(dot(normalize(normal), qxToLight), 0.0) : 1.0;
}
vec3 LightingOfFacing(float facing, float shadow) {
    return qxAmbient + qxLightColor * (facing > 0.0 ? facing * shadow : 0.0);
}
vec3 LightingAt(vec3 normal, float shadow) {
    return LightingOfFacing(FacingOf(normal), shadow);
}
)";

// The text must keep its literal "void main()", where VertexStageOf splits it to insert the
// shader's Move. It declares qxWorldToShadow itself only without QX_VERTEX_FACING, because that
// feature brings in SunLight, which declares it already. Skinning blends matrix rows before the
// object's own transform, and the 192 rows hold 64 bones at three rows each, so bone indices run
// from 0 to 63.
constexpr std::string_view VertexStage = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUV0;
layout(location = 3) in vec2 vertexUV1;
layout(location = 4) in vec3 vertexNormal;
uniform mat4 qxObjectToWorld;
uniform mat4 qxViewProjection;
uniform mat4 qxNormalMatrix;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
out vec4 color;
out vec2 uv0;
out vec2 uv1;
out vec2 qxPosition;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 qxClipPosition;
#if QX_VERTEX_LIGHTING
out float qxVertexShadow;
out vec3 qxVertexLight;
#else
#if QX_SHADOWS
// The shadow map's coordinates follow the place in the world without perspective, so that blending them between the
// corners gives at each pixel what working them out there would, and spares each pixel a product with a matrix.
#if !QX_VERTEX_FACING
uniform mat4 qxWorldToShadow;
#endif
out vec3 qxShadowPlace;
#endif
#if QX_VERTEX_FACING
// One value over each triangle whose corners share a normal.
out float qxVertexFacing;
#endif
#endif
// A draw may be made again over its own pixels by another variant of its shader, which must meet the same depth.
invariant gl_Position;
#if QX_SKINNED
layout(location = 5) in uvec4 vertexBones;
layout(location = 6) in vec4 vertexWeights;
// Three rows of each bone's matrix; the fourth is always (0, 0, 0, 1).
uniform vec4 qxBones[192];
void AddBone(uint bone, float weight, inout vec4 rows[3]) {
    int first = int(bone) * 3;
    rows[0] += qxBones[first] * weight;
    rows[1] += qxBones[first + 1] * weight;
    rows[2] += qxBones[first + 2] * weight;
}
#endif
void main() {
    vec4 position = vec4(vertexPosition, 1);
    vec3 normal = vertexNormal;
#if QX_SKINNED
    // A vertex that no bone moves stays where the mesh has it.
    if (dot(vertexWeights, vec4(1)) > 0.0) {
        vec4 rows[3] = vec4[3](vec4(0), vec4(0), vec4(0));
        AddBone(vertexBones.x, vertexWeights.x, rows);
        AddBone(vertexBones.y, vertexWeights.y, rows);
#if QX_BONE_SLOTS > 2
        AddBone(vertexBones.z, vertexWeights.z, rows);
        AddBone(vertexBones.w, vertexWeights.w, rows);
#endif
        position = vec4(dot(rows[0], position), dot(rows[1], position), dot(rows[2], position), 1);
        normal = vec3(dot(rows[0].xyz, normal), dot(rows[1].xyz, normal), dot(rows[2].xyz, normal));
    }
#endif
    color = vertexColor * _Color;
    uv0 = vertexUV0 * _MainTex_ST.xy + _MainTex_ST.zw;
    uv1 = vertexUV1;
    qxPosition = vertexPosition.xy;
    vec4 world = qxObjectToWorld * position;
#if QX_MOVES
    world.xyz = Move(world.xyz);
#endif
    worldPosition = world.xyz;
    worldNormal = mat3(qxNormalMatrix) * normal;
#if QX_VERTEX_LIGHTING
    qxVertexShadow = ShadowAt(world.xyz);
    qxVertexLight = LightingAt(worldNormal, qxVertexShadow);
#else
#if QX_SHADOWS
    qxShadowPlace = (qxWorldToShadow * world).xyz;
#endif
#if QX_VERTEX_FACING
    qxVertexFacing = FacingOf(worldNormal);
#endif
#endif
    gl_Position = qxViewProjection * world;
    qxClipPosition = gl_Position;
}
)";

// Follows the property declarations, since MainTexel reads _MainTex unless the white variant is
// chosen. Fog mixes toward the fog color by distance from the camera: in linear mode with start 10
// and end 30, a pixel 15 away gets (30 - 15) / 20 = 0.75, so it keeps three quarters of its shade.
// The closing #line directive makes compiler messages count lines from the start of the shader's
// own code.
constexpr std::string_view FragmentPrologue = R"(
in vec4 color;
in vec2 uv0;
in vec2 uv1;
in vec2 qxPosition;
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 qxClipPosition;
#if QX_VERTEX_LIGHTING
in float qxVertexShadow;
in vec3 qxVertexLight;
#else
#if QX_SHADOWS
in vec3 qxShadowPlace;
#endif
#if QX_VERTEX_FACING
in float qxVertexFacing;
#endif
#endif
uniform vec4 _Time;
uniform vec4 qxClip;
uniform sampler2D qxAlphaTexture;
uniform vec3 qxCameraPosition;
uniform vec4 qxFogColor;
// Unused, density, start and end.
uniform vec4 qxFog;
out vec4 qxResult;
vec2 ScreenUV() {
    return qxClipPosition.xy / qxClipPosition.w * 0.5 + 0.5;
}
vec4 MainTexel(vec2 uv) {
#if QX_WHITE_MAIN_TEXTURE
    vec4 texel = vec4(1);
#else
    vec4 texel = texture(_MainTex, uv);
#endif
#if QX_ALPHA_TEXTURE
    texel.a = texture(qxAlphaTexture, uv).r;
#endif
    return texel;
}
float Shadow() {
#if QX_VERTEX_LIGHTING
    return qxVertexShadow;
#elif QX_SHADOWS
    return ShadowAtPlace(qxShadowPlace);
#else
    return ShadowAt(worldPosition);
#endif
}
vec3 Lighting(vec3 normal) {
    return LightingAt(normal, Shadow());
}
vec3 ViewDirection() {
    return normalize(worldPosition - qxCameraPosition);
}
vec3 Fog(vec3 shade) {
#if QX_FOG == 0
    return shade;
#else
    float away = length(worldPosition - qxCameraPosition);
#if QX_FOG == 1
    float clear = (qxFog.w - away) / max(qxFog.w - qxFog.z, 1e-6);
#elif QX_FOG == 2
    float clear = exp(-qxFog.y * away);
#else
    float clear = exp(-(qxFog.y * away) * (qxFog.y * away));
#endif
    return mix(qxFogColor.rgb, shade, clamp(clear, 0.0, 1.0));
#endif
}
vec4 Fogged(vec4 shade) {
    return vec4(Fog(shade.rgb), shade.a);
}
vec4 Lit(vec4 albedo) {
#if QX_VERTEX_LIGHTING
    return Fogged(vec4(albedo.rgb * qxVertexLight, albedo.a));
#elif QX_VERTEX_FACING
    return Fogged(vec4(albedo.rgb * LightingOfFacing(qxVertexFacing, Shadow()), albedo.a));
#else
    return Fogged(vec4(albedo.rgb * Lighting(worldNormal), albedo.a));
#endif
}
#line 1
)";

// Calls Shade, which the shader's own code has to define. The clip rectangle is tested against the
// mesh's own x and y, before bones, Move or the object's transform, and it includes its lower
// edges but not its upper ones, so two rectangles that share an edge never both draw a pixel
// there.
constexpr std::string_view FragmentEpilogue = R"(
void main() {
    qxResult = Shade();
#if QX_CLIP
    if (any(lessThan(qxPosition, qxClip.xy)) || any(greaterThanEqual(qxPosition, qxClip.zw)))
        discard;
#endif
#if QX_DISCARD_TRANSPARENT
    if (qxResult.a < 0.001)
        discard;
#endif
}
)";

std::string Defines(unsigned features) {
    // The version directive has to come before everything else in a stage. Clip, AlphaTexture,
    // DiscardTransparent and Skinned are written as their raw bits, such as 8 for Skinned, which
    // serves because the stages only test them for zero. Fog is a number from 0 to 3: its two bits
    // are masked and divided by 64, so 128 gives 2, the exponential kind.
    return fmt::format(
        "#version 300 es\nprecision highp float;\nprecision highp int;\n"
        "#define QX_CLIP {}\n#define QX_ALPHA_TEXTURE {}\n#define QX_DISCARD_TRANSPARENT {}\n"
        "#define QX_SKINNED {}\n#define QX_BONE_SLOTS {}\n#define QX_SHADOWS {}\n#define QX_VERTEX_LIGHTING {}\n"
        "#define QX_VERTEX_FACING {}\n#define QX_FOG {}\n#define QX_WHITE_MAIN_TEXTURE {}\n",
        features & Program::Clip, features & Program::AlphaTexture, features & Program::DiscardTransparent,
        features & Program::Skinned, features & Program::TwoBoneSlots ? 2 : 4, (features & Program::Shadows) ? 1 : 0,
        (features & Program::VertexLighting) ? 1 : 0, (features & Program::VertexFacing) ? 1 : 0,
        (features & Program::Fog) / Program::LinearFog, (features & Program::WhiteMainTexture) ? 1 : 0);
}

/// With the properties (of a texture, its sampler alone), and the shader's own code, where it moves its vertices.
std::string VertexStageOf(const ShaderSource& source, unsigned features) {
    // In the order of ShaderSource::Kind.
    static constexpr std::array declarations{"float", "vec4", "sampler2D"};
    std::string text = Defines(features);
    // Only these two features call ShadowAt, LightingAt or FacingOf in the vertex stage. Where
    // both are set, the stage's conditionals let VertexLighting win.
    if (features & (Program::VertexLighting | Program::VertexFacing))
        text.append(SunLight);
    if (!source.movesVertices)
        return text.append("#define QX_MOVES 0\n").append(VertexStage);
    text += "#define QX_MOVES 1\nuniform vec4 _Time;\n";
    // Move may read the shader's properties, so they are declared ahead of it. _Color is left out
    // because VertexStage declares it, and a second declaration would not compile. The array is
    // indexed by the property's kind, so a new kind needs an entry here and in FragmentStage.
    for (const ShaderSource::Property& property : source.properties)
        if (property.name != "_Color")
            text += fmt::format("uniform {} {};\n", declarations[static_cast<size_t>(property.kind)], property.name);
    // The stage's main comes after the shader's Move, which it calls.
    const size_t main = VertexStage.find("void main()");
    return text.append(VertexStage.substr(0, main))
        .append("#line 1\n")
        .append(source.vertexCode)
        .append(VertexStage.substr(main));
}

std::string FragmentStage(const ShaderSource& source, unsigned features) {
    // In the order of ShaderSource::Kind.
    static constexpr std::array declarations{"uniform float {0};\n", "uniform vec4 {0};\n",
                                             "uniform sampler2D {0};\nuniform vec4 {0}_ST;\n"};
    std::string text = Defines(features);
    // A texture yields two uniforms: _MainTex gives the sampler _MainTex and the vec4 _MainTex_ST.
    // The format is picked at run time, which is why it goes through fmt::runtime.
    for (const ShaderSource::Property& property : source.properties)
        text += fmt::format(fmt::runtime(declarations[static_cast<size_t>(property.kind)]), property.name);
    // GLSL needs a declaration before its use, which fixes this order: the prologue uses the
    // properties and SunLight, the shader's code uses the prologue, and the epilogue calls Shade.
    return text.append(SunLight).append(FragmentPrologue).append(source.code).append(FragmentEpilogue);
}

/// Gives the compiler's messages.
std::string AttachStage(GLuint program, GLenum kind, std::string_view text) {
    const GLuint stage = glCreateShader(kind);
    const GLchar* characters = text.data();
    const auto length = static_cast<GLint>(text.size());
    // The length is passed because a string_view need not end in a null character.
    glShaderSource(stage, 1, &characters, &length);
    glCompileShader(stage);
    std::array<char, 1024> messages{};
    // A log longer than the buffer is cut short but still ends in a null character. The zeroed
    // buffer reads as an empty string if nothing is written.
    glGetShaderInfoLog(stage, messages.size(), nullptr, messages.data());
    glAttachShader(program, stage);
    // GL only marks the stage for deletion while it is attached, so it lives on for the link and
    // goes when the program is deleted.
    glDeleteShader(stage);
    return messages.data();
}

}

namespace {

/// The code with each comment blanked out, so that a word of one names nothing.
std::string WithoutComments(const std::string& code) {
    std::string kept = code;
    for (size_t at = 0; at + 1 < kept.size(); ++at) {
        if (kept[at] != '/' || (kept[at + 1] != '/' && kept[at + 1] != '*'))
            continue;
        const bool isLine = kept[at + 1] == '/';
        const size_t found = isLine ? kept.find('\n', at) : kept.find("*/", at + 2);
        const size_t end = found == std::string::npos ? kept.size() : isLine ? found : found + 2;
        std::fill(kept.begin() + static_cast<std::ptrdiff_t>(at), kept.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        // The loop steps on to the character after the comment, which may begin another.
        at = end - 1;
    }
    return kept;
}

/// Whether the shader's own code names any of them, as a whole word outside its comments.
bool NamesAny(const ShaderSource& source, std::span<const std::string_view> names) {
    const auto isOfAName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const std::string* written : {&source.code, &source.vertexCode}) {
        const std::string code = WithoutComments(*written);
        for (const std::string_view name : names)
            for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
                const size_t end = at + name.size();
                // Both neighbours must be something other than a letter, digit or underscore, so
                // "Shadow" is not found inside "ShadowAt" or "qxShadow". A match that fails this
                // only moves the search on by one character.
                if ((at == 0 || !isOfAName(code[at - 1])) && (end == code.size() || !isOfAName(code[end])))
                    return true;
            }
    }
    return false;
}

}

bool Program::ReadsTheLight(const ShaderSource& source) {
    // What the stages declare for a shader's code about the sun, above.
    static constexpr std::array<std::string_view, 19> names{
        "Lit",           "Lighting",      "LightingAt",      "LightingOfFacing", "FacingOf",
        "Shadow",        "ShadowAt",      "qxToLight",       "qxLightColor",     "qxAmbient",
        "qxShadow",      "qxShadowMap",   "qxWorldToShadow", "qxVertexLight",    "qxVertexShadow",
        "ShadowAtPlace", "ShadowPlaceOf", "qxShadowPlace",   "qxVertexFacing"};
    // A name offered by the stages but absent from the list would make a shader that uses it count
    // as unlit. The opposite error is harmless to the picture: a local variable that happens to be
    // called Shadow merely gives true.
    return NamesAny(source, names);
}

bool Program::ReadsMainTexel(const ShaderSource& source) {
    // Code that samples _MainTex directly does not count, because WhiteMainTexture alters only
    // what MainTexel returns.
    static constexpr std::array<std::string_view, 1> names{"MainTexel"};
    return NamesAny(source, names);
}

std::optional<Program> Program::Compile(const ShaderSource& source, unsigned features) {
    // The handle owns the program from the start, so the early return below queues it for
    // deletion.
    GpuHandle handle(GpuHandle::Kind::Program, glCreateProgram());
    const GLuint id = handle.Id();
    const std::string vertexMessages = AttachStage(id, GL_VERTEX_SHADER, VertexStageOf(source, features));
    const std::string messages = AttachStage(id, GL_FRAGMENT_SHADER, FragmentStage(source, features));
    // Neither stage's compile status is checked, since a stage that failed to compile makes the
    // link fail too. The messages of both are kept until then for the log.
    glLinkProgram(id);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<char, 1024> linkMessages{};
        glGetProgramInfoLog(id, linkMessages.size(), nullptr, linkMessages.data());
        Console::Error(fmt::format("The shader \"{}\" does not compile.\n{}{}{}", source.name, vertexMessages, messages,
                                   linkMessages.data()));
        return std::nullopt;
    }

    // The lambda holds a copy of the id, so it still works after the handle has been moved into
    // the result. GL gives -1 for a uniform that the linked program does not use.
    const auto place = [id](const std::string& name) { return glGetUniformLocation(id, name.c_str()); };
    Program program{
        .handle = std::move(handle),
        .objectToWorld = place("qxObjectToWorld"),
        .viewProjection = place("qxViewProjection"),
        .normalMatrix = place("qxNormalMatrix"),
        .bones = place("qxBones"),
        .clip = place("qxClip"),
        .alphaTexture = place("qxAlphaTexture"),
        .time = place("_Time"),
        .toLight = place("qxToLight"),
        .lightColor = place("qxLightColor"),
        .ambient = place("qxAmbient"),
        .cameraPosition = place("qxCameraPosition"),
        .fogColor = place("qxFogColor"),
        .fog = place("qxFog"),
        .shadowMap = place("qxShadowMap"),
        .worldToShadow = place("qxWorldToShadow"),
        .shadow = place("qxShadow"),
    };
    if (program.shadowMap >= 0) {
        // Its own unit for good: a unit may not serve two kinds of sampler.
        glUseProgram(id);
        glUniform1i(program.shadowMap, ShadowMapUnit);
    }
    // Entries are added in step with the source's properties, so one index serves both lists.
    // FragmentStage declares the _ST uniform for textures only, so a float or vec4 property
    // normally has -1 as its second place.
    for (const ShaderSource::Property& property : source.properties)
        program.properties.push_back({place(property.name), place(property.name + "_ST")});
    return program;
}

}
