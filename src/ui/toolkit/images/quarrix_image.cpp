/*
 * Pairs an atlas sprite with the texture that holds its alpha, and keeps the image's material in
 * step with that pair. A path is first loaded as a sprite; the record of that load then leads to
 * the bundle, where the companion is searched by name. The setters store the sprite, then its
 * companion, and then choose the material, while UpdateMaterial hands the companion to the
 * renderer. The replacement table and the companion material are shared by the images, so
 * SetVestBag must run before the images that it should affect wake.
 */
#include "ui/toolkit/images/quarrix_image.h"

#include "platform/engine/assets/asset_import.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/kept.h"
#include "resources/assets/res_tables.h"
#include "ui/toolkit/images/ui_atlas_utility.h"

namespace qx::Engine::UI {

namespace {

constexpr const char* s_QuarrixETC1MaterialPath = "Assets/QuarrixRes/Common/Materials/UIETC1.mat";

struct SharedByImages {
    bool isVestBag = false;
    /// From a sprite's name to the path of its replacement.
    std::unordered_map<std::string, std::string> _vestBagSpriteMap;
    Ref<Material> s_QuarrixETC1Material;
};

// None when the path has no load record, or when its record has no containing bundle. The caller
// then goes without a companion.
Ref<AssetBundle> BundleHolding(const std::string& path) {
    const auto record = Quarrix::VantelFramework::ResTables::Get().LoadedAssets.GetOr(path, nullptr);
    return record && record->ContainingBundle ? record->ContainingBundle->Bundle : nullptr;
}

/// A texture knows only its bare name, whereas a bundle goes by paths.
Ref<Texture> CompanionOf(const Texture& atlas, AssetBundle& bundle) {
    // For an atlas named "Hero" this is "hero_alpha". The bundle's paths are compared as they are,
    // so they have to be in lower case to match.
    const std::string wanted = Strings::ToLower(atlas.name().append(UIAtlasUtility::alphaTextureSuffix));
    for (const std::string& path : bundle.GetAllAssetNames())
        if (Strings::Contains(path, wanted) && StemOf(path) == wanted)
            return bundle.LoadAsset<Texture>(path);
    return nullptr;
}

std::pair<Ref<Sprite>, Ref<Texture>> LoadWithCompanion(const std::string& path) {
    const Ref<Sprite> sprite = ResManager::LoadRes<Sprite>(path);
    // The lookup reads the record of a loaded asset, so it has to come after the load.
    const Ref<AssetBundle> bundle = sprite && sprite->texture() ? BundleHolding(path) : nullptr;
    return {sprite, bundle ? CompanionOf(*sprite->texture(), *bundle) : nullptr};
}

}

void QuarrixImage::SetVestBag(bool vestBag, const Array<std::string>& keyList, const Array<std::string>& valueList) {
    SharedByImages& shared = Kept<SharedByImages>();
    // Cleared before the early return, so a call with false also removes earlier replacements.
    shared._vestBagSpriteMap.clear();
    shared.isVestBag = vestBag;
    if (!vestBag || !keyList || !valueList)
        return;
    // When a key occurs twice, its later path wins.
    for (int index = 0; index < std::min(keyList.Length(), valueList.Length()); ++index)
        if (!keyList[index].empty() && !valueList[index].empty())
            shared._vestBagSpriteMap[keyList[index]] = valueList[index];
}

bool QuarrixImage::IsVestBag() {
    return Kept<SharedByImages>().isVestBag;
}

Ref<Material> QuarrixImage::quarrixETC1Material() {
    Ref<Material>& material = Kept<SharedByImages>().s_QuarrixETC1Material;
    // A failed load leaves this empty, so the next call tries again.
    if (!material)
        material = ResManager::LoadRes<Material>(s_QuarrixETC1MaterialPath);
    return material;
}

void QuarrixImage::LoadSpriteAndAlphaTexture(const std::string& spritePath, Ref<Sprite>& sprite,
                                             Ref<Texture>& alphaTexture) {
    std::tie(sprite, alphaTexture) = LoadWithCompanion(spritePath);
}

void QuarrixImage::sprite(const Ref<Sprite>& value) {
    if (!value)
        m_AlphaTexture = nullptr;
    Image::sprite(value);
}

void QuarrixImage::overrideSprite(const Ref<Sprite>& value) {
    if (!value)
        m_OverrideAlphaTexture = nullptr;
    Image::overrideSprite(value);
}

void QuarrixImage::SetAtlasSprite(const std::string& spritePath) {
    if (const auto [loaded, companion] = LoadWithCompanion(spritePath); loaded)
        SetAtlasSprite(loaded, companion);
}

void QuarrixImage::SetAtlasSprite(const Ref<Sprite>& newSprite, const Ref<Texture>& alphaTexture) {
    // Setting the sprite to none clears the companion, so the sprite goes first and the companion
    // is stored after it.
    sprite(newSprite);
    SetCompanion(m_AlphaTexture, alphaTexture);
}

void QuarrixImage::SetAtlasOverrideSprite(const std::string& spritePath) {
    if (const auto [loaded, companion] = LoadWithCompanion(spritePath); loaded)
        SetAtlasOverrideSprite(loaded, companion);
}

void QuarrixImage::SetAtlasOverrideSprite(const Ref<Sprite>& newSprite, const Ref<Texture>& alphaTexture) {
    overrideSprite(newSprite);
    SetCompanion(m_OverrideAlphaTexture, alphaTexture);
}

void QuarrixImage::ResetMaterial(bool isRgbAndAlphaAtlas) {
    const Ref<Material> current = material();
    // The default is tested before quarrixETC1Material is asked for, which spares an image without
    // companions from loading that material.
    const bool isDefault = current == defaultMaterial();
    if (isRgbAndAlphaAtlas && (isDefault || current == defaultETC1GraphicMaterial()))
        material(quarrixETC1Material());
    else if (!isRgbAndAlphaAtlas && !isDefault && current == quarrixETC1Material())
        material(nullptr);
}

void QuarrixImage::Awake() {
    const auto& replacements = Kept<SharedByImages>()._vestBagSpriteMap;
    // The path is copied, so it outlives a change of the shared table during the load.
    if (const auto found = sprite() ? replacements.find(sprite()->name()) : replacements.end();
        found != replacements.end())
        SetAtlasOverrideSprite(std::string(found->second));
}

void QuarrixImage::OnDestroy() {
    // Going through these setters releases both companions along with the sprites.
    sprite(nullptr);
    overrideSprite(nullptr);
    material(nullptr);
}

void QuarrixImage::UpdateMaterial() {
    Image::UpdateMaterial();
    // Runs after the base update, so that nothing set there replaces the companion.
    if (activeAlphaTexture() && !IsCompanionHidden())
        canvasRenderer()->SetAlphaTexture(activeAlphaTexture());
}

void QuarrixImage::SetCompanion(Ref<Texture>& companion, const Ref<Texture>& alphaTexture) {
    if (Store(companion, alphaTexture))
        SetMaterialDirty();
    ResetMaterial(bool(alphaTexture));
}

bool QuarrixImage::IsCompanionHidden() const {
    // The dereference relies on overrideSprite() giving a sprite whenever sprite() does.
    return !m_OverrideAlphaTexture && sprite() && overrideSprite()->texture() != sprite()->texture();
}

}
