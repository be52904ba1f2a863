/*
 * Checks the advert boards, the turning sky, the particle sizes and the labels that follow
 * buildings. Time is advanced with RunFrames and RunSeconds, and the results are read from
 * materials, particle systems and label positions. Components that need settings on waking are put
 * on an inactive object, which is activated once the settings are in place. The boards and the sky
 * draw on copies of their material, so the tests compare the copy with the material in use as well
 * as its values.
 */
#include "match/scene/effects/building_labels.h"
#include "match/scene/effects/stadium_effects.h"

#include "platform/engine/canvas/surface/canvas_scaler.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/screen.h"
#include "support/frames.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

// The advert boards load their material by path, so the fixture supplies one under that path
// before any board is made.
struct Boards : testing::Test {
    Boards() {
        UseContent({{"bundled/Game/Models/Scene/Ads/Kxw_Billboard_01.mat",
                     R"({"type": "Engine.Material", "shaderName": "Standard"})"}});
    }

    // The cell count, row count and interval are set before the board wakes. The renderer has to
    // be there too, since the board puts its copy of the material on it.
    static Ref<AdEffect> Board(int cells, int rows, float interval) {
        const auto holder = New<SceneObject>("Board");
        holder->SetActive(false);
        holder->AddComponent<MeshRenderer>();
        const auto board = holder->AddComponent<AdEffect>();
        board->cellAmount = cells;
        board->rowAmount = rows;
        board->adSwitchInterval = interval;
        holder->SetActive(true);
        return board;
    }
};

TEST_F(Boards, ShowEachAdvertInTurnOnACopyOfTheirMaterial) {
    const Ref<AdEffect> board = Board(6, 3, 1);
    RunFrames();
    const Ref<Material> copy = board->material();
    ASSERT_TRUE(copy);
    EXPECT_EQ(board->GetComponent<MeshRenderer>()->sharedMaterial(), copy);
    EXPECT_EQ(copy->GetFloat("_RowAmount"), 3);
    // Six cells in three rows are two columns. The offset walks down a column in thirds and then
    // moves on to the next: cell 4 is column 1, row 1, so (1, 1/3). The list starts with cell 1
    // because cell 0 shows during the first interval, and it ends with the wrap back to (0, 0).
    const std::vector<Vector2> cells{{0, 1 / 3.0f}, {0, 2 / 3.0f}, {1, 0}, {1, 1 / 3.0f}, {1, 2 / 3.0f}, {0, 0}};
    for (const Vector2 cell : cells) {
        // One frame longer than the interval changes the advert only once.
        RunSeconds(1.0);
        EXPECT_NEAR(copy->GetFloat("_AdUVX"), cell.x, 1e-6);
        EXPECT_NEAR(copy->GetFloat("_AdUVY"), cell.y, 1e-6);
        // A stripe time counted on from the start would be past 0.5 after the first second, so it
        // must begin again with the change of advert.
        EXPECT_LT(copy->GetFloat("_StripeMoveTime"), 0.5f);
    }
}

TEST_F(Boards, ABoardEnabledAgainDrawsOnANewCopy) {
    const Ref<AdEffect> board = Board(4, 2, 0.5f);
    RunFrames();
    const Ref<Material> first = board->material();
    board->enabled(false);
    // The local reference is still held, but it tests false once its object has been destroyed, so
    // disabling must destroy the copy and not merely forget it.
    EXPECT_FALSE(first) << "let go of when disabled";
    board->enabled(true);
    ASSERT_TRUE(board->material());
    EXPECT_NE(board->material(), first);
    RunSeconds(0.6);
    // Two rows make a step of 1/2, and 0.6 seconds hold exactly one change at an interval of 0.5.
    EXPECT_EQ(board->material()->GetFloat("_AdUVY"), 0.5f);
    EXPECT_EQ(board->GetComponent<MeshRenderer>()->sharedMaterial(), board->material());
}

