#include "platform/engine/frame/time.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/device/program.h"
#include "platform/engine/render/gl.h"
#include "platform/engine/render/texture2d.h"

#include <GLES3/gl3.h>

namespace qx::Engine {

namespace {

using StencilMode = StencilState::Mode;

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

void SetVector(GLint location, Vector4 value) {
    glUniform4f(location, value.x, value.y, value.z, value.w);
}

unsigned FeaturesOf(const DrawCall& call) {
    const bool changesStencil = call.stencil.mode == StencilMode::Push || call.stencil.mode == StencilMode::Pop;
    return (call.clip ? Program::Clip : 0u) | (changesStencil ? Program::DiscardTransparent : 0u) |
           (Ref(call.alphaTexture) ? Program::AlphaTexture : 0u);
}

void ApplyShaderState(const ShaderSource& source, Device::DepthUse depthUse) {
    Switch(GL_BLEND, source.blend != ShaderSource::Blend::Off);
    if (source.blend == ShaderSource::Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, depthUse == Device::DepthUse::AsShaderSays && source.depth != ShaderSource::Depth::Off);
    glDepthMask(source.depth == ShaderSource::Depth::Write);
    Switch(GL_CULL_FACE, source.cullsBackFaces);
    glFrontFace(GL::invertCulling() ? GL_CCW : GL_CW);
}

void ApplyStencil(StencilState stencil) {
    const bool pops = stencil.mode == StencilMode::Pop;
    Switch(GL_STENCIL_TEST, stencil.mode != StencilMode::Off);
    glStencilFunc(GL_EQUAL, stencil.depth + pops, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, pops ? GL_DECR : stencil.mode == StencilMode::Push ? GL_INCR : GL_KEEP);
    const bool writes = stencil.writesColor && !pops;
    glColorMask(writes, writes, writes, writes);
}

}

void Device::Draw(const DrawCall& call, const Matrix4x4& viewProjection, DepthUse depthUse) {
    if (call.indices.empty())
        return;
    if (std::ranges::max(call.indices) >= call.vertices.size())
        throw ArgumentException("A triangle names a vertex that is not there.");
    const bool hasMaterial = call.material && !call.material->IsDestroyed();
    const Material& material = hasMaterial ? *call.material : *Material::BuiltIn(BuiltInShaders::UI);
    Ref<Shader> shader = material.shader();
    if (!shader || !Supports(*shader))
        shader = Shader::Find(BuiltInShaders::Error);
    const Program* program = ProgramOf(*shader, FeaturesOf(call));
    if (!program)
        return;

    glUseProgram(program->handle.Id());
    glUniformMatrix4fv(program->transform, 1, GL_FALSE, (viewProjection * call.transform).elements.data());
    SetVector(program->time, Vector4(0.05f, 1, 2, 3) * Time::time());
    if (call.clip)
        SetVector(program->clip, {call.clip->x, call.clip->y, call.clip->xMax(), call.clip->yMax()});
    SetProperties(*program, shader->Source(), material, call);
    ApplyShaderState(shader->Source(), depthUse);
    ApplyStencil(call.stencil);

    glBufferData(GL_ARRAY_BUFFER, call.vertices.size_bytes(), call.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, call.indices.size_bytes(), call.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_INT, nullptr);
}

bool Device::Supports(Shader& shader) {
    return ProgramOf(shader, 0);
}

const Program* Device::ProgramOf(Shader& shader, unsigned features) {
    if (!shader.programs)
        shader.programs = std::make_shared<ShaderPrograms>();
    const auto [entry, isNew] = shader.programs->byFeatures.try_emplace(features);
    auto& program = entry->second;
    if (isNew)
        program = Program::Compile(shader.Source(), features);
    return program ? &*program : nullptr;
}

void Device::SetProperties(const Program& program, const ShaderSource& source, const Material& material,
                           const DrawCall& call) {
    int unit = 0;
    for (size_t i = 0; i < source.properties.size(); ++i) {
        const std::string& name = source.properties[i].name;
        const Program::PropertyPlaces places = program.properties[i];
        switch (source.properties[i].kind) {
        case ShaderSource::Kind::Float:
            glUniform1f(places.value, material.GetFloat(name));
            break;
        case ShaderSource::Kind::Vector:
            SetVector(places.value, material.GetVector(name));
            break;
        case ShaderSource::Kind::Texture:
            SetVector(places.scaleAndOffset, material.TextureTransform(name));
            if (places.value >= 0)
                BindSampler(places.value, unit++,
                            i == 0 && call.texture ? call.texture : material.GetTexture(name).Get());
            break;
        }
    }
    if (program.alphaTexture >= 0)
        BindSampler(program.alphaTexture, unit, call.alphaTexture);
}

void Device::BindSampler(int location, int unit, Texture* texture) {
    // Reading the texture that is being drawn into has no defined result.
    const bool isUsable = Ref(texture) && texture->GetInstanceID() != targetId;
    glActiveTexture(GL_TEXTURE0 + unit);
    Bind(isUsable ? *texture : *Texture2D::whiteTexture());
    glUniform1i(location, unit);
}

}
