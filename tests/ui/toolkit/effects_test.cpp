/*
 * Checks the toolkit's mesh and material effects by the vertices they emit and the colours on the
 * canvas. A quad is six vertices, and positions are relative to the graphic's centre, so a box of
 * 20 by 20 runs from -10 to 10. Text effects are compared with the same text drawn plain. The
 * animated ones are moved on by setting `progress` or by running frames.
 */
#include "platform/engine/frame/time.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/effects/curve_text.h"
#include "ui/toolkit/effects/flap_transitions.h"
#include "ui/toolkit/effects/gradients.h"
#include "ui/toolkit/effects/scroll_effect.h"
#include "ui/toolkit/effects/shadow_effects.h"
#include "ui/toolkit/text/quarrix_text.h"

namespace qx::Engine::UI {
namespace {

class Effects : public ToolkitFixture {
protected:
    Ref<Text> Label(std::string content) {
        const auto label = Add<QuarrixText>({0, 0, 200, 100});
        label->fontSize(40);
        label->text(std::move(content));
        return label;
    }
};

TEST_F(Effects, AnOutlineIsFourCopiesBehindTheGraphic) {
    const auto outline = OnBox<QuarrixOutline>({0, 0, 20, 20});
    outline->GetComponent<Image>()->color(Color32(255, 255, 255, 100));
    outline->effectDistance({-1, -2, 3, 4});
    outline->effectColor(Color32(255, 0, 0, 200));
    const auto stream = Drawn(outline);
    ASSERT_EQ(stream.size(), 30u);
    // The first vertex of each quad. The distances are left, bottom, right and top, and each copy
    // takes one of each pair: -10 - 1 = -11 or -10 + 3 = -7 across, -10 - 2 = -12 or -10 + 4 = -6
    // up. The graphic at (-10, -10) comes last, so it is drawn over its copies.
    EXPECT_EQ(Positions(std::array{stream[0], stream[6], stream[12], stream[18], stream[24]}),
              "-11,-12 -7,-12 -11,-6 -7,-6 -10,-10");
    EXPECT_EQ(stream[23].color, Color32(255, 0, 0, 200));
    EXPECT_EQ(stream[24].color, Color32(255, 255, 255, 100));

    outline->useGraphicAlpha(true);
    // The two alphas multiply: 200 * 100 / 255 = 78.4, which becomes 78.
    EXPECT_EQ(Drawn(outline)[23].color, Color32(255, 0, 0, 78));
    outline->enabled(false);
    EXPECT_EQ(Drawn(outline).size(), 6u);
}

TEST_F(Effects, AShadowsDistanceIsLimited) {
    const auto shadow = OnBox<QuarrixShadow>({0, 0, 20, 20});
    shadow->effectDistance({700, -800});
    const auto stream = Drawn(Clone(shadow, canvas->transform()));
    // Both distances are held to 600: -10 + 600 = 590 and -10 - 600 = -610.
    EXPECT_EQ(Positions(std::array{stream.at(0), stream.at(6)}), "590,-610 -10,-10");

    const uint64_t rebuilds = CanvasUpdates::RebuildCount();
    // Limited to the same 600 and -600, this changes nothing, so no rebuild may follow.
    shadow->effectDistance({900, -900});
    RunFrames();
    EXPECT_EQ(CanvasUpdates::RebuildCount(), rebuilds);
}

TEST_F(Effects, AnImageGradientColoursOnlyASimpleQuad) {
    const auto gradient = OnBox<GradientImage>({0, 0, 100, 100});
    gradient->SetColors(Color::red(), Color::green(), Color::blue(), Color::black(), true);
    // The colours go top left, top right, bottom left, bottom right. A sliced image has more quads
    // than one, and below it keeps its plain white.
    EXPECT_EQ(ColorsAt({{2, 97}, {97, 97}, {2, 2}, {97, 2}}), "rgbk");

    const auto image = gradient->GetComponent<Image>();
    image->sprite(NamedSprite("frame"));
    image->sprite()->border({2, 2, 2, 2});
    image->type(ImageType::Sliced);
    EXPECT_EQ(Drawn(image).at(0).color, Color32(Color::white()));
}

TEST_F(Effects, ATextGradientCutsGlyphsIntoBands) {
    const auto label = Label("HI");
    label->color(Color32(9, 9, 9, 51));
    const auto plain = Drawn(label);
    const auto gradient = label->sceneObject()->AddComponent<GradientText>();
    // A single key makes no band, so the text keeps its own colour.
    gradient->keyPointColors({{0.2f, Color::red()}});
    EXPECT_EQ(Drawn(label).at(0).color, plain[0].color);

    gradient->ResetPointColors(3);
    gradient->AddPointColors(0.2f, Color::red());
    gradient->AddPointColors(0.5f, Color::white());
    gradient->AddPointColors(0.75f, Color::blue());
    // The reset made room for three keys, so a fourth is refused.
    EXPECT_THROW(gradient->AddPointColors(1, Color::black()), Exception);
    const auto banded = Drawn(label);
    // Two glyphs, in two bands each, of six vertices.
    ASSERT_EQ(banded.size(), 24u);
    // Vertex index, how far down the glyph's left edge it lies, and its colour. The first band
    // starts at the edge, 0, though its key is at 0.2, and the last ends at its key, 0.75. Vertex
    // 12 opens the second band of the first glyph: a band goes over all glyphs before the next
    // begins. The alpha 51 is the label's.
    const std::tuple<int, float, Color32> leftEdgeOfFirstGlyph[] = {{0, 0, {255, 0, 0, 51}},
                                                                    {4, 0.5f, {255, 255, 255, 51}},
                                                                    {12, 0.5f, {255, 255, 255, 51}},
                                                                    {16, 0.75f, {0, 0, 255, 51}}};
    for (const auto& [index, share, color] : leftEdgeOfFirstGlyph) {
        EXPECT_EQ(banded[index].position, Vector3::Lerp(plain[0].position, plain[4].position, share)) << index;
        EXPECT_EQ(banded[index].uv0, Vector2::Lerp(plain[0].uv0, plain[4].uv0, share)) << index;
        EXPECT_EQ(banded[index].color, color) << index;
    }
}

TEST_F(Effects, CurvedTextRisesAndTiltsWithItsCurve) {
    const auto label = Label("HH");
    const auto curve = label->sceneObject()->AddComponent<CurveText>();
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    curve->enabled(false);
    const auto plain = Drawn(label);
    // Vertices 6 and 8 are opposite corners of the second glyph, so half their sum is its centre.
    const auto secondCenter = [](const auto& stream) { return (stream[6].position + stream[8].position).xy() / 2; };
    const Vector2 center = secondCenter(plain);

    for (const bool tilts : {false, true}) {
        curve->isMatchSlope = tilts;
        curve->enabled(true);
        const auto bent = Drawn(label);
        // The curve climbs by half a unit for each unit across, so the glyph rises by half its
        // centre's x. Only with `isMatchSlope` does its top edge take that slope as well.
        EXPECT_THAT(secondCenter(bent), IsAt(center.x, center.y - plain[2].position.y + center.x / 2));
        const Vector3 topEdge = bent[7].position - bent[6].position;
        EXPECT_NEAR(topEdge.y / topEdge.x, tilts ? 0.5f : 0, 0.01f);
        curve->enabled(false);
    }
    curve->enabled(true);
    label->text("");
    EXPECT_THAT(Drawn(label), testing::IsEmpty());
}

TEST_F(Effects, ACurveIsCubicBetweenItsKeysAndLevelOutside) {
    // The keys are out of order, and the one at time NaN must not count. Halfway between times 1
    // and 3 the value is 4 / 2 less 4 * 2 / 8 for the incoming slope of 4, which is 1; outside the
    // keys the nearest value holds.
    const auto curve = New<AnimationCurve>(Array<Keyframe>{{3, 4, 4, 0}, {1, 0, 0, 0}, {NAN, 9}});
    for (const auto& [time, value] : {std::pair{0.f, 0.f}, {2.f, 1.f}, {2.5f, 2.25f}, {7.f, 4.f}})
        EXPECT_FLOAT_EQ(curve->Evaluate(time), value);
    EXPECT_EQ(New<AnimationCurve>()->Evaluate(1), 0);
}

TEST_F(Effects, ARollFoldsOnePictureDownAndUnfoldsTheOther) {
    const auto roll = Add<VerticesRollRender>({100, 100, 100, 80});
    roll->widerParam(0.2f);
    roll->pivotHeight(0.25f);
    roll->image1 = Box({0, 0, 1, 1});
    roll->image1->sprite(NamedSprite("first", Stripes({Color::red()})));
    roll->progress(0.25f);
    // The hinge is a quarter up the 80 units, at -40 + 20 = -20. At progress 0.25 the first half
    // of the move is half done, so the 60 units above the hinge shrink to 30 and end at 10, and
    // half of the widening by 0.2 takes the free edge from 50 to 55.
    EXPECT_EQ(Positions(Drawn(roll)), "-55,10 55,10 50,-20 50,-20 -50,-20 -55,10");
    EXPECT_THAT(Drawn(roll)[2].uv0, IsAt(1, 0.25f));
    EXPECT_EQ(ColorsAt({{150, 130}, {150, 115}}), "rk");

    roll->image2 = Box({0, 0, 1, 1});
    roll->image2->sprite(NamedSprite("second", Stripes({Color::blue()})));
    roll->progress(0.75f);
    // Now the second picture unfolds below the hinge: half of its 20 units reaches -30.
    EXPECT_EQ(Positions(Drawn(roll)), "-50,-20 50,-20 55,-30 55,-30 -55,-30 -50,-20");
    EXPECT_EQ(ColorsAt({{150, 130}, {150, 115}}), "kb");
}

TEST_F(Effects, ARotationBendsItsImageAndSwapsTheSprite) {
    const auto rotate = Add<VerticesRotate>({0, 0, 100, 80});
    rotate->widerParam(0.2f);
    rotate->pivotHeight(0.25f);
    EXPECT_EQ(Positions(Drawn(rotate)), "-50,-40 -50,40 50,40 50,40 50,-40 -50,-40");

    (rotate->image1 = Box({}))->sprite(NamedSprite("first", New<Texture2D>(8, 8), Rect(0, 4, 8, 4)));
    (rotate->image2 = Box({}))->sprite(NamedSprite("second"));
    rotate->progress(0.25f);
    auto stream = Drawn(rotate);
    // The same fold as in the roll. The sprite fills the upper half of its texture, so the hinge
    // at a quarter of it is at 0.5 + 0.25 * 0.5 = 0.625 there, but at 0.25 in the sprite's own
    // coordinates.
    EXPECT_EQ(Positions(stream), "-50,-20 -55,10 55,10 55,10 50,-20 -50,-20");
    EXPECT_THAT(stream[0].uv0, IsAt(0, 0.625f));
    EXPECT_THAT(stream[0].uv1, IsAt(0, 0.25f));
    EXPECT_THAT(stream[1].uv0, IsAt(0, 1));

    rotate->progress(0.5f);
    stream = Drawn(rotate);
    EXPECT_EQ(rotate->image()->overrideSprite()->name(), "second");
    // Halfway the flap is edge-on: its height is zero, its free edge is at its widest, 60, and the
    // second sprite takes over.
    EXPECT_EQ(Positions(stream), "-60,-20 -50,-20 50,-20 50,-20 60,-20 -60,-20");
    EXPECT_THAT(stream[1].uv0, IsAt(0, 0.25f));

    const Ref<Sprite> shown = rotate->image()->overrideSprite();
    // The new sprite has the same name, so the check compares the objects: the sprite taken at the
    // halfway point stays.
    rotate->image2->sprite(NamedSprite("second"));
    rotate->progress(0.75f);
    EXPECT_EQ(rotate->image()->overrideSprite(), shown);
}

TEST_F(Effects, AScrollLoopsInRealTime) {
    const auto scroll = OnBox<ScrollEffect>({0, 0, 100, 100});
    const auto image = scroll->GetComponent<Image>();
    image->sprite(NamedSprite("stripes", Stripes({Color::red(), Color::green()})));
    scroll->xScrollSpeed = 0.5f;
    // With game time stopped, only real time can move the stripes. About a second at speed 0.5
    // shifts them by half the picture and swaps the colours; another second brings the value to 1,
    // which wraps to near 0.
    Time::timeScale(0);
    RunFrames(29);
    EXPECT_EQ(ColorsAt({{25, 50}, {75, 50}}), "gr");
    const Ref<Material> material = image->material();
    EXPECT_NEAR(material->GetFloat("_XScrollValue"), 0.5f, 0.02f);
    RunFrames(31);
    EXPECT_LT(material->GetFloat("_XScrollValue"), 0.04f);

    scroll->enabled(false);
    // Switching off destroys the effect's material, so the reference held here turns false;
    // switching on again makes another.
    EXPECT_FALSE(material);
    EXPECT_EQ(ColorsAt({{25, 50}, {75, 50}}), "rg");
    scroll->enabled(true);
    RunFrames();
    EXPECT_EQ(image->material()->shaderName(), "Custom/UI/Scroll Packed Sprites");
}

TEST_F(Effects, AScrollWithABrokenShaderSwitchesItselfOff) {
    const auto scroll = OnBox<ScrollEffect>({0, 0, 100, 100});
    scroll->shader = New<Shader>("no code");
    // The image is still drawn in its plain white; the effect logs one error and turns itself off.
    EXPECT_EQ(ColorsAt({{50, 50}}), "w");
    EXPECT_FALSE(scroll->enabled());
    expectedErrors = 1;
}

}
}
