/*
 * Checks how the players' figures get their kits, bodies, hair and numbers. The first tests drive
 * a single builder on a small hand-made model and look at atlas cells, materials and mesh swaps.
 * The Dressing fixture then builds a whole match, gives a PlayerManager 22 models of each kind and
 * follows substitutions, shared textures, heights and sleeves through it. Kits and body materials
 * land some frames after the call that asks for them, so many checks depend on how many frames
 * have run. Loaded resources and the generators' positions are shared between tests.
 */
#include "match/models/kits/shirt_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/scene/debug_tools.h"
#include "match/scene/players/cloth_generators.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/host_types.h"
#include "resources/res_manager.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/resources_content.h"
#include "support/uiworld_scripts.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using namespace CoreGame::UI::Models;

/// A model as the templates have it: "body" with the kit and the skin, "head", the head bone and "shadow".
template <class Builder>
Ref<Builder> Model(const std::string& name = "model") {
    const Ref<SceneObject> root = New<SceneObject>(name);
    for (const char* child : {"body", "head", "Bip001 Head", "shadow"}) {
        const Ref<SceneObject> part = New<SceneObject>(child);
        part->transform()->SetParent(root->transform(), false);
        // Only these two parts are drawn. Each has two material slots, and on the body slot 0 is
        // the kit and slot 1 the skin and shoes, which the helpers below rely on.
        if (std::string_view(child) == "body" || std::string_view(child) == "head") {
            const Ref<SkinnedMeshRenderer> renderer = part->AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMaterials(Array<Ref<Material>>({New<Material>(), New<Material>()}));
        }
    }
    // The builder goes on last, so the parts are in place by the time it wakes.
    return root->AddComponent<Builder>();
}

Ref<Material> Kit(const Ref<PlayerBuilder>& model) {
    // Read anew on each call, so a test can compare the result from before a change with the one
    // after it.
    return model->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>()->sharedMaterials()[0];
}

/// The texture of the body's skin and shoes.
Ref<Texture> Skin(const Ref<PlayerBuilder>& model) {
    return model->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>()->sharedMaterials()[1]->mainTexture();
}

void ExpectVector(Vector4 actual, Vector4 expected) {
    const std::array<float, 4> got{actual.x, actual.y, actual.z, actual.w};
    const std::array<float, 4> wanted{expected.x, expected.y, expected.z, expected.w};
    // Compared with a tolerance, as the values come from float products such as 0.25 * 0.73.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], wanted[i], 1e-4) << "component " << i;
}

TEST(KitCells, CountAcrossFiveColumnsAndFourRows) {
    // Cells count from 1: the column is (index - 1) % 5 and the row (index - 1) / 5, each cell 0.2
    // wide and 0.25 high. Index 10 is column 4, row 1, so it starts at (0.8, 0.25). Index 21 lies
    // past the last row and gives y = 1; it is neither wrapped nor clamped.
    const std::vector<std::pair<int, Vector4>> cells{{1, {0, 0, 0.2f, 0.25f}},         {5, {0.8f, 0, 0.2f, 0.25f}},
                                                     {6, {0, 0.25f, 0.2f, 0.25f}},     {10, {0.8f, 0.25f, 0.2f, 0.25f}},
                                                     {20, {0.8f, 0.75f, 0.2f, 0.25f}}, {21, {0, 1, 0.2f, 0.25f}}};
    for (const auto& [index, expected] : cells) {
        SCOPED_TRACE(index);
        ExpectVector(NameNumGenerator::GetUVWH(index), expected);
    }
    // Scripts can set the grid; one without columns has no cells rather than a division by zero.
    const Restored<int> columns(NameNumGenerator::gridColumn);
    NameNumGenerator::gridColumn = 0;
    ExpectVector(NameNumGenerator::GetUVWH(3), {0, 0, 0, 0});
}

