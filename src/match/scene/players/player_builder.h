#pragma once

#include "platform/engine/maths/vector4.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Material;
class SkinnedMeshRenderer;
class Texture;
}

namespace Vesper {
class LuaTable;
}

namespace CoreGame::UI::Models {
class Athlete;
class ShirtInfo;
}

/// Turns a rigged athlete model into a given athlete and carries its kit material. The model has the direct
/// children "body" (material slot 0 the kit, 1 skin and shoes), "head" and "Bip001 Head". Main thread only.
class REFLECT WRAPPED PlayerBuilder : public Engine::Behaviour {
public:
    /// The id, in its team's list, of the athlete that a dead-ball model last showed.
    int AthleteId = 0;

    /// Builds the model's head, hair and body meshes and materials for the athlete.
    virtual void ReplaceMesh(const Ref<CoreGame::UI::Models::Athlete>& athlete);
    /// Copies the meshes of the templates' "Head" and "body" children in, hangs the hair on the head bone (none
    /// takes the old one off), scales the model to the height, and gives the materials a frame later. Any object may
    /// be none.
    void ReplaceMesh(const Ref<Engine::SceneObject>& newHead, const Ref<Engine::Material>& newHeadMaterial,
                     const Ref<Engine::SceneObject>& newHair, const Ref<Engine::SceneObject>& newBody,
                     const Ref<Engine::Material>& newBodyMaterial, float height, bool isAnimatorRebind);
    /// Dresses the model in a kit: the base cloth, the side's name-and-number atlas and the athlete's cell of it.
    virtual void ReplaceKit(bool useLongSleeve, const Ref<Engine::Texture>& kitTexture,
                            const Ref<Engine::Texture>& nameNumTexture, Engine::Vector4 nameUVwh,
                            const Ref<CoreGame::UI::Models::ShirtInfo>& shirtInfo);
    /// The same with a kit material of the caller's: each model gets a copy of it.
    HIDDEN void ReplaceKit(const Ref<Engine::Material>& kitMaterialTemplate, const Ref<Engine::Texture>& kitTexture,
                           const Ref<Engine::Texture>& nameNumTexture, Engine::Vector4 nameUVwh,
                           const Ref<CoreGame::UI::Models::ShirtInfo>& shirtInfo);
    /// The body shape's name in the asset paths.
    virtual std::string GetSomatotype(int smoothType);
    /// The height the model shows for a real height, in centimetres.
    virtual float GetHeightMapping(float height);
    /// A body material of this model's own, or none.
    virtual Ref<Engine::Material> GetBodyMaterial(const std::string& bodyMaterialPath);
    /// Rebinds the animator, keeping the state and time of each layer.
    void Rebind();

protected:
    /// Slot 0 is the kit, 1 skin and shoes.
    void ReplaceBodyOrKitMaterial(int index, const Ref<Engine::Material>& material);
    void ReplaceHair(const Ref<Engine::SceneObject>& newHair);
    /// The shoes of the skin's texture path: "Tovik" also wears the third pair.
    static std::string DrawShoes(const std::string& skinId);

private:
    void CopyMesh(const std::string& childName, const Ref<Engine::SceneObject>& from, const std::string& fromChild);
    void GiveMaterialNextFrame(const Ref<Engine::Material>& material, bool toHead);
};

/// An athlete's model in normal play.
class REFLECT WRAPPED NormalTimePlayerBuilder final : public PlayerBuilder {
public:
    void ReplaceMesh(const Ref<CoreGame::UI::Models::Athlete>& athlete) override;
    void ReplaceKit(bool useLongSleeve, const Ref<Engine::Texture>& kitTexture,
                    const Ref<Engine::Texture>& nameNumTexture, Engine::Vector4 nameUVwh,
                    const Ref<CoreGame::UI::Models::ShirtInfo>& shirtInfo) override;
    /// Two shapes: "Thin", and "Normal" for everything else.
    std::string GetSomatotype(int smoothType) override;
    float GetHeightMapping(float height) override;
};

/// An athlete's model in the dead-ball scenes; its head and hair may be downloaded first, and a fallback head
/// stands in meanwhile.
class REFLECT WRAPPED DeadBallTimePlayerBuilder : public PlayerBuilder {
public:
    /// The id of the latest mesh request: only its completion lands on the model.
    std::string _currTicks;

    void ReplaceMesh(const Ref<CoreGame::UI::Models::Athlete>& athlete) override;
    void ReplaceKit(bool useLongSleeve, const Ref<Engine::Texture>& kitTexture,
                    const Ref<Engine::Texture>& nameNumTexture, Engine::Vector4 nameUVwh,
                    const Ref<CoreGame::UI::Models::ShirtInfo>& shirtInfo) override;
    /// Long sleeves come in the shape "Normal" only.
    virtual std::string GetBodyMeshPath(const std::string& somatotype, bool useLongSleeve);

private:
    void OnMeshRequestDone(const std::string& id, bool downloaded, const std::string& headPath,
                           const std::string& headMaterialPath, const std::string& hairPath, bool hasHairId,
                           const Ref<Engine::SceneObject>& body, const Ref<Engine::Material>& bodyMaterial,
                           float height);
};

/// The athlete model of the card screens, dressed by the menus' scripts.
class REFLECT WRAPPED CardModelUIPlayerBuilder final : public DeadBallTimePlayerBuilder {
public:
    /// Builds the model from a record of "data.CardModel"; `isFirstLoad` changes nothing.
    static void LoadPlayerModelUI(const Ref<CardModelUIPlayerBuilder>& playerBuilder,
                                  const Ref<Vesper::LuaTable>& cardModelRecord, bool isFirstLoad);
    /// Paints a kit record with the club's badge into the kit of the renderer's material 0, at the end of the frame:
    /// into a new texture the first time, else into the one it shows.
    static void LoadPlayerShirtUI(const Ref<Vesper::LuaTable>& shirtTable, const std::string& teamLogo,
                                  const Ref<Engine::SkinnedMeshRenderer>& skinMeshRenderer, bool isFirstLoad);

    /// The material that the model's body shows already.
    Ref<Engine::Material> GetBodyMaterial(const std::string& bodyMaterialPath) override;
    std::string GetBodyMeshPath(const std::string& somatotype, bool useLongSleeve) override;
};

}
