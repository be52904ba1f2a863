/*
 * Draws images, masks and text on the fixture's canvas and reads the pixels back. Most checks go
 * through ColorsAt, which runs a frame first, so changes made just before it are already on the
 * screen. The expected strings name one colour for each point, with k for the black background.
 * Other tests look at vertices, rebuild counts and draw calls, which the pixels can't show.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/graphics/masks.h"
#include "platform/engine/canvas/graphics/mesh_effect.h"
#include "platform/engine/canvas/graphics/raw_image.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/drawing.h"

namespace qx::Engine::UI {
namespace {

using CanvasDrawing = CanvasFixture;

/// Three by three pixels: a red border around a green centre.
Ref<Sprite> FramedSprite(Vector4 border) {
    const auto texture = New<Texture2D>(3, 3);
    // Point filtering keeps the edges between the pixels sharp, so a sample is pure red or pure
    // green even when the sprite is stretched.
    texture->filterMode = FilterMode::Point;
    std::ranges::fill(texture->RawPixels(), Color32(Color::red()));
    texture->SetPixel(1, 1, Color::green());
    texture->Apply();
    // Ten units for each pixel.
    return Sprite::Create(texture, {0, 0, 3, 3}, {}, 10, border);
}

TEST_F(CanvasDrawing, FollowsTheHierarchyUnlessACanvasOverridesIt) {
    const auto first = Box({0, 0, 100, 100}, Color::red());
    const auto child = Box({20, 0, 80, 100}, Color::green(), first);
    const auto second = Box({40, 0, 60, 100}, Color::blue());
    const auto row = [] { return ColorsAt({{10, 50}, {30, 50}, {50, 50}}); };
    // A child covers its parent and a later sibling covers both: red from 0, green from 20, blue
    // from 40.
    EXPECT_EQ(row(), "rgb");
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(row(), "rgg");

    // A nested canvas keeps its place in the hierarchy, whatever its sorting order, until it
    // overrides the sorting.
    const auto nested = second->sceneObject()->AddComponent<Canvas>();
    nested->sortingOrder(5);
    EXPECT_EQ(row(), "rgg");
    nested->overrideSorting(true);
    EXPECT_EQ(row(), "rgb");
    child->enabled(false);
    second->rectTransform()->anchoredPosition({200, 200});
    EXPECT_EQ(row(), "rrr");
    // Disabling the outer canvas also hides the nested one, despite its own sorting.
    canvas->enabled(false);
    EXPECT_EQ(ColorsAt({{10, 50}, {200, 200}}), "kk");
}

TEST_F(CanvasDrawing, MultipliesTheAlphaOfColourRendererAndGroups) {
    const auto outer = Add<CanvasGroup>({0, 0, 100, 100});
    const auto image = Box({0, 0, 100, 100}, {1, 1, 1, 0.8f}, outer);
    const auto inner = image->sceneObject()->AddComponent<CanvasGroup>();
    const auto brightness = [] { return Shot()->GetPixel(50, 50).r; };
    outer->alpha(0.5f);
    // Over black, the red channel equals the final alpha: 0.8 of the colour times 0.5 of the outer
    // group. Once the inner group ignores its parents, 0.8 is left.
    EXPECT_NEAR(brightness(), 0.4f, 0.01f);
    inner->ignoreParentGroups(true);
    EXPECT_NEAR(brightness(), 0.8f, 0.01f);
    image->CrossFadeAlpha(0, 1, false);
    // brightness() runs one more frame, and after these 15 the fade of one second should be about
    // half done: 0.8 times 0.5.
    RunFrames(14);
    EXPECT_NEAR(brightness(), 0.4f, 0.04f);
    // Deactivating the object in mid-fade takes the alpha to the target of the fade instead of
    // leaving it halfway.
    image->sceneObject()->SetActive(false);
    EXPECT_EQ(image->canvasRenderer()->GetAlpha(), 0);
}

TEST_F(CanvasDrawing, MasksNestAndEndWithTheirChildren) {
    const auto outer = OnBox<Mask>({100, 0, 100, 100});
    const auto inner = OnBox<Mask>({50, 0, 100, 100}, outer);
    inner->showMaskGraphic(false);
    // On the screen this spans x 0 to 400. The outer mask covers 100 to 200 and the inner one 150
    // to 250, so red shows only from 150 to 200. The white at 125 is the outer mask's own graphic.
    const auto content = Box({-150, 0, 400, 50}, Color::red(), inner);
    Box({-100, 80, 400, 20}, Color::green(), outer);
    EXPECT_EQ(ColorsAt({{50, 25}, {125, 25}, {175, 25}, {225, 25}}), "kwrk");
    // The green bar comes after the inner mask but belongs to the outer one, so it fills all of
    // 100 to 200.
    EXPECT_EQ(ColorsAt({{50, 90}, {125, 90}, {175, 90}, {225, 90}}), "kggk");
    // Without its pop the inner mask stays in force after its children, and the green bar is
    // missing where the two masks overlap.
    inner->graphic()->canvasRenderer()->hasPopInstruction(false);
    EXPECT_EQ(ColorsAt({{125, 90}, {175, 90}}), "gw");
    content->maskable(false);
    EXPECT_EQ(ColorsAt({{50, 25}, {225, 25}}), "rr");
}

TEST_F(CanvasDrawing, RectangleMasksIntersectAndFollowTheirSize) {
    const auto outer = Add<RectMask2D>({100, 0, 100, 100});
    Box({-150, 0, 400, 50}, Color::red(), Add<RectMask2D>({50, 0, 100, 100}, outer));
    // The masks cover 100 to 200 and 150 to 250, so what shows is their intersection, 150 to 200.
    EXPECT_EQ(ColorsAt({{148, 25}, {151, 25}, {198, 25}, {201, 25}}), "krrk");
    // The outer mask now ends at 220. The inner one hangs from the left edge and doesn't move, so
    // only the right limit changes.
    outer->rectTransform()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 100, 120);
    EXPECT_EQ(ColorsAt({{218, 25}, {221, 25}}), "rk");
}

TEST_F(CanvasDrawing, SlicedAndTiledImagesKeepTheSpritesSize) {
    const auto image = Box({0, 0, 100, 100});
    image->sprite(FramedSprite({1, 1, 1, 1}));
    const auto row = [] { return ColorsAt({{5, 45}, {15, 45}, {25, 45}, {45, 45}, {85, 45}, {95, 45}}); };
    // Stretched to 100, each of the three pixels is about 33 wide, so 45 is the only point in the
    // green one.
    EXPECT_EQ(row(), "rrrgrr");
    image->type(ImageType::Sliced);
    // Sliced, the borders keep their 10 units and the centre takes all the rest, from 10 to 90.
    EXPECT_EQ(row(), "rggggr");
    image->fillCenter(false);
    EXPECT_EQ(row(), "rkkkkr");
    image->type(ImageType::Tiled);
    image->overrideSprite(FramedSprite({}));
    // The tiles repeat every 30 units: 45 falls at 15 in its tile, which is green, and 85 at 25,
    // which is red. Without a border the whole sprite is tiled, even though fillCenter is still
    // false.
    EXPECT_EQ(row(), "rgrgrr");

    // At this size the tiles can't be counted out one by one, so the mesh must stay bounded.
    image->rectTransform()->sizeDelta({1e30f, 1e30f});
    RunFrames();
    EXPECT_LT(image->canvasRenderer()->Vertices().size(), 100'000u);
    image->overrideSprite(nullptr);
    EXPECT_EQ(image->overrideSprite(), image->sprite());
    // Three pixels of ten units each give 30.
    image->SetNativeSize();
    EXPECT_THAT(image->rectTransform()->rect().size(), IsAt(30, 30));
}

TEST_F(CanvasDrawing, FilledImagesGrowFromTheirOrigin) {
    const auto image = Box({0, 0, 100, 100});
    image->type(ImageType::Filled);
    image->fillAmount(0.25f);
    // The points lie beside the corners: left and bottom of the bottom left one, and so on clockwise.
    const std::tuple<FillMethod, int, bool, std::string> cases[] = {
        {FillMethod::Horizontal, 0, true, "wwwwkkkk"}, {FillMethod::Vertical, 1, true, "kkwwwwkk"},
        {FillMethod::Radial360, 2, true, "kkkkwwkk"},  {FillMethod::Radial360, 0, false, "kkkkkkww"},
        {FillMethod::Radial180, 0, true, "wwwkkkkk"},  {FillMethod::Radial90, 0, false, "wkkkkkww"}};
    // Radial fills follow the shape of the rectangle, not true angles. For Radial180 a quarter is
    // half of the left half, cut along the line from (50, 0) to (0, 100). At x = 2 that line is at
    // 96, so (2, 80) is filled; at x = 20 it is at 60, so (20, 97) is not.
    for (const auto& [method, origin, isClockwise, expected] : cases) {
        image->fillMethod(method);
        image->fillOrigin(origin);
        image->fillClockwise(isClockwise);
        EXPECT_EQ(ColorsAt({{20, 2}, {2, 20}, {2, 80}, {20, 97}, {80, 97}, {97, 80}, {97, 20}, {80, 2}}), expected);
    }
}

TEST_F(CanvasDrawing, ARawImageShowsItsPartOfTheTexture) {
    const auto image = Add<RawImage>({0, 0, 90, 90});
    image->texture(FramedSprite({})->texture());
    // A width of 2 shows the texture twice, each copy 45 wide with pixels of 15. So 22 and 67 fall
    // on green centres, and 45 on the red edge of the second copy.
    image->uvRect({0, 0, 2, 1});
    EXPECT_EQ(ColorsAt({{22, 45}, {45, 45}, {67, 45}}), "grg");
}

// Stands in both chains of a graphic: as a mesh effect it keeps the latest triangles and counts
// the builds, as a material modifier it tints the result blue.
struct Recorder : BaseMeshEffect, IMaterialModifier {
    void ModifyMesh(const Ref<VertexHelper>& mesh) override {
        mesh->GetUIVertexStream(stream);
        ++meshCount;
    }
    Ref<Material> GetModifiedMaterial(const Ref<Material>& baseMaterial) override {
        // Tinting a copy keeps the base material as it is for everything else that uses it.
        const Ref<Material> copy = New<Material>(baseMaterial);
        copy->color(Color::blue());
        return copy;
    }

    List<UIVertex> stream;
    int meshCount = 0;
};

TEST_F(CanvasDrawing, RebuildsOnceForManyChangesAndAsksTheModifiers) {
    const auto recorder = OnBox<Recorder>({0, 0, 20, 20});
    recorder->GetComponent<Image>()->color({0, 1, 1});
    recorder->rectTransform()->sizeDelta({2, 4});
    // The cyan of the image times the blue of the material leaves blue, so the pixel proves that
    // the modified material was used.
    EXPECT_EQ(ColorsAt({{10, 10}}), "b");
    EXPECT_EQ(recorder->meshCount, 1);
    std::vector<Vector2> corners;
    for (const UIVertex& vertex : recorder->stream)
        corners.push_back(vertex.position.xy());
    // Positions are relative to the pivot in the centre, and the quad of 2 by 4 comes as two
    // triangles, which makes six vertices.
    EXPECT_THAT(corners,
                testing::ElementsAre(IsAt(-1, -2), IsAt(-1, 2), IsAt(1, 2), IsAt(1, 2), IsAt(1, -2), IsAt(-1, -2)));

    const uint64_t rebuilds = CanvasUpdates::RebuildCount();
    recorder->rectTransform()->anchoredPosition({50, 50});
    EXPECT_EQ(ColorsAt({{10, 10}, {50, 50}}), "kb");
    // Moving a graphic changes where it is drawn but not its mesh, so nothing is rebuilt.
    EXPECT_EQ(CanvasUpdates::RebuildCount(), rebuilds);
}

TEST_F(CanvasDrawing, BatchesWhatDoesNotOverlapAndKeepsTheOrderOfWhatDoes) {
    const auto sprite = FramedSprite({});
    for (int row = 0; row < 10; ++row) {
        const auto image = Box({0, row * 30.0f, 100, 25});
        image->sprite(sprite);
        Add<Text>({0, 0, 100, 25}, image)->text("Row");
    }
    Shot();
    // The rows don't overlap, so ten images share one draw call and ten texts another, although
    // they alternate in the hierarchy.
    EXPECT_EQ(Drawing::DrawCallCount(), 2);
    Box({0, 0, 100, 300}, Color::blue());
    // This image has the sprite of the first batch but must not join it, or the blue box would
    // cover it.
    Box({0, 0, 30, 30})->sprite(sprite);
    EXPECT_EQ(ColorsAt({{15, 15}, {50, 15}}), "gb");
}

// Labels scattered over the screen, as over the athletes on a pitch: a label that lands between two earlier ones,
// clear of both, still joins their batches, and one that lands on an earlier label's text is drawn over it.
TEST_F(CanvasDrawing, BatchesALabelThatLandsBetweenEarlierOnesAndKeepsOneThatCoversAText) {
    const auto sprite = FramedSprite({});
    for (const Vector2 place : {Vector2(0, 0), Vector2(200, 200), Vector2(100, 100)}) {
        const auto image = Box({place.x, place.y, 60, 25});
        image->sprite(sprite);
        Add<Text>({0, 0, 60, 25}, image)->text("Row");
    }
    Shot();
    EXPECT_EQ(Drawing::DrawCallCount(), 2);
    // Covers the text of the second label, so it can't go into the image batch beneath that text
    // and costs a third call.
    const auto over = Box({200, 200, 60, 25});
    over->sprite(sprite);
    Shot();
    EXPECT_EQ(Drawing::DrawCallCount(), 3);
    EXPECT_EQ(ColorsAt({{230, 212}}), "g") << "the last image over the text below it";
}

}
}