TEST(KitMaterial, PlacesTheNumbersByPrintingStyle) {
    struct Case {
        OptionalText style;
        Vector4 uvwh2, back, shorts;
    };
    // The shorts number is 0.05 high and keeps the proportions of the digits' part of a cell, 0.2
    // by 0.25 * 0.73 = 0.1825. That makes it about 0.0548 wide, and the rectangle is centred on
    // (0.707, 0.053).
    const float shortsWidth = 0.05f * 0.2f / (0.25f * 0.73f);
    const Vector4 normalShorts{0.707f - shortsWidth / 2, 0.053f - 0.025f, shortsWidth, 0.05f};
    const std::vector<Case> cases{
        {std::nullopt, {0, 0, 0.2f, 0.1825f}, {0.18f, 0.5f, 0.176f, 0.22f}, normalShorts},
        {"PellavistaStyle", {0, 0, 0.2f, 0.1825f}, {0.18f, 0.5f, 0.176f, 0.22f}, normalShorts},
        {"OstmarkStyle", {0, 0.0672f, 0.2f, 0.1825f}, {0.18f, 0.5f, 0.176f, 0.22f}, normalShorts},
        // An unknown style prints nothing, and no NaN reaches the shader.
        {"Unheard", {0, 0, 0.2f, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    const Ref<Texture2D> cloth = New<Texture2D>(4, 4);
    const Ref<Texture2D> atlas = New<Texture2D>(4, 4);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.style.value_or("none"));
        const Ref<NormalTimePlayerBuilder> model = Model<NormalTimePlayerBuilder>();
        const Ref<ShirtInfo> shirt = New<ShirtInfo>();
        shirt->PrintingStyle(test.style);
        shirt->BackNumColor(Color(1, 0, 0, 1));
        const Ref<Material> kitTemplate = New<Material>();
        // The qualified name calls the base version directly, with the material and textures
        // passed in, and goes past any ReplaceKit of the derived builder.
        model->PlayerBuilder::ReplaceKit(kitTemplate, cloth, atlas, NameNumGenerator::GetUVWH(1), shirt);
        const Ref<Material> kit = Kit(model);
        // The figure must wear a copy. Numbers and colours are set per player, and written into
        // the template they would show on everyone who uses it.
        ASSERT_NE(kit, kitTemplate);
        EXPECT_EQ(kit->mainTexture(), cloth);
        EXPECT_EQ(kit->GetTexture("_NameNumTex"), atlas);
        EXPECT_EQ(kit->GetColor("_backNumColor"), Color(1, 0, 0, 1));
        // The first rectangle is the whole cell; the second, checked next, is only the digits'
        // part of it, 0.1825 high.
        ExpectVector(kit->GetVector("_uvwh1"), {0, 0, 0.2f, 0.25f});
        ExpectVector(kit->GetVector("_uvwh2"), test.uvwh2);
        ExpectVector(kit->GetVector("_backNumPos"), test.back);
        ExpectVector(kit->GetVector("_trouNumPos"), test.shorts);
    }
}

TEST(KitMaterial, WithoutAKitTextureKeepsTheTemplatesAndWithoutAMaterialLeavesTheKit) {
    UseContent({});
    ResManager::UnloadAllRes(true); // a kit material that an earlier test loaded is forgotten
    const ConsoleCapture console;
    const Ref<DeadBallTimePlayerBuilder> model = Model<DeadBallTimePlayerBuilder>();
    const Ref<Texture2D> templateCloth = New<Texture2D>(2, 2);
    const Ref<Material> kitTemplate = New<Material>();
    kitTemplate->SetTexture("_MainTex", templateCloth);
    // A null cloth is reported once and the copy keeps the texture of its template, so the figure
    // does not lose its kit picture.
    model->PlayerBuilder::ReplaceKit(kitTemplate, nullptr, nullptr, NameNumGenerator::GetUVWH(2), New<ShirtInfo>());
    EXPECT_EQ(Kit(model)->mainTexture(), templateCloth);
    EXPECT_EQ(console.Count("kit Texture is null"), 1);

    const Ref<Material> before = Kit(model);
    // This is the builder's own version, which looks for its material among the resources. There
    // are none here, so it has to leave the slot as it was and report that once.
    model->ReplaceKit(false, templateCloth, nullptr, NameNumGenerator::GetUVWH(2), New<ShirtInfo>());
    EXPECT_EQ(Kit(model), before);
    EXPECT_EQ(console.Count("not found deadball time kit material"), 1);
}

TEST(PlayerBuilders, ShapesAndHeightsDifferByKind) {
    const Ref<NormalTimePlayerBuilder> normal = Model<NormalTimePlayerBuilder>();
    const Ref<DeadBallTimePlayerBuilder> deadBall = Model<DeadBallTimePlayerBuilder>();
    // Each row holds the type, the dead-ball shape and the normal-time shape. Only type 1 differs,
    // since normal time has no strong body, and types without a shape of their own fall back to
    // "Normal".
    const std::vector<std::tuple<int, std::string, std::string>> shapes{{0, "Normal", "Normal"},
                                                                        {1, "Strong", "Normal"},
                                                                        {2, "Normal", "Normal"},
                                                                        {3, "Thin", "Thin"},
                                                                        {4, "Normal", "Normal"}};
    for (const auto& [type, dead, low] : shapes) {
        EXPECT_EQ(deadBall->GetSomatotype(type), dead) << type;
        EXPECT_EQ(normal->GetSomatotype(type), low) << type;
    }
    // Dead-ball heights are drawn towards 180 by a quarter of the distance: 180 + 20 * 0.75 = 195
    // and 180 - 30 * 0.75 = 157.5. Normal time shows the height as it is.
    for (const auto& [height, shown] : std::vector<std::pair<float, float>>{{180, 180}, {200, 195}, {150, 157.5f}})
        EXPECT_FLOAT_EQ(deadBall->GetHeightMapping(height), shown);
    EXPECT_FLOAT_EQ(normal->GetHeightMapping(200), 200);
    // The thin shape is asked for, but the dead-ball path names the normal body. The card model
    // does use the thin one.
    EXPECT_EQ(
        deadBall->GetBodyMeshPath("Thin", true),
        "Assets/QuarrixRes/Game/Models/Players/Body/SomatoType/Normal/Body_Normal_DeadBallTime_LongSleeve.prefab");
    const Ref<CardModelUIPlayerBuilder> card = Model<CardModelUIPlayerBuilder>();
    EXPECT_EQ(card->GetBodyMeshPath("Thin", true),
              "Assets/QuarrixRes/Game/Models/CardDetail/Body/Body_Thin_CardModel_LongSleeve.prefab");
}

TEST(PlayerBuilders, TheMeshSwapScalesAndHangsTheHair) {
    const Ref<DeadBallTimePlayerBuilder> model = Model<DeadBallTimePlayerBuilder>();
    const Ref<SceneObject> oldHair = New<SceneObject>("hair");
    oldHair->transform()->SetParent(model->transform()->Find("Bip001 Head"), false);
    const Ref<SceneObject> hair = New<SceneObject>("Hair(Clone)");
    const Ref<MeshRenderer> hairRenderer = hair->AddComponent<MeshRenderer>();
    // The base version takes the height as passed and divides it by 180. A further dead-ball
    // mapping would turn 195 into 191.25 and give a smaller scale.
    model->PlayerBuilder::ReplaceMesh(nullptr, nullptr, hair, nullptr, nullptr, 195, false);
    EXPECT_FLOAT_EQ(model->transform()->localScale().y, 195.0f / 180);
    // The old hair is destroyed, so the reference held here tests false. The new hair takes over
    // the name "hair", and the second swap below removes it in turn.
    EXPECT_FALSE(oldHair);
    EXPECT_EQ(hair->name(), "hair");
    EXPECT_EQ(hair->transform()->parent(), model->transform()->Find("Bip001 Head"));
    // A turn of -90 degrees about x, read back in the range from 0 to 360.
    EXPECT_NEAR(hair->transform()->localEulerAngles().x, 270, 1e-3);
    // Hung on the figure, it throws no shadow of the sun's: the figure's shadow is its own shadow mesh.
    EXPECT_EQ(hairRenderer->shadowCastingMode, ShadowCastingMode::Off);
    // Null hair means no hair: the hair worn so far is still removed, not kept.
    model->PlayerBuilder::ReplaceMesh(nullptr, nullptr, nullptr, nullptr, nullptr, 180, false);
    EXPECT_FALSE(hair);
}

TEST(PlayerBuilders, TheHairHangsOnAHeadBoneNestedInTheRigAndIsNotLeftBehindWithoutOne) {
    // A rig that keeps its head bone in the bone tree, as the sample's figures do.
    const Ref<DeadBallTimePlayerBuilder> nested = New<SceneObject>("nested")->AddComponent<DeadBallTimePlayerBuilder>();
    Ref<Transform> parent = nested->transform();
    // Each bone becomes the parent of the next, so after the loop the parent is the head bone,
    // three levels below the root. A search among the root's direct children would miss it.
    for (const char* bone : {"Bip001", "Bip001 Neck", "Bip001 Head"}) {
        const Ref<SceneObject> node = New<SceneObject>(bone);
        node->transform()->SetParent(parent, false);
        parent = node->transform();
    }
    const Ref<SceneObject> old = New<SceneObject>("hair");
    old->transform()->SetParent(parent, false);
    const Ref<SceneObject> hair = New<SceneObject>("Hair(Clone)");
    nested->PlayerBuilder::ReplaceMesh(nullptr, nullptr, hair, nullptr, nullptr, 180, false);
    EXPECT_FALSE(old);
    EXPECT_EQ(hair->transform()->parent(), parent);

    const Ref<DeadBallTimePlayerBuilder> bald = New<SceneObject>("no head")->AddComponent<DeadBallTimePlayerBuilder>();
    const Ref<SceneObject> loose = New<SceneObject>("Hair(Clone)");
    // With no bone to hang it on, the builder destroys the hair it was given, so a caller must not
    // count on still having it after the call.
    bald->PlayerBuilder::ReplaceMesh(nullptr, nullptr, loose, nullptr, nullptr, 180, false);
    EXPECT_FALSE(loose) << "no hair is left lying in the scene";
}

TEST(PlayerBuilders, TheBodyMaterialLandsAFrameLaterAndOnlyOnAShownModel) {
    const Ref<NormalTimePlayerBuilder> shown = Model<NormalTimePlayerBuilder>();
    const Ref<NormalTimePlayerBuilder> hidden = Model<NormalTimePlayerBuilder>();
    hidden->sceneObject()->SetActive(false);
    const Ref<Material> body = New<Material>();
    for (const auto& model : {shown, hidden})
        model->PlayerBuilder::ReplaceMesh(nullptr, nullptr, nullptr, nullptr, body, 180, false);
    const auto slot1 = [](const Ref<NormalTimePlayerBuilder>& model) {
        return model->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>()->sharedMaterials()[1];
    };
    // Still the old material within the same frame: the call returns before the body is dressed.
    EXPECT_NE(slot1(shown), body);
    RunFrames(2);
    EXPECT_EQ(slot1(shown), body);
    // Showing the model later does not make up for it. The change is lost, not put off, so a
    // hidden model has to be asked again once it is active.
    hidden->sceneObject()->SetActive(true);
    RunFrames(2);
    EXPECT_NE(slot1(hidden), body);
}

// Both models draw the shoes of the skin folder, "Tovik" among three pairs; only the low-detail model takes its hair
// folder's skin instead, and the card model wears the cut-scene model's.
TEST(PlayerBuilders, OnlyTheLowDetailModelWearsTheHairFoldersSkin) {
    const std::string skins = "bundled/Game/Models/Players/Body/SkinType/Tovik/";
    const std::string lowSkin = "bundled/Game/Models/Players/Hair/NormalTimeHair/Short/Skin_Dark.tga";
    ContentFiles files;
    for (const auto& [path, colour] : std::vector<std::pair<std::string, uint32_t>>{{skins + "Shoes01.tga", 0x101010},
                                                                                    {skins + "Shoes02.tga", 0xf0f0f0},
                                                                                    {skins + "Shoes03.tga", 0xff8000},
                                                                                    {lowSkin, 0x603010}}) {
        files.emplace_back(path, PlainPng(4, 4, colour));
        // The bytes are PNG although the path ends in .tga; this entry tells the loader which
        // format to read them as.
        files.emplace_back(path + ".meta", R"({"as": ".png"})");
    }
    for (const char* name : {"Body_DeadBallTime", "Body_NormalTime"})
        files.emplace_back("bundled/Game/Models/Players/Materials/" + std::string(name) + ".mat",
                           R"({"type": "Engine.Material"})");
    UseContent(files);
    const Ref<Athlete> athlete =
        New<Athlete>(UiTable("{skinID = 'Tovik', lod2hair = 'Short_Dark', height = 180, somatotype = 2}"));
    // The hair id holds two parts: "Short" is the folder and "Dark" the skin in it. Without this
    // split the low-detail model would look for another file than the one laid out above.
    ASSERT_EQ(athlete->NormalTimeSkinID(), "Dark");

    const auto texture = [](const std::string& path) {
        // Swaps the content prefix for the asset prefix and loads through the same manager as the
        // builders, so that textures can be compared by identity and not by their pixels.
        return Ref<Texture>(ResManager::LoadRes<Texture2D>("Assets/QuarrixRes/" + path.substr(strlen("bundled/"))));
    };
    const Ref<NormalTimePlayerBuilder> low = Model<NormalTimePlayerBuilder>();
    low->ReplaceMesh(athlete);
    RunFrames(2);
    EXPECT_EQ(Skin(low), texture(lowSkin));

    const std::vector<Ref<Texture>> pairs{texture(skins + "Shoes01.tga"), texture(skins + "Shoes02.tga"),
                                          texture(skins + "Shoes03.tga")};
    std::set<std::ptrdiff_t> drawn;
    const Ref<DeadBallTimePlayerBuilder> cutScene = Model<DeadBallTimePlayerBuilder>();
    const Ref<CardModelUIPlayerBuilder> card = Model<CardModelUIPlayerBuilder>();
    // The pair is drawn at random. With even odds, the chance that 120 draws leave one of the
    // three out is about 2 in 10^21, so the test does not fail by bad luck.
    for (int draw = 0; draw < 60; ++draw)
        for (const Ref<DeadBallTimePlayerBuilder>& model : {cutScene, Ref<DeadBallTimePlayerBuilder>(card)}) {
            model->ReplaceMesh(athlete);
            RunFrames(2);
            // A texture that is none of the three gives index 3, the distance to the end, and so
            // makes the set differ from the expected one.
            drawn.insert(std::find(pairs.begin(), pairs.end(), Skin(model)) - pairs.begin());
        }
    EXPECT_EQ(drawn, (std::set<std::ptrdiff_t>{0, 1, 2})) << "all three pairs of the skin folder, and nothing else";
}

// A mesh request is named by the local time in ticks of 100 ns since the start of the year 1, and a second request
// in the same tick still gets a new name.
TEST(PlayerBuilders, AMeshRequestIsNamedByTheLocalTimeInTicks) {
    const Ref<DeadBallTimePlayerBuilder> model = Model<DeadBallTimePlayerBuilder>();
    const Ref<Athlete> athlete = New<Athlete>(UiTable("{skinID = 'Tovik', height = 180, somatotype = 2}"));
    const int64_t before = System::DateTime::Now().Ticks;
    model->ReplaceMesh(athlete);
    // The name is the tick count as text, so it is read back as a 64-bit number before comparing.
    const int64_t first = std::stoll(model->_currTicks);
    model->ReplaceMesh(athlete);
    const int64_t after = System::DateTime::Now().Ticks;
    const int64_t second = std::stoll(model->_currTicks);
    EXPECT_GE(first, before);
    EXPECT_GT(second, first);
    // If both requests fall in one tick T, the second is named T + 1, which can be one more than
    // the clock shows afterwards.
    EXPECT_LE(second, after + 1);
}

// A generator whose template is missing takes no place: the next one made still stands where the first would have.
TEST(KitGenerators, OnlyAMadeCloneMovesTheNextOneAlong) {
    UseContent({});
    // The position is static and earlier tests may have moved it, so it is compared with its value
    // from before the call and not with a fixed number.
    const float cloth = BaseClothGenerator::tmpPosX;
    const float atlas = NameNumGenerator::tmpPosX;
    BaseClothGenerator::GetBaseClothTexture(New<ShirtInfo>(), nullptr, nullptr);
    NameNumGenerator::GetNameNumTexture(MatchConstants::NamePositionType::NameTop, List<Ref<Athlete>>(), nullptr);
    EXPECT_EQ(BaseClothGenerator::tmpPosX, cloth);
    EXPECT_EQ(NameNumGenerator::tmpPosX, atlas);
}

/// The sample match's models, with the kit materials as plain materials and nothing else of the sample's art.
struct Dressing : ::testing::Test {
    Ref<PlayerManager> manager;
    Ref<Team> team;

    void SetUp() override {
        ContentFiles files{{"bundled/Game/ClothMaker/Textures/Mask/Stripes/Stripes.jpg", PlainPng(8, 8, 0xff0000)},
                           {"bundled/Game/ClothMaker/Textures/Mask/Stripes/Stripes.jpg.meta", R"({"as": ".png"})"}};
        for (const char* name :
             {"Cloth_NormalTime", "Cloth_NormalTime_LongSleeve", "Cloth_DeadBallTime", "Cloth_DeadBallTime_LongSleeve"})
            files.emplace_back("bundled/Game/ClothMaker/Materials/" + std::string(name) + ".mat",
                               R"({"type": "Engine.Material"})");
        // The sample's generators and cloth shaders.
        for (const char* path :
             {"Game/ClothMaker/BaseClothGenerator.prefab", "Game/ClothMaker/NameNumGenerator.prefab",
              "Common/Shaders/Models/Role/MaskClothBase.shader", "Common/Shaders/Models/Role/PaintClothBase.shader"})
            files.emplace_back("bundled/" + std::string(path),
                               ReadFile(std::string(QX_SOURCE_DIR "/sample/bundled/") + path));
        UseContent(files);
    }

    void Build(std::string_view chunk = "") {
        // The chunk runs in front of build(), so a test can change the match data before the
        // models are made from it.
        RunMatch(std::string(chunk) + " build()");
        const Ref<SceneObject> root = New<SceneObject>("Players");
        // Kept inactive until the arrays are filled, since the manager would otherwise wake with
        // no models to dress.
        root->SetActive(false);
        manager = root->AddComponent<PlayerManager>();
        std::vector<Ref<NormalTimePlayerBuilder>> normal;
        std::vector<Ref<DeadBallTimePlayerBuilder>> deadBall;
        // Slots 0 to 10 are the user's side and 11 to 21 the opponent's, with the keepers in 0 and
        // 11.
        for (int slot = 0; slot < 22; ++slot) {
            normal.push_back(Model<NormalTimePlayerBuilder>("normal" + std::to_string(slot)));
            deadBall.push_back(Model<DeadBallTimePlayerBuilder>("deadBall" + std::to_string(slot)));
        }
        manager->normalTimeAthletes = Array<Ref<NormalTimePlayerBuilder>>(normal);
        manager->deadBallTimeAthletes = Array<Ref<DeadBallTimePlayerBuilder>>(deadBall);
        // The empty first entry is deliberate: the manager has to get past a missing referee.
        manager->referees = Array<Ref<DeadBallTimePlayerBuilder>>({nullptr, Model<DeadBallTimePlayerBuilder>()});
        root->SetActive(true);
        // The kits come at the end of the first frames.
        RunFrames(3);
        team = MatchInfoModel::GetInstance()->PlayerTeam();
    }

    /// A bench athlete of the user's side.
    Ref<Athlete> Substitute() const {
        // An on-field id of -1 marks an athlete who is not playing. If there is none the result is
        // null, so a test has to check it first.
        for (const Ref<Athlete>& athlete : team->Athletes())
            if (athlete->OnfieldId() == -1)
                return athlete;
        return nullptr;
    }
};

TEST_F(Dressing, ASubstituteChangesAtOnceAndHisKitThreeFramesLaterAlsoAfterAReset) {
    Build();
    const Ref<Athlete> substitute = Substitute();
    ASSERT_TRUE(substitute);
    // Reset sets the athlete's id back to 0, so in the second round the same substitute counts as
    // new and the whole change has to work again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Ref<NormalTimePlayerBuilder> model = manager->normalTimeAthletes[4];
        const Ref<Material> before = Kit(model);
        manager->UpdateSingleMeshAndKit(4, substitute->Id(), true);
        // The ids of both models change within the call, while the kit keeps its old material for
        // two frames and changes on the third.
        EXPECT_EQ(model->AthleteId, substitute->Id());
        EXPECT_EQ(manager->deadBallTimeAthletes[4]->AthleteId, substitute->Id());
        RunFrames(2);
        EXPECT_EQ(Kit(model), before);
        RunFrames(1);
        ASSERT_NE(Kit(model), before);
        // The atlas cell comes from the athlete's place in the team, counted from 1: the athlete
        // whose id equals StartId() has cell 1.
        ExpectVector(Kit(model)->GetVector("_uvwh1"),
                     NameNumGenerator::GetUVWH(substitute->Id() - team->StartId() + 1));
        EXPECT_NE(Kit(manager->deadBallTimeAthletes[4]), before);

        // The same substitution again changes nothing.
        const Ref<Material> dressed = Kit(model);
        manager->UpdateSingleMeshAndKit(4, substitute->Id(), true);
        RunFrames(4);
        EXPECT_EQ(Kit(model), dressed);

        manager->Reset();
        EXPECT_EQ(model->AthleteId, 0);
        // Reset also moves the model away to z = 1000, so it does not stand on the pitch until it
        // is placed again.
        EXPECT_EQ(model->transform()->position(), Vector3(0, 0, 1000));
        // The kits of the new dressing come first.
        RunFrames(3);
    }
}

