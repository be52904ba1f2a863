#pragma once

#include "platform/engine/render/sprite.h"

namespace qx {

/// One sprite of a packed texture.
class REFLECT SERIALIZED BytesImageSpriteInfo final : public Object {
public:
    std::string SpriteName;
    /// The packed texture's asset path.
    std::string PackPath;
    /// In the texture's pixels, like the border.
    Engine::Rect Region;
    float PPU = 100;
    Engine::Vector4 Border;

    /// None when the texture cannot be loaded.
    Ref<Engine::Sprite> CreateSprite() const;
};

/// What became of one picture when it was packed.
class REFLECT BytesImagePartInfo final : public Engine::DataAsset {
public:
    std::string FileName;
    Ref<BytesImageSpriteInfo> MainSprite;
    List<Ref<BytesImageSpriteInfo>> SpriteInfos;

    /// The only sprite, if it is named like the file; else the main one.
    HIDDEN Ref<Engine::Sprite> CreateSprite() const;
};

}
