/*
 * Puts a picture, decoded from `Source` or else loaded from `Path`, on the image and raw image of
 * its scene object. ApplySource clears the old picture, shows the new one and records its texture
 * in _Loaded, which tells later enables that nothing needs loading, unless OnlyLoadWhenEmpty has
 * them ask the graphics instead. A packed picture from a path also brings a material, whose
 * switches GetModifiedMaterial corrects on a copy where they disagree.
 */
#include "ui/toolkit/images/bytes_image_source.h"

#include "platform/engine/canvas/graphics/raw_image.h"
#include "resources/res_manager.h"

namespace qx::UIExt {

using namespace Engine;

namespace {

constexpr const char* packedMaterialPath = "Assets/QuarrixRes/Common/Materials/PackedSpritesDynamic.mat";
constexpr const char* dynamicSwitch = "_DynamicLoad";
constexpr const char* packedSwitch = "_PackedSprites";

}

void BytesImageSource::ApplySource() {
    // The graphics let go of the old picture before its decoded sprite and texture are destroyed.
    DestroyDynamicChild();
    DestroyDecoded();
    if (Source) {
        Show(DecodeSource());
    } else if (const Ref<Sprite> picture = LoadPath()) {
        _IsPacked = IsPacked(picture);
        Show(picture);
        if (_IsPacked)
            UsePackedMaterial();
    } else {
        // Forgetting the texture makes the next enable or the start try again.
        _Loaded = nullptr;
    }
}

void BytesImageSource::DestroyDynamicChild() {
    if (const Ref<UI::Image> image = GetComponent<UI::Image>())
        image->overrideSprite(nullptr);
    if (const Ref<UI::RawImage> rawImage = GetComponent<UI::RawImage>())
        rawImage->texture(nullptr);
    for (const Ref<UI::Graphic>& graphic : Targets())
        if (HasPackedSpritesShader(graphic))
            graphic->material(nullptr);
}

void BytesImageSource::SetNativeSize() {
    if (const Ref<UI::Image> image = GetComponent<UI::Image>(); image && !Stretches())
        image->SetNativeSize();
}

Ref<Material> BytesImageSource::GetModifiedMaterial(const Ref<Material>& baseMaterial) {
    if (!IsActive() || !baseMaterial || !baseMaterial->HasProperty(packedSwitch))
        return baseMaterial;
    const auto isOn = [&](const char* name) { return baseMaterial->GetFloat(name) != 0; };
    // A packed picture wants both switches on, so dynamic 0 with packed 1 gets a copy with both at
    // 1. Any other picture only wants the packed switch off.
    const bool needsChange =
        _IsPacked ? baseMaterial->HasProperty(dynamicSwitch) && !(isOn(dynamicSwitch) && isOn(packedSwitch))
                  : isOn(packedSwitch);
    if (!needsChange)
        return baseMaterial;
    const Ref<Material> copy = CopyMaterial(baseMaterial);
    copy->SetFloat(packedSwitch, _IsPacked);
    if (_IsPacked)
        copy->SetFloat(dynamicSwitch, 1);
    return copy;
}

// ApplyImageSettings writes these values back with each picture, so they are read first; otherwise
// the field defaults would replace the image's own setup.
void BytesImageSource::Awake() {
    const Ref<UI::Image> image = GetComponent<UI::Image>();
    if (!image)
        return;
    ImageType = image->type();
    if (Stretches())
        FillCenter = image->fillCenter();
    else
        PreserveAspect = image->preserveAspect();
    if (ImageType == UI::ImageType::Filled) {
        FillMethod = image->fillMethod();
        FillOrigin = image->fillOrigin();
        FillAmount = image->fillAmount();
        FillClockwise = image->fillClockwise();
    }
}

void BytesImageSource::OnEnable() {
    if (NeedsLoading())
        ApplySource();
    SetMaterialDirty();
}

void BytesImageSource::Start() {
    if (NeedsLoading())
        return ApplySource();
    // Reached when a picture is there already, perhaps one that this component did not load, so
    // whether it is packed is read from what is shown.
    _IsPacked = IsImagePacked();
    SetMaterialDirty();
}

bool BytesImageSource::Stretches() const {
    return ImageType == UI::ImageType::Sliced || ImageType == UI::ImageType::Tiled;
}

std::vector<Ref<EngineObject>> BytesImageSource::ShownPictures() const {
    std::vector<Ref<EngineObject>> pictures;
    if (const Ref<UI::Image> image = GetComponent<UI::Image>(); image && image->overrideSprite())
        pictures.push_back(image->overrideSprite());
    if (const Ref<UI::RawImage> rawImage = GetComponent<UI::RawImage>(); rawImage && rawImage->texture())
        pictures.push_back(rawImage->texture());
    return pictures;
}

void BytesImageSource::Show(const Ref<Sprite>& picture) {
    _Loaded = picture->texture();
    if (const Ref<UI::Image> image = GetComponent<UI::Image>()) {
        image->overrideSprite(picture);
        ApplyImageSettings(image);
    }
    if (const Ref<UI::RawImage> rawImage = GetComponent<UI::RawImage>())
        rawImage->texture(_Loaded);
}

void BytesImageSource::ApplyImageSettings(const Ref<UI::Image>& image) const {
    image->type(ImageType);
    if (ImageType == UI::ImageType::Filled) {
        image->fillMethod(FillMethod);
        image->fillOrigin(FillOrigin);
        image->fillAmount(FillAmount);
        image->fillClockwise(FillClockwise);
    }
    if (Stretches())
        image->fillCenter(FillCenter);
    else
        image->preserveAspect(PreserveAspect);
}

void BytesImageSource::UsePackedMaterial() {
    const Ref<Material> packed = TryCast<Material>(ResManager::LoadRes(packedMaterialPath));
    // Materials other than the default stay. Those for packed sprites were already reset by
    // DestroyDynamicChild.
    for (const Ref<UI::Graphic>& graphic : Targets())
        if (graphic->material() == graphic->defaultMaterial())
            graphic->material(packed);
}

}