TEST_F(Dressing, EachSideSharesOneAtlasAndOneClothForItsOutfieldAndOneForItsKeeper) {
    Build();
    // Looks the texture up on each call, through the material that the figure wears at that
    // moment.
    const auto cloth = [&](int slot) { return Kit(manager->normalTimeAthletes[slot])->mainTexture(); };
    ASSERT_TRUE(manager->cacheClothTexure);
    EXPECT_EQ(manager->cacheClothTexure->name(), "ClothBaseTextureEx(AutoGenerated)");
    EXPECT_EQ(cloth(5), manager->cacheClothTexure);
    EXPECT_EQ(cloth(0), manager->cacheGKClothTexture);
    EXPECT_EQ(Kit(manager->deadBallTimeAthletes[5])->mainTexture(), manager->cacheClothTexure);
    EXPECT_EQ(Kit(manager->normalTimeAthletes[5])->GetTexture("_NameNumTex"), manager->cacheNameNumTexture);
    // Slots 15 and 16 are the opponent's outfield and 11 is its keeper. That side has its own two
    // cloths and shares neither with slot 5.
    EXPECT_NE(cloth(15), cloth(5));
    EXPECT_NE(cloth(11), cloth(15));
    EXPECT_EQ(cloth(16), cloth(15));
    // Only the textures are shared. Each figure needs its own material, because that holds the
    // cell of its name and number.
    EXPECT_NE(Kit(manager->normalTimeAthletes[5]), Kit(manager->normalTimeAthletes[6]));
}