TEST(Sky, TurnsOnceInItsTimeThroughACopy) {
    const Ref<Material> scene = New<Material>(Shader::Find(BuiltInShaders::Skybox));
    RenderSettings::skybox(scene);
    const auto turning = New<SceneObject>()->AddComponent<SkyboxRot>();
    turning->totalTime = 120;
    RunFrames();
    ASSERT_TRUE(turning->material());
    EXPECT_NE(turning->material(), scene);
    EXPECT_EQ(RenderSettings::skybox(), turning->material());
    // Takes off the frame already run, so that 60 of the 120 seconds have passed: half a turn, 180
    // degrees.
    RunSeconds(60 - 1 / 30.0);
    EXPECT_NEAR(turning->material()->GetFloat("_Rotation"), 180, 0.2f);
    RunSeconds(60.1);
    // Now 120.1 seconds have passed. At 3 degrees a second that is 360.3, which must have wrapped
    // to about 0.3.
    EXPECT_LT(turning->material()->GetFloat("_Rotation"), 3);
    // The skybox is a global setting and would otherwise reach the tests that follow.
    RenderSettings::skybox(nullptr);
}

// The factor is the screen's width against the reference at equal height, capped at 1: 960 / 1280
// = 0.75, whereas 1600 / 1280 = 1.25 stays 1.
TEST(Particles, ShrinkOnlyOnScreensNarrowerThanTheReference) {
    EXPECT_EQ(KeepParticleSystemSameSize::Ratio({1280, 720}, 1280, 720), 1);
    EXPECT_NEAR(KeepParticleSystemSameSize::Ratio({1280, 720}, 960, 720), 0.75f, 1e-6);
    for (const auto& [width, size] : {std::pair{960, 0.75f}, std::pair{1600, 1.0f}}) {
        Screen::SetResolution(width, 720, false);
        const auto canvas = New<SceneObject>("Canvas");
        canvas->AddComponent<UI::CanvasScaler>()->referenceResolution = {1280, 720};
        const auto effect = New<SceneObject>("Effect");
        effect->transform()->SetParent(canvas->transform());
        const auto hidden = New<SceneObject>("Hidden");
        hidden->transform()->SetParent(effect->transform());
        const auto particles = hidden->AddComponent<ParticleSystem>();
        // The particle system is inactive before the component is added, so the resizing must also
        // reach inactive children.
        hidden->SetActive(false);
        effect->AddComponent<KeepParticleSystemSameSize>();
        RunFrames();
        EXPECT_NEAR(particles->startSize, size, 1e-6) << width;
    }
}

