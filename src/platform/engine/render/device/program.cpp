#include "platform/engine/render/device/program.h"

#include "platform/runtime/console.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace qx::Engine {

namespace {

constexpr std::string_view VertexStage = R"(#version 300 es
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUV0;
layout(location = 3) in vec2 vertexUV1;
uniform mat4 qxTransform;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
out vec4 color;
out vec2 uv0;
out vec2 uv1;
out vec2 qxPosition;
void main() {
    color = vertexColor * _Color;
    uv0 = vertexUV0 * _MainTex_ST.xy + _MainTex_ST.zw;
    uv1 = vertexUV1;
    qxPosition = vertexPosition.xy;
    gl_Position = qxTransform * vec4(vertexPosition, 1);
}
)";

constexpr std::string_view FragmentPrologue = R"(
in vec4 color;
in vec2 uv0;
in vec2 uv1;
in vec2 qxPosition;
uniform vec4 _Time;
uniform vec4 qxClip;
uniform sampler2D qxAlphaTexture;
out vec4 qxResult;
vec4 MainTexel(vec2 uv) {
    vec4 texel = texture(_MainTex, uv);
#if QX_ALPHA_TEXTURE
    texel.a = texture(qxAlphaTexture, uv).r;
#endif
    return texel;
}
#line 1
)";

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

std::string FragmentStage(const ShaderSource& source, unsigned features) {
    // In the order of ShaderSource::Kind.
    static constexpr std::array declarations{"uniform float {0};\n", "uniform vec4 {0};\n",
                                             "uniform sampler2D {0};\nuniform vec4 {0}_ST;\n"};
    std::string text =
        fmt::format("#version 300 es\nprecision highp float;\n"
                    "#define QX_CLIP {}\n#define QX_ALPHA_TEXTURE {}\n#define QX_DISCARD_TRANSPARENT {}\n",
                    features & Program::Clip, features & Program::AlphaTexture, features & Program::DiscardTransparent);
    for (const ShaderSource::Property& property : source.properties)
        text += fmt::format(fmt::runtime(declarations[static_cast<size_t>(property.kind)]), property.name);
    return text.append(FragmentPrologue).append(source.code).append(FragmentEpilogue);
}

/// Gives the compiler's messages.
std::string AttachStage(GLuint program, GLenum kind, std::string_view text) {
    const GLuint stage = glCreateShader(kind);
    const GLchar* characters = text.data();
    const auto length = static_cast<GLint>(text.size());
    glShaderSource(stage, 1, &characters, &length);
    glCompileShader(stage);
    std::array<char, 1024> messages{};
    glGetShaderInfoLog(stage, messages.size(), nullptr, messages.data());
    glAttachShader(program, stage);
    glDeleteShader(stage);
    return messages.data();
}

}

std::optional<Program> Program::Compile(const ShaderSource& source, unsigned features) {
    GpuHandle handle(GpuHandle::Kind::Program, glCreateProgram());
    const GLuint id = handle.Id();
    AttachStage(id, GL_VERTEX_SHADER, VertexStage);
    const std::string messages = AttachStage(id, GL_FRAGMENT_SHADER, FragmentStage(source, features));
    glLinkProgram(id);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<char, 1024> linkMessages{};
        glGetProgramInfoLog(id, linkMessages.size(), nullptr, linkMessages.data());
        Console::Error(
            fmt::format("The shader \"{}\" does not compile.\n{}{}", source.name, messages, linkMessages.data()));
        return std::nullopt;
    }

    const auto place = [id](const std::string& name) { return glGetUniformLocation(id, name.c_str()); };
    Program program{std::move(handle), place("qxTransform"), place("qxClip"), place("qxAlphaTexture"), place("_Time")};
    for (const ShaderSource::Property& property : source.properties)
        program.properties.push_back({place(property.name), place(property.name + "_ST")});
    return program;
}

}
