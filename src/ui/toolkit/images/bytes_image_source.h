#pragma once

#include "ui/toolkit/images/picture_source.h"

namespace qx::UIExt {

/// Loads the picture that its scene object shows, when it is enabled and, if that failed, again at the start.
/// An image gets it as its override sprite. Whatever is missing leaves the scene object empty.
class REFLECT WRAPPED BytesImageSource : public PictureSource {
public:
    /// Leaves a picture alone that is there already.
    bool OnlyLoadWhenEmpty = false;

    // Given to the image with each picture. On waking, those that the image's type uses are taken from it.
    Engine::UI::ImageType ImageType = Engine::UI::ImageType::Simple;
    bool PreserveAspect = false;
    Engine::UI::FillMethod FillMethod = Engine::UI::FillMethod::Horizontal;
    int FillOrigin = 0;
    float FillAmount = 1;
    bool FillClockwise = true;
    bool FillCenter = true;

    void ApplySource();
    /// Takes the picture away, and a material for packed sprites with it.
    void DestroyDynamicChild();
    bool IsImageEmpty() const { return ShownPictures().empty(); }
    bool IsImagePacked() const { return std::ranges::any_of(ShownPictures(), IsPacked); }
    bool IsActive() const { return isActiveAndEnabled(); }
    /// Only for a simple or filled image.
    void SetNativeSize();
    /// Has the switches of a material for packed sprites agree with the picture.
    Ref<Engine::Material> GetModifiedMaterial(const Ref<Engine::Material>& baseMaterial) override;

    // Scripts may call these, but a picture is never out of date and no template is ever saved.
    bool IsImageDirty() const { return false; }
    void RebuildImage() {}
    void SavePrefabWithoutChild() {}

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { DropMaterial(); }

    bool NeedsLoading() const { return OnlyLoadWhenEmpty ? IsImageEmpty() : !_Loaded; }
    bool Stretches() const;
    HIDDEN std::vector<Ref<Engine::EngineObject>> ShownPictures() const;
    void Show(const Ref<Engine::Sprite>& picture);
    void ApplyImageSettings(const Ref<Engine::UI::Image>& image) const;
    void UsePackedMaterial();

    Ref<Engine::Texture> _Loaded;
};

}