/// A layer of 1000 by 500 with a camera looking along z at the origin, 10 m away: a world unit is about 87 pixels.
struct Labels : testing::Test {
    Labels() {
        Screen::SetResolution(1000, 500, false);
        const auto eye = New<SceneObject>("Eye");
        eye->transform()->position({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        const auto layer = New<SceneObject>("Layer");
        layer->SetActive(false);
        layerRect = layer->AddComponent<RectTransform>();
        layerRect->sizeDelta({1000, 500});
        labels = layer->AddComponent<BuildingLabels>();
        labels->mainCamera = camera;
        labels->rectTransform = layerRect;
        layer->SetActive(true);
    }

    static Ref<SceneObject> Plate(const std::string& name) {
        const auto plate = New<SceneObject>(name);
        plate->AddComponent<RectTransform>();
        return plate;
    }
    static Vector2 At(const Ref<SceneObject>& plate) {
        return Cast<RectTransform>(plate->transform())->anchoredPosition();
    }
    /// A followed object where the camera sees viewport x (and y 0.5).
    Ref<SceneObject> Followed(float viewportX) const {
        const auto thing = New<SceneObject>("Followed");
        // Depth 10 from a camera at z = -10 puts the object in the plane z = 0.
        thing->transform()->position(camera->ViewportToWorldPoint({viewportX, 0.5f, 10}));
        return thing;
    }

    Ref<Camera> camera;
    Ref<RectTransform> layerRect;
    Ref<BuildingLabels> labels;
};

// Three labels cover the three ways to treat an object out of view. One is held at the screen's
// edge, one gives way to its marker, and one is placed freely without keeping inside.
TEST_F(Labels, FollowTheirObjectKeptInsideTheScreenOrSwitchedToAMarker) {
    const auto kept = Plate("Kept");
    labels->AddLabel(kept, Followed(-2), {}, {5, 7}, true, true, 10, Plate("KeptMarker"));
    const auto marked = Plate("Marked");
    const auto marker = Plate("Marker");
    labels->AddLabel(marked, Followed(1.6f), {}, {5, 7}, false, true, 10, marker);
    const auto free = Plate("Free");
    labels->AddLabel(free, Followed(0.25f), {0, 0, 0}, {0, 0}, false, false, 0, nullptr);
    RunFrames();
    // The object lies far to the left at -2, so the label is held at 0.02 of the width: 20 pixels
    // plus its offset of 5.
    EXPECT_NEAR(At(kept).x, 0.02f * 1000 + 5, 0.1f);
    EXPECT_NEAR(At(kept).y, 250 + 7, 0.1f);
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_FALSE(marked->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
    // On the right the marker stands 40 pixels inside the edge: 1000 - 40 + 5 = 965.
    EXPECT_NEAR(At(marker).x, -40 + 1000 + 5, 0.1f);
    EXPECT_NEAR(marker->transform()->eulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(At(free).x, 250, 0.1f);
}

TEST_F(Labels, OverlappingLabelsArePushedApartSideways) {
    // Placed last first: the first of the list is pushed against the later ones.
    struct Case {
        bool secondAvoids;
        float first;
        float second;
    };
    // Both labels want to stand 10 pixels apart, at 100 and 110, but their sizes of 30 each ask
    // for 60. If both may move they share the missing 50 and end at 75 and 135; if the second may
    // not, the first takes it all and ends at 50.
    for (const Case& c : {Case{true, 75, 135}, Case{false, 50, 110}}) {
        const auto a = Plate("A");
        const auto b = Plate("B");
        labels->AddLabel(a, Followed(0.5f), {}, {-400, -250}, false, true, 30, nullptr);
        labels->AddLabel(b, Followed(0.5f), {}, {-390, -250}, false, c.secondAvoids, 30, nullptr);
        RunFrames();
        EXPECT_NEAR(At(a).x, c.first, 0.05f);
        EXPECT_NEAR(At(b).x, c.second, 0.05f);
        EXPECT_NEAR(At(a).y, 0, 0.05f);
        // Takes both labels off the list so that the next case starts with its own two; the
        // removed plate is also switched off.
        labels->RemoveLabel(a);
        labels->RemoveLabel(b);
        EXPECT_FALSE(a->activeSelf());
    }
    EXPECT_EQ(labels->labelCount(), 0);
}

// A label that is not placed keeps the position zero it was made with, which is what both first
// checks look for.
TEST_F(Labels, HiddenLabelsAreNotPlacedAndGoneObjectsAreSkipped) {
    const auto hidden = Plate("Hidden");
    hidden->SetActive(false);
    labels->AddLabel(hidden, Followed(0.3f), {}, {}, false, false, 0, nullptr);
    const auto orphan = Plate("Orphan");
    const auto gone = Followed(0.6f);
    labels->AddLabel(orphan, gone, {}, {}, false, true, 10, nullptr);
    EngineObject::DestroyImmediate(gone);
    RunFrames();
    EXPECT_EQ(At(hidden), Vector2());
    EXPECT_EQ(At(orphan), Vector2());
    const auto thing = Followed(0.4f);
    labels->AddLabel(Plate("One"), thing, {}, {}, false, false, 0, nullptr);
    labels->AddLabel(Plate("Two"), thing, {}, {}, false, false, 0, nullptr);
    labels->RemoveAllLabel(thing);
    // Removing by object drops both labels that follow it. The two that remain are the hidden one
    // and the one whose object is gone: skipped labels stay on the list.
    EXPECT_EQ(labels->labelCount(), 2);
}

}
}
