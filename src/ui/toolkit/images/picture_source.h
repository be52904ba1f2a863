#pragma once

#include "platform/engine/assets/text_asset.h"
#include "platform/engine/canvas/graphics/image.h"

namespace qx {

/// Loads a picture for the image or raw image on its scene object, and adapts their material to it.
class REFLECT PictureSource : public Engine::Behaviour, public Engine::UI::IMaterialModifier {
public:
    /// The asset path of a sprite.
    std::string Path;
    /// An encoded picture, which comes before the path.
    Ref<Engine::TextAsset> Source;

    void SetMaterialDirty();

protected:
    PictureSource() = default;

    /// A sprite or texture that is cut from a sheet has a "?" in its name.
    static bool IsPacked(const Ref<Engine::EngineObject>& picture) {
        return picture && picture->name().find('?') != std::string::npos;
    }
    static bool HasPackedSpritesShader(const Ref<Engine::UI::Graphic>& graphic);
    /// The image and the raw image, as far as they are there.
    HIDDEN std::vector<Ref<Engine::UI::Graphic>> Targets() const;

    /// Makes a sprite of all of `Source`, which lives until DestroyDecoded.
    Ref<Engine::Sprite> DecodeSource();
    void DestroyDecoded();
    /// None unless the path names a sprite that has a texture.
    Ref<Engine::Sprite> LoadPath() const;
    /// Gives a private copy, in place of any earlier one.
    Ref<Engine::Material> CopyMaterial(const Ref<Engine::Material>& baseMaterial);

    /// Destroys the private copy, and has the graphics ask anew.
    void DropMaterial();
    void OnDestroy() override;

    bool _IsPacked = false;

private:
    Ref<Engine::Texture2D> _CreatedTex;
    Ref<Engine::Sprite> _CreatedSprite;
    Ref<Engine::Material> m_RenderMaterial;
};

}
