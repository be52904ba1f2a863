/*
 * Checks where rectangles end up on a screen of 400 by 300: under a parent, under a scaler, before
 * a camera and in a clone of a template. The tests build on the fixture's canvas and read the
 * outcome back as screen rectangles, sampled colours and the effects of taps. A changed scaler
 * setting is looked at after a frame has run.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/canvas/surface/canvas_scaler.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/scene/content_reader.h"

namespace qx::Engine::UI {
namespace {

using Rectangles = CanvasFixture;

// Counts its notices; the test zeroes the count after the setup, which may cause some of its own.
struct SizeWatcher : UIBehaviour {
    void OnRectTransformDimensionsChange() override { ++notices; }
    int notices = 0;
};

TEST_F(Rectangles, FollowTheirParentAndGiveNoticeOfANewSizeOnly) {
    const auto parent = Add({10, 20, 200, 100});
    const auto watcher = Add<SizeWatcher>({}, parent);
    const auto child = watcher->rectTransform();
    child->Stretch({0.5f, 0}, {1, 1});
    child->offsetMin({5, 10});
    child->offsetMax({-15, -20});
    // The anchors span 110 to 210 across and 20 to 120 up; the offsets then take 5 and 15 off the
    // sides, 10 off the bottom and 20 off the top.
    EXPECT_EQ(OnScreen(child), Rect(115, 30, 80, 70));

    watcher->notices = 0;
    parent->anchoredPosition(parent->anchoredPosition() + Vector2(1, 1));
    EXPECT_EQ(watcher->notices, 0);
    parent->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 100);
    EXPECT_EQ(watcher->notices, 1);
    EXPECT_EQ(OnScreen(child), Rect(355, 31, 30, 70));

    child->position({7, 8, 9});
    EXPECT_EQ(child->position(), Vector3(7, 8, 9));
    EXPECT_THROW(child->GetWorldCorners(Array<Vector3>(3)), IndexOutOfRangeException);
}

TEST_F(Rectangles, TheScalerFitsTheReferenceResolution) {
    using Match = CanvasScaler::ScreenMatchMode;
    const auto scaler = canvas->sceneObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {200, 600};
    // The screen has 2 times the reference width and 0.5 times its height. Equal weights give 1,
    // the geometric mean; Expand takes the smaller ratio and Shrink the larger, whatever the
    // weight says.
    const std::tuple<Match, float, float> cases[] = {{Match::MatchWidthOrHeight, 0, 2},
                                                     {Match::MatchWidthOrHeight, 0.5f, 1},
                                                     {Match::Expand, 0, 0.5f},
                                                     {Match::Shrink, 1, 2}};
    for (const auto& [mode, weight, scale] : cases) {
        scaler->screenMatchMode = mode;
        scaler->matchWidthOrHeight = weight;
        RunFrames();
        EXPECT_THAT(scaler->rectTransform()->rect().size(), IsAt(400 / scale, 300 / scale));
        EXPECT_THAT(OnScreen(canvas).max(), IsAt(400, 300));
    }
    // No ratio can be formed with a size of zero, so the 2 of the last case has to stay.
    scaler->referenceResolution = {};
    RunFrames();
    EXPECT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(Rectangles, ACameraCanvasIsDrawnAndTouchedWhereAnOverlayWouldBe) {
    const auto camera = New<SceneObject>()->AddComponent<Camera>();
    camera->backgroundColor = Color::blue();
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(camera);
    const auto button = OnBox<Button>({100, 100, 50, 50});
    int clicks = 0;
    button->onClick->AddListener([&] { ++clicks; });
    for (const bool isOrthographic : {false, true}) {
        camera->orthographic = isOrthographic;
        // The turns add up over the two rounds, and the canvas has to follow the camera each time.
        camera->transform()->Rotate({20, 70, 0});
        EXPECT_EQ(ColorsAt({{102, 102}, {148, 148}, {152, 148}, {98, 102}}), "wwbb");
        Tap({148, 148});
        Tap({152, 148});
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(Rectangles, ATemplateKeepsItsLayoutAndItsCallsWhenCloned) {
    const auto model = ReadTemplate({"panel.json", R"({"name": "Panel", "components": [
        {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40]},
        {"type": "Engine.UI.Image", "$type": "Sliced", "color": [1, 0, 0, 1]},
        {"type": "Engine.UI.Button",
         "onClick": {"persistentCalls": [{"target": "#Label", "methodName": "SetAsLastSibling"}]}}],
        "children": [{"name": "Label", "components": [{"type": "Engine.UI.Text", "text": "Hi"}]}, {"name": "Next"}]})"});
    const auto panel = Clone(model, canvas->transform());
    EXPECT_EQ(OnScreen(panel->transform()), Rect(10, 20, 380, 260));
    EXPECT_EQ(ColorsAt({{12, 22}, {8, 22}}), "rk");
    Tap({200, 150});
    // The call moved the clone's Label behind Next while the template's Label stays first, so the
    // clone's call points at its own child.
    EXPECT_EQ(panel->transform()->GetChild(1)->name(), "Label");
    EXPECT_EQ(model->transform()->GetChild(0)->name(), "Label");
}

}
}