// Wrapped, the second digit of a number fell out of its cell; wider, it ran into the next one.
TEST_F(Dressing, TheAtlasFitsATwoDigitNumberInItsCellOnOneLine) {
    const Ref<NameNumGenerator> atlas =
        Clone(ResManager::LoadRes<SceneObject>(NameNumGenerator::TemplatePath))->GetComponent<NameNumGenerator>();
    // Works on a clone under the panel, so the size comes from the real layout and the template
    // cell stays as it is.
    const Ref<SceneObject> cell = Clone(atlas->templateCell, Ref<Transform>(atlas->texturePanel), false);
    cell->SetActive(true);
    const Ref<UI::Text> number = cell->transform()->Find("Num")->GetComponent<UI::Text>();
    number->text("88");
    RunFrames();
    // Overflow rules out a second line but lets the text grow past its box, so the width has to be
    // checked as well.
    EXPECT_EQ(number->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_LE(number->preferredWidth(), Cast<RectTransform>(number->transform())->rect().width);
}

TEST_F(Dressing, OnlyAthletesOfTheUsersSideSubstitute) {
    Build();
    const Ref<Team> opponent = MatchInfoModel::GetInstance()->OpponentTeam();
    // An opponent in an opponent's slot, then a valid athlete in slot 30, beyond the last one:
    // both calls must return without changing a model.
    manager->UpdateSingleMeshAndKit(15, opponent->StartId() + 2, true);
    manager->UpdateSingleMeshAndKitInDeadBallTime(30, team->StartId());
    EXPECT_EQ(manager->normalTimeAthletes[15]->AthleteId, 0);
    EXPECT_EQ(manager->deadBallTimeAthletes[15]->AthleteId, 0);
    // 22 is the first index past the end and gives null, while 3 gives the normal-time figure.
    EXPECT_FALSE(manager->GetAthleteObject(22));
    EXPECT_EQ(manager->GetAthleteObject(3), manager->normalTimeAthletes[3]->sceneObject());
}

TEST_F(Dressing, HeightsEqualiseOnceAndComeBack) {
    Build();
    const Ref<DeadBallTimePlayerBuilder> model = manager->deadBallTimeAthletes[3];
    // A scale other than 1, so that both the levelling and the return can be seen.
    model->transform()->localScale({1.05f, 1.05f, 1.05f});
    // Slot 3 comes three times and 25 does not exist. The original scale may be stored only the
    // first time: a second pass would store the levelled 1 over 1.05, and the restore would have
    // nothing to go back to.
    manager->EqualizePlayersHeight(List<int>({3, 3, 25}));
    manager->EqualizePlayersHeight(List<int>({3}));
    EXPECT_EQ(model->transform()->localScale(), Vector3::one());
    EXPECT_EQ(manager->originalHeightScale.Count(), 1);
    manager->RestorePlayersOriginalHeight();
    EXPECT_FLOAT_EQ(model->transform()->localScale().x, 1.05f);
    // The store is emptied on restoring, so the next levelling saves the scales afresh.
    EXPECT_EQ(manager->originalHeightScale.Count(), 0);
}

TEST_F(Dressing, ALongSleevedKeeperInAMaskKitKeepsItAndAPaintedOneTakesTheLongSleeves) {
    // In snow every keeper wears long sleeves; the opponent's keeper wears a painted kit.
    Build(R"(
        description.baseInfo.weather = "Snow"
        require("data.HomeShirt").CorvaneGK.paintClothID = "Painted"
    )");
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    // Makes sure that the weather did bring long sleeves; otherwise the unchanged mask kit below
    // would prove nothing.
    ASSERT_TRUE(match->PlayerTeam()->GKAthlete()->UseLongSleeve());
    const Ref<ShirtInfo> playerKeeper = match->PlayerTeam()->CurrentUseGkShirt();
    const Ref<ShirtInfo> opponentKeeper = match->OpponentTeam()->CurrentUseGkShirt();
    // The side with the painted kit is found from the data, so the test does not depend on which
    // team the user plays.
    const bool playerPainted = !IsEmpty(playerKeeper->PaintClothId());
    const Ref<ShirtInfo> mask = playerPainted ? opponentKeeper : playerKeeper;
    const Ref<ShirtInfo> painted = playerPainted ? playerKeeper : opponentKeeper;
    // A mask kit has no painted cloth, and its id must stay empty: a suffix on its own would turn
    // it into a painted kit. The painted id does take the suffix, from "Painted" to
    // "Painted_LongSleeve".
    EXPECT_TRUE(IsEmpty(mask->PaintClothId()));
    EXPECT_EQ(painted->PaintClothId().value_or(""), "Painted_LongSleeve");
}

}
}

