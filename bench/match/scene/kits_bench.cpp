/*
 * Times the dressing of 44 player models in the kits of two teams against six bare camera renders
 * with read-back. The sample content comes first and the match model next, because the models'
 * kits and the baseline's scenes both draw on them. DressBothSides then runs a chain of callbacks:
 * a name and number atlas arrives, asks for two cloths, and each cloth is handed with the atlas to
 * the builders that wear it. SixGeneratorScenes sets up the same pictures once, and SixRenders
 * takes them again in each round. At the end the distinct cloth textures on the models are
 * counted, to show that models share them.
 */
#include "match/models/kits/shirt_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/scene/players/cloth_generators.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_constants.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/transform.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/resources_content.h"
#include "support/timing.h"

#include <set>

namespace qx {
namespace {

using namespace Engine;
using namespace CoreGame::UI::Models;

// Side of both the temporary target and the texture that it is read into, which have to agree. The
// label in KitsOfBothSides spells the number out, so the two change together.
constexpr int Size = 512;

// Installs the content that the generators load: a plain mask picture, two bare materials, and the
// real prefabs and shaders from the sample folder. It has to run before anything is loaded through
// ResManager.
void UseSampleGenerators() {
    // The picture's bytes are a PNG under a .jpg name, which the .meta entry beside it declares.
    Testing::ContentFiles files{
        {"bundled/Game/ClothMaker/Textures/Mask/Stripes/Stripes.jpg", Testing::PlainPng(128, 128, 0xff0000)},
        {"bundled/Game/ClothMaker/Textures/Mask/Stripes/Stripes.jpg.meta", R"({"as": ".png"})"}};
    for (const char* name : {"Cloth_NormalTime", "Cloth_DeadBallTime"})
        files.emplace_back("bundled/Game/ClothMaker/Materials/" + std::string(name) + ".mat",
                           R"({"type": "Engine.Material"})");
    // Each relative path is used twice, as the name in the content and as the place in the sample
    // folder, so it has to exist under sample/bundled.
    for (const char* path :
         {"Game/ClothMaker/BaseClothGenerator.prefab", "Game/ClothMaker/NameNumGenerator.prefab",
          "Common/Shaders/Models/Role/MaskClothBase.shader", "Common/Shaders/Models/Role/PaintClothBase.shader"})
        files.emplace_back("bundled/" + std::string(path),
                           Testing::ReadFile(std::string(QX_SOURCE_DIR "/sample/bundled/") + path));
    Testing::UseContent(files);
}

// Makes a bare model: a root that carries the builder, and a child with the renderer. The child's
// name matters, as KitsOfBothSides finds it again by "body" to read the first of its materials.
// The body is in place before the builder is added.
Ref<PlayerBuilder> Model(bool deadBall) {
    const Ref<SceneObject> root = New<SceneObject>("model");
    const Ref<SceneObject> body = New<SceneObject>("body");
    body->transform()->SetParent(root->transform(), false);
    body->AddComponent<SkinnedMeshRenderer>()->sharedMaterials(
        Array<Ref<Material>>({New<Material>(), New<Material>()}));
    if (deadBall)
        return root->AddComponent<DeadBallTimePlayerBuilder>();
    return root->AddComponent<NormalTimePlayerBuilder>();
}

/// Both sides' atlases and cloths, and a kit material for each of the 22 athletes' two models, as the player manager
/// asks for them; they all arrive at the end of the frame.
void DressBothSides(const std::vector<Ref<PlayerBuilder>>& models) {
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    // Index of the first model of the next team. A team takes 22 places in a row: 11 normal-time
    // models, then 11 dead-ball models of the same athletes.
    size_t next = 0;
    for (const Ref<Team>& team : {match->PlayerTeam(), match->OpponentTeam()}) {
        // A copy for the callbacks: they run after the loop has moved `next` on, so they must not
        // read that variable. It is 0 for the first team and 22 for the second.
        const size_t first = next;
        next += 22;
        // The cloths are asked for inside the atlas's callback because ReplaceKit needs both
        // textures at once. The team is captured by value, as the loop's own reference is gone
        // when the callback runs.
        NameNumGenerator::GetNameNumTexture(
            team->CurrentUseShirt()->NamePositionType(), team->Athletes(),
            [&models, team, first](const Ref<Texture2D>& atlas) {
                for (const bool keeper : {false, true}) {
                    const Ref<ShirtInfo> shirt = keeper ? team->CurrentUseGkShirt() : team->CurrentUseShirt();
                    BaseClothGenerator::GetBaseClothTexture(
                        shirt,
                        [&models, first, keeper, atlas, shirt](const Ref<Texture2D>& cloth) {
                            // Athlete 0 wears the keeper's cloth and athletes 1 to 10 the other
                            // one, while the atlas cells count from 1. For the second team's last
                            // athlete, `first` is 22 and `i` is 10, so models 32 and 43 get cell
                            // 11.
                            for (size_t i = keeper ? 0 : 1; i < (keeper ? 1u : 11u); ++i)
                                for (const size_t model : {first + i, first + 11 + i})
                                    models[model]->ReplaceKit(
                                        false, cloth, atlas, NameNumGenerator::GetUVWH(static_cast<int>(i) + 1), shirt);
                        },
                        nullptr);
                }
            });
    }
    // The atlases arrive at the end of this frame, and the cloths that they ask for at the end of the next.
    Testing::RunFrames(2);
}

/// The six scenes that the kits of both sides are photographed in, made once: two atlases of 22 cells and four
/// cloths.
std::vector<Ref<Camera>> SixGeneratorScenes() {
    std::vector<Ref<Camera>> cameras;
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    // Moves on by 1000 before each scene is placed, so the six stand at -49000 to -44000 and keep
    // out of each other's pictures. Atlases and cloths also lie far apart in y and z.
    float x = -50000;
    for (const Ref<Team>& team : {match->PlayerTeam(), match->OpponentTeam()}) {
        const Ref<NameNumGenerator> atlas =
            Clone(ResManager::LoadRes<SceneObject>(NameNumGenerator::TemplatePath))->GetComponent<NameNumGenerator>();
        atlas->transform()->position({x += 1000, -10000, -10000});
        for (const Ref<Athlete>& athlete : team->Athletes()) {
            // One cell for each athlete, cloned under the panel that the camera photographs. The
            // children are looked up by name, so the template has to keep its "Num" and "Name"
            // texts.
            const Ref<SceneObject> cell = Clone(atlas->templateCell, Ref<Transform>(atlas->texturePanel), false);
            cell->SetActive(true);
            cell->transform()->Find("Num")->GetComponent<UI::Text>()->text(std::to_string(athlete->Number()));
            cell->transform()->Find("Name")->GetComponent<UI::Text>()->text(athlete->KitName().value_or(""));
        }
        cameras.push_back(atlas->rendererCamera);
        for (const Ref<ShirtInfo>& shirt : {team->CurrentUseShirt(), team->CurrentUseGkShirt()}) {
            const Ref<BaseClothGenerator> cloth =
                Clone(ResManager::LoadRes<SceneObject>(BaseClothGenerator::TemplatePath))
                    ->GetComponent<BaseClothGenerator>();
            cloth->transform()->position({x += 1000, 10000, 10000});
            // A new material for each cloth, since the four shirts have colours of their own and a
            // shared material would show the last one set.
            const Ref<Material> material = New<Material>(ResManager::LoadRes<Shader>(ClothConstants::MaskClothShader));
            // From "Game/" on, this is the path of the mask picture in UseSampleGenerators;
            // renaming one means renaming the other.
            material->SetTexture("_Mask", ResManager::LoadRes<Texture2D>(
                                              "Assets/QuarrixRes/Game/ClothMaker/Textures/Mask/Stripes/Stripes.jpg"));
            material->SetColor("_MaskRedChannel", shirt->MaskRedChannel());
            cloth->baseTex->material(material);
            cameras.push_back(cloth->rendererCamera);
        }
    }
    return cameras;
}

/// The six pictures alone, each rendered into a temporary texture and read back, at the end of a frame as the
/// generators take them.
void SixRenders(const std::vector<Ref<Camera>>& cameras) {
    Testing::RunFrames(1);
    for (const Ref<Camera>& camera : cameras) {
        const Ref<RenderTexture> temporary = RenderTexture::GetTemporary(Size, Size, 24);
        const Ref<Texture2D> result = New<Texture2D>(Size, Size, TextureFormat::RGB24, false);
        camera->targetTexture = temporary;
        // The target is square, so the camera must not keep the aspect of the screen.
        camera->aspect(1);
        // ReadPixels is given no source: it reads the active target, which therefore has to be set
        // before it and stay set until it is done.
        RenderTexture::active(temporary);
        camera->Render();
        result->ReadPixels(Rect(0, 0, Size, Size), 0, 0);
        result->Apply(false, true);
        RenderTexture::active(nullptr);
        // Both the active target and the camera let go of the texture before it is released, as a
        // released temporary may be handed out again.
        camera->targetTexture = nullptr;
        RenderTexture::ReleaseTemporary(temporary);
    }
    // With the frame at the start this makes two, as many as DressBothSides runs, so the cost of
    // the frames weighs on both sides of the ratio alike.
    Testing::RunFrames(1);
}

void KitsOfBothSides(benchmark::State& state) {
    UseSampleGenerators();
    // Afresh, as one that an earlier benchmark left unbuilt would build itself from the simulation's own module.
    Testing::RunMatch("Models.MatchInfoModel.ClearInstance() build()");
    std::vector<Ref<PlayerBuilder>> models;
    models.reserve(44);
    // Lays the models out as DressBothSides indexes them: 0 to 10 and 22 to 32 are normal-time
    // models, 11 to 21 and 33 to 43 dead-ball ones.
    for (int model = 0; model < 44; ++model)
        models.push_back(Model(model % 22 >= 11));
    // Made before the timing, so that loading and cloning do not count towards the baseline.
    const std::vector<Ref<Camera>> cameras = SixGeneratorScenes();
    Bench::ReportRatio(
        state, {"the kits of both sides", "their six 512 × 512 renders and read-backs alone", 1.5}, 1,
        [&] { DressBothSides(models); }, [&] { SixRenders(cameras); }, 5);

    // Textures are told apart by address, so models that share one add a single entry. A team's
    // ten outfield athletes make 20 insertions but one element; with the keeper's cloth that is
    // two for a team and four in all.
    std::set<const Object*> cloths;
    for (const Ref<PlayerBuilder>& model : models)
        cloths.insert(model->transform()
                          ->Find("body")
                          ->GetComponent<SkinnedMeshRenderer>()
                          ->sharedMaterials()[0]
                          ->mainTexture()
                          .AsObject());
    Bench::ReportCount(state, "textures that the 44 kits show", static_cast<double>(cloths.size()), 4);
}
QX_BENCHMARK(KitsOfBothSides);

}
}
