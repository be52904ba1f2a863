/*
 * Builds sprites from regions of packed textures, which are loaded by path through ResManager.
 */
#include "resources/assets/bytes_image.h"

#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

Ref<Sprite> BytesImageSpriteInfo::CreateSprite() const {
    const RecursionGuard guard;
    // The pivot is the middle of the region, and PPU and Border pass through as stored.
    const Ref<Sprite> sprite =
        Sprite::Create(ResManager::LoadRes<Texture2D>(PackPath), Region, {0.5f, 0.5f}, PPU, Border);
    if (sprite)
        sprite->name(SpriteName);
    return sprite;
}

Ref<Sprite> BytesImagePartInfo::CreateSprite() const {
    const bool isSingle = SpriteInfos && SpriteInfos.Count() == 1 && SpriteInfos[0]->SpriteName == FileName;
    const Ref<BytesImageSpriteInfo> chosen = isSingle ? SpriteInfos[0] : MainSprite;
    return chosen ? chosen->CreateSprite() : nullptr;
}

}
