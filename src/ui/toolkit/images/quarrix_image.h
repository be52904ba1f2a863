#pragma once

#include "platform/engine/canvas/graphics/image.h"

namespace qx::Engine::UI {

/// An image for sprites of atlases, whose alpha may lie in a companion texture in the same bundle.
class REFLECT WRAPPED QuarrixImage : public Image {
public:
    /// For a re-skinned build: an image that wakes from now on with a sprite named in `keyList` shows the sprite at the
    /// matching path of `valueList` over it. Empty texts, and the rest of the longer list, are ignored.
    static void SetVestBag(bool vestBag, const Array<std::string>& keyList, const Array<std::string>& valueList);
    PROPERTY static bool IsVestBag();

    /// Draws a sprite with its companion. It is none while it cannot be loaded.
    PROPERTY static Ref<Material> quarrixETC1Material();
    /// What is not found is none.
    static void LoadSpriteAndAlphaTexture(const std::string& spritePath, OUT Ref<Sprite>& sprite,
                                          OUT Ref<Texture>& alphaTexture);

    /// Setting either to none also drops its companion.
    PROPERTY Ref<Sprite> sprite() const { return Image::sprite(); }
    void sprite(const Ref<Sprite>& value);
    PROPERTY Ref<Sprite> overrideSprite() const { return Image::overrideSprite(); }
    void overrideSprite(const Ref<Sprite>& value);
    PROPERTY Ref<Texture> activeAlphaTexture() const {
        return m_OverrideAlphaTexture ? m_OverrideAlphaTexture : m_AlphaTexture;
    }

    /// These set a sprite, its companion and the material for them. A path that gives no sprite changes nothing.
    void SetAtlasSprite(const std::string& spritePath);
    void SetAtlasSprite(const Ref<Sprite>& newSprite, const Ref<Texture>& alphaTexture);
    void SetAtlasOverrideSprite(const std::string& spritePath);
    void SetAtlasOverrideSprite(const Ref<Sprite>& newSprite, const Ref<Texture>& alphaTexture);
    /// Changes between the default material and the one for companions. Any other material stays.
    void ResetMaterial(bool isRgbAndAlphaAtlas);

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateMaterial() override;

private:
    void SetCompanion(Ref<Texture>& companion, const Ref<Texture>& alphaTexture);
    /// Whether an override without a companion hides a sprite of another texture, whose companion then does not fit.
    bool IsCompanionHidden() const;

    SERIALIZED Ref<Texture> m_AlphaTexture;
    Ref<Texture> m_OverrideAlphaTexture;
};

}
