/*
 * Steps frames by hand and compares tilt motion, rolling text, a dissolve, touch filters and masks
 * with values worked out beforehand. Element fills in a component's fields before a frame runs, so
 * the component starts with them. Tilt injects an acceleration that stays in force for the frames
 * after it, so the tilt tests put it back to straight down when they finish. The time scale is
 * shared in the same way, and the dissolve test restores it.
 */
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/tween/tween.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/effects/interface_motion.h"
#include "ui/toolkit/widgets/input_filters.h"

namespace qx::Engine::UI {
namespace {

using qx::Testing::RunSeconds;

class Motion : public ToolkitFixture {
protected:
    /// A component on a new element of the canvas, set up before it starts.
    template <class T>
    Ref<T> Element(Rect area, const std::function<void(T&)>& setUp = nullptr) {
        const Ref<T> component = Add<T>(area);
        if (setUp)
            setUp(*component);
        return component;
    }
    static void Tilt(Vector3 acceleration) {
        Input::InjectAcceleration(acceleration);
        RunFrames();
    }
};

TEST_F(Motion, AnEnlargedElementMovesAtMostHalfItsExtraSize) {
    // Half the extra size is the reach: 1000 wide at scale 1.2 gains 200, so it may move by 100,
    // while at scale 1 nothing is gained and the element stays put.
    for (const auto& [scale, reach] : {std::pair{1.2f, 100.0f}, std::pair{1.0f, 0.0f}}) {
        const auto motion = Element<AccelerationMotion>({0, 0, 1000, 400});
        motion->transform()->localScale({scale, scale, 1});
        Tilt({1, 0, 0});
        EXPECT_EQ(motion->maxDeltaX, reach);
        // The expected value repeats the float arithmetic and the rounding down, because 1.2f is
        // not exactly 1.2; a height of 400 gives 40.
        EXPECT_EQ(motion->maxDeltaY, std::floor(400 * (scale - 1) * 0.5f));
        for (int frame = 0; frame < 60; ++frame)
            RunFrames();
        EXPECT_NEAR(motion->transform()->localPosition().x, -reach, 1e-3f);
        Tilt(Vector3::down());
    }
}

TEST_F(Motion, AWidePictureSlidesWithTheTiltInsideItsExtraWidth) {
    // The 1334 wide picture further down does not move; this one is 200 wider, and half of that is
    // the distance of 100.
    const auto picture = Add<Image>({0, 0, 1534, 100});
    const auto move = Element<GravityMove>({}, [&](GravityMove& m) { m.spriteRect = picture->rectTransform(); });
    Tilt({1, 1, 0});
    for (int frame = 0; frame < 120; ++frame)
        RunFrames();
    EXPECT_EQ(move->moveDistance, Vector3(100, 0, 100));
    EXPECT_EQ(move->x, 100);
    EXPECT_EQ(move->z, -100);
    EXPECT_EQ(picture->rectTransform()->anchoredPosition3D(), Vector3(100, 0, -100));
    Tilt({-1, -1, 0});
    for (int frame = 0; frame < 120; ++frame)
        RunFrames();
    EXPECT_EQ(move->x, -100);
    // Unlike x, which swings from 100 to -100, z goes from -100 at a y tilt of 1 to 0 at -1.
    EXPECT_EQ(move->z, 0);

    const auto narrow = Add<Image>({0, 0, 1334, 100});
    const auto still = Element<GravityMove>({}, [&](GravityMove& m) { m.spriteRect = narrow->rectTransform(); });
    for (int frame = 0; frame < 10; ++frame)
        RunFrames();
    EXPECT_EQ(narrow->rectTransform()->anchoredPosition3D(), Vector3());
    Tilt(Vector3::down());
}

TEST_F(Motion, OnlyATextWiderThanItsFrameByMoreThanTheThresholdRolls) {
    for (const auto& [extra, rolls] : {std::pair{15.0f, true}, std::pair{10.0f, false}}) {
        const auto frame = Add<Image>({0, 0, 100, 30});
        const auto text = Add<Text>({0, 0, 100 + extra, 30}, frame);
        const auto rolling = Element<LoopRollingText>({}, [&](LoopRollingText& r) {
            r.rollingText = text;
            r.rollingRect = frame->rectTransform();
        });
        RunFrames(3);
        EXPECT_EQ(rolling->isRolling, rolls) << extra;
        if (!rolls)
            continue;
        // Back and forth by the difference, at 50 pixels a second, from half the text's width and the threshold.
        const float start = (100 + extra + 10) * 0.5f;
        // With 15 extra the start is 62.5 and the lowest point 47.5. One way takes 0.3 seconds, so
        // the 60 frames hold more than one round trip and meet both ends.
        float lowest = start, highest = -start;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            lowest = std::min(lowest, text->rectTransform()->anchoredPosition().x);
            highest = std::max(highest, text->rectTransform()->anchoredPosition().x);
        }
        EXPECT_NEAR(lowest, start - extra, 0.1f);
        EXPECT_NEAR(highest, start, 0.1f);
    }
}

TEST_F(Motion, ADissolveRunsOnScaledTimeThroughACopyOfItsMaterial) {
    const auto source = New<Material>(Shader::Find(BuiltInShaders::UI));
    const auto image = Add<Image>({0, 0, 10, 10});
    const auto dissolve = image->sceneObject()->AddComponent<DissolveAnim>();
    dissolve->material = source;
    dissolve->animTime = 2;
    RunFrames();
    ASSERT_TRUE(dissolve->copy());
    EXPECT_NE(dissolve->copy(), source);
    EXPECT_EQ(image->material(), dissolve->copy());
    // The frame above has already counted one thirtieth of a second, so this makes one second in
    // all, half of animTime, and an amount of 0.5.
    RunSeconds(1 - 1 / 30.0);
    EXPECT_NEAR(dissolve->copy()->GetFloat("_Amount"), 0.5f, 1e-3f);
    Time::timeScale(0);
    RunSeconds(1);
    EXPECT_NEAR(dissolve->copy()->GetFloat("_Amount"), 0.5f, 1e-3f);
    Time::timeScale(1);
    // Taken before disabling, because the component destroys its copy then; a Ref to a destroyed
    // object tests false.
    const Ref<Material> copy = dissolve->copy();
    dissolve->enabled(false);
    EXPECT_FALSE(copy);

    const auto bare = Add<Image>({0, 0, 10, 10})->sceneObject()->AddComponent<DissolveAnim>();
    RunFrames();
    EXPECT_FALSE(bare->enabled()) << "no material to dissolve";
}

TEST_F(Motion, TouchesFallThroughWhereAListedAreaWouldTakeThem) {
    const auto below = OnBox<Image>({0, 0, 400, 300});
    const auto filter = below->sceneObject()->AddComponent<InverseRaycastLocationValid>();
    EXPECT_TRUE(filter->IsRaycastLocationValid({50, 50}, nullptr)) << "no list";
    filter->InvalidAreas = Array<Ref<SceneObject>>{};
    EXPECT_TRUE(filter->IsRaycastLocationValid({50, 50}, nullptr));
    const auto taker = OnBox<Image>({0, 0, 100, 100});
    // An area with no filter of its own but one that lets this point through to an image below.
    const auto refuser = Add<InverseRaycastLocationValid>({200, 0, 100, 100});
    refuser->InvalidAreas = Array<Ref<SceneObject>>{OnBox<Image>({200, 0, 100, 100})->sceneObject()};
    // The null entry must do no harm. At x = 250 the refuser's own filter turns the point down,
    // since an image that it lists lies there, so the refuser takes no touch and the outer filter
    // accepts.
    filter->InvalidAreas = Array<Ref<SceneObject>>{taker->sceneObject(), nullptr, refuser->sceneObject()};
    RunFrames();
    EXPECT_FALSE(filter->IsRaycastLocationValid({50, 50}, nullptr)) << "the area's image takes it";
    EXPECT_TRUE(filter->IsRaycastLocationValid({150, 50}, nullptr)) << "outside every area";
    EXPECT_TRUE(filter->IsRaycastLocationValid({250, 50}, nullptr)) << "an area whose filters all reject";
    // Asking this filter now leads back to itself, so the recursion has to end in an exception
    // instead of running on.
    refuser->InvalidAreas = Array<Ref<SceneObject>>{refuser->sceneObject()};
    EXPECT_ANY_THROW(filter->IsRaycastLocationValid({250, 50}, nullptr)) << "a filter that lists itself ends";
}

TEST_F(Motion, TheEmojiFilterDropsBothHalvesOfASurrogatePairBehindAnEarlierValidator) {
    for (const char16_t kept : {u'a', u'球', u'ж', u'\u2603'})
        EXPECT_EQ(FilterEmojiText::ValidateInput("", 0, kept), kept);
    // The validator sees one UTF-16 unit at a time: 😀 arrives as D83D and DE00, and each half has
    // to be dropped by itself.
    for (const char16_t dropped : {u'\xD83D', u'\xDE00'})
        EXPECT_EQ(FilterEmojiText::ValidateInput("", 0, dropped), u'\0');

    const auto field = OnBox<InputField>({0, 0, 100, 30});
    field->textComponent = Add<Text>({0, 0, 100, 30}, field);
    int earlier = 0;
    // This validator rejects everything, yet "ab" gets through: it is still called, but the answer
    // of the filter added later decides.
    field->onValidateInput = InputField::OnValidateInput([&](const std::string&, int, char16_t) {
        ++earlier;
        return u'\0';
    });
    field->sceneObject()->AddComponent<FilterEmojiText>();
    RunFrames();
    Tap({50, 15});
    Input::InjectText("a😀b");
    RunFrames();
    EXPECT_EQ(field->text(), "ab") << "the filter judges each character as typed";
    EXPECT_GT(earlier, 0);
}

TEST_F(Motion, ADirtyMaskKeepsItsMaskingAfterItsChildren) {
    const auto mask = OnBox<Image>({0, 0, 100, 100});
    const auto dirty = mask->sceneObject()->AddComponent<DirtyMask>();
    RunFrames();
    // A pop instruction would undo the mask once the children are drawn; without it the masking
    // stays in force for what is drawn later.
    EXPECT_FALSE(mask->canvasRenderer()->hasPopInstruction());
    const auto plain = OnBox<Image>({100, 0, 100, 100});
    plain->sceneObject()->AddComponent<Mask>();
    RunFrames();
    EXPECT_TRUE(plain->canvasRenderer()->hasPopInstruction());
    EXPECT_TRUE(dirty->MaskEnabled());
}

}
}
