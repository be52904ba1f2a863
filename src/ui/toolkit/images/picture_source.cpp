/*
 * Supplies picture components with sprites, decoded from bytes or loaded from a path, and with
 * private copies of materials. The decoded sprite, its texture and the latest copy belong to the
 * component and are destroyed with it; what comes from a path is not destroyed here.
 */
#include "ui/toolkit/images/picture_source.h"

#include "platform/engine/canvas/graphics/raw_image.h"
#include "resources/res_manager.h"
#include "ui/toolkit/shaders.h"

namespace qx {

using namespace Engine;

void PictureSource::SetMaterialDirty() {
    for (const Ref<UI::Graphic>& graphic : Targets())
        graphic->SetMaterialDirty();
}

bool PictureSource::HasPackedSpritesShader(const Ref<UI::Graphic>& graphic) {
    return graphic->material()->shaderName() == ToolkitShaders::PackedSprites;
}

std::vector<Ref<UI::Graphic>> PictureSource::Targets() const {
    std::vector<Ref<UI::Graphic>> targets{GetComponent<UI::Image>(), GetComponent<UI::RawImage>()};
    std::erase(targets, nullptr);
    return targets;
}

// The sprite spans the whole texture: 256 by 128 pixels give Rect(0, 0, 256, 128). The fields are
// overwritten, so callers run DestroyDecoded first.
Ref<Sprite> PictureSource::DecodeSource() {
    _CreatedTex = ResManager::LoadTexFromBytes(Source);
    _CreatedSprite = Sprite::Create(_CreatedTex, Rect(0, 0, _CreatedTex->width(), _CreatedTex->height()));
    _CreatedSprite->name(_CreatedTex->name());
    return _CreatedSprite;
}

void PictureSource::DestroyDecoded() {
    Destroy(std::exchange(_CreatedSprite, nullptr));
    Destroy(std::exchange(_CreatedTex, nullptr));
}

// An empty path, a resource that is no sprite and a sprite without a texture all give null, so
// callers need just one check.
Ref<Sprite> PictureSource::LoadPath() const {
    const Ref<Sprite> sprite = Path.empty() ? nullptr : TryCast<Sprite>(ResManager::LoadRes(Path));
    return sprite && sprite->texture() ? sprite : nullptr;
}

Ref<Material> PictureSource::CopyMaterial(const Ref<Material>& baseMaterial) {
    // The earlier copy is let go rather than destroyed: a script that only reads materialForRendering also gets here,
    // and the canvas goes on drawing with that copy.
    m_RenderMaterial = New<Material>(baseMaterial);
    m_RenderMaterial->name("DynPacked  (" + baseMaterial->name() + ")");
    return m_RenderMaterial;
}

// The field is emptied before the graphics are marked dirty, so a rebuild does not find the
// destroyed copy in it.
void PictureSource::DropMaterial() {
    Destroy(std::exchange(m_RenderMaterial, nullptr));
    SetMaterialDirty();
}

void PictureSource::OnDestroy() {
    DestroyDecoded();
    DropMaterial();
}

}