namespace qx {
namespace {

TEST(DebugButtons, GiveTheAthletesBodiesTheirTestShadersWhereTheShaderExists) {
    const Ref<PlayerManager> manager = New<SceneObject>("Players")->AddComponent<PlayerManager>();
    // The null entry stands for an empty slot, which the buttons have to step over.
    manager->normalTimeAthletes = Array<Ref<NormalTimePlayerBuilder>>({Model<NormalTimePlayerBuilder>(), nullptr});
    manager->deadBallTimeAthletes = Array<Ref<DeadBallTimePlayerBuilder>>({Model<DeadBallTimePlayerBuilder>()});
    // The only test shader made here, and held in a local so that it exists when the buttons are
    // pressed.
    const Ref<Shader> diffuse = New<Shader>("#pragma name Mobile/Diffuse\nvec4 Shade() { return color; }\n");
    const Ref<DebugTools> tools = New<SceneObject>()->AddComponent<DebugTools>();
    tools->btnShader1 = New<SceneObject>()->AddComponent<UI::Button>();
    tools->btnShader2 = New<SceneObject>()->AddComponent<UI::Button>();
    // A frame passes before the clicks, so that the tools can hook up their buttons.
    RunFrames();
    const auto bodyShader = [](const Ref<PlayerBuilder>& model) {
        return model->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>()->sharedMaterials()[1]->shader();
    };
    const Ref<Shader> before = bodyShader(manager->normalTimeAthletes[0]);
    tools->btnShader1->onClick->Invoke();
    tools->btnShader2->onClick->Invoke();
    // After both clicks the normal-time body still has its first shader, as a shader that is not
    // found must not replace one that works. The dead-ball body has taken the one made above.
    EXPECT_EQ(bodyShader(manager->normalTimeAthletes[0]), before);
    EXPECT_EQ(bodyShader(manager->deadBallTimeAthletes[0]), diffuse);
}

}
}
