/*
 * Feeds hand-made finger events to the single-finger and pinch modules and compares what reaches a
 * Lua script. FingerMove passes the modules' reports to the script, which notes each call as text
 * in a global list that the tests read and empty. The pick controller is checked through the same
 * script, while the touch mark overlay is driven by injected touches over simulated frames. The
 * multi-touch switch is global, so the test that changes it sets it back.
 */
#include "match/manual/touch/finger_gestures.h"
#include "match/manual/touch/pick_controller.h"
#include "match/manual/touch/touch_point_effect.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/input/input.h"
#include "platform/engine/physics/colliders.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using Testing::ConsoleCapture;
using Testing::PlaceScript;
using Testing::RunFrames;
using Testing::RunUi;

// "screen" notes each call with its arguments; it has no "OnSwipe" when `noSwipe` is set.
class GestureScripts : public testing::Test {
protected:
    GestureScripts() {
        // preinit sets up the list the tests read and a `getmt` whose lookup falls back to the
        // module, so that a bound instance finds the functions its module defines.
        PlaceScript("preinit", R"(
            calls = {}
            behaviour = {getmt = function(module) return function(_, key) return module[key] end end}
        )");
        // Each function writes its name and arguments separated by blanks. The assert on `___cs`
        // makes sure that the call came with the bound instance as self.
        PlaceScript("screen", R"(
            local Screen = {}
            local function note(name) return function(self, ...)
                assert(self.___cs ~= nil)
                local line = name
                for _, value in ipairs({...}) do line = line .. " " .. tostring(value) end
                calls[#calls + 1] = line
            end end
            for _, name in ipairs({"OnFingerDown", "OnSwipe", "OnPinchStart", "OnPinch", "OnPinchStop", "OnPickObject"}) do
                Screen[name] = note(name)
            end
            return Screen
        )");
        PlaceScript("still", "return {}");
    }

    // InitLuaPath names the module to load, so it must be set before Init.
    static Ref<LuaBehaviour> Bind(const std::string& module) {
        const Ref<SceneObject> object = New<SceneObject>(module);
        const Ref<LuaBehaviour> bound = object->AddComponent<LuaBehaviour>();
        bound->InitLuaPath = module;
        bound->Init();
        return bound;
    }

    // Reading also empties the list, so each comparison covers just the calls since the one
    // before.
    static std::string TakeCalls() {
        return RunUi("local text = table.concat(calls, ', ') calls = {} return text").AsString();
    }

    static Ref<UI::PointerEventData> Finger(int id, Vector2 position, Vector2 delta = {}) {
        const auto event = New<UI::PointerEventData>();
        event->pointerId = id;
        event->position = position;
        event->delta = delta;
        return event;
    }
};

// One element carries both modules and the component that hands their reports to the script.
struct GestureArea {
    Ref<SingleFingerInputModule> single;
    Ref<PinchInputModule> pinch;

    // The object stays inactive until the components are on it and the processor is set, so
    // nothing starts up half wired.
    explicit GestureArea(const Ref<LuaBehaviour>& script) {
        const Ref<SceneObject> area = New<SceneObject>("Area");
        area->SetActive(false);
        area->AddComponent<FingerMove>()->Processor = script;
        single = area->AddComponent<SingleFingerInputModule>();
        pinch = area->AddComponent<PinchInputModule>();
        area->SetActive(true);
    }

    // Both modules get the same events, so that they agree on which fingers are down. The pinch
    // module needs the first finger too, as a later second one is measured against it.
    void Down(const Ref<UI::PointerEventData>& event) const {
        single->OnPointerDown(event);
        pinch->OnPointerDown(event);
    }
    void Drag(const Ref<UI::PointerEventData>& event) const {
        single->OnDrag(event);
        pinch->OnDrag(event);
    }
    void Up(const Ref<UI::PointerEventData>& event) const {
        single->OnPointerUp(event);
        pinch->OnPointerUp(event);
    }
};

TEST_F(GestureScripts, OneFingerTurnsAndTwoPinch) {
    const GestureArea area(Bind("screen"));
    area.Down(Finger(0, {100, 200}));
    area.Drag(Finger(0, {110, 200}, {10, 0}));
    area.Drag(Finger(0, {110, 195}, {0, -5}));
    area.Up(Finger(0, {110, 195}));
    // Swipes report the event's delta, not its position, and the lift adds no call.
    EXPECT_EQ(TakeCalls(), "OnFingerDown 100 200, OnSwipe 10 0, OnSwipe 0 -5");

    // A second finger 100 pixels away starts a pinch and pauses the swipes; spreading to 150 zooms by 1.5.
    area.Down(Finger(0, {100, 100}));
    area.Down(Finger(1, {200, 100}));
    // The zoom is the present distance over the distance at the start: 150 / 100 = 1.5. It is not
    // relative to the last drag, so the next drag, which moves nothing, reports 1.5 again; a
    // script that multiplied the values up would zoom too far.
    area.Drag(Finger(1, {250, 100}, {50, 0}));
    area.Drag(Finger(0, {100, 100}, {0, 0}));
    EXPECT_EQ(TakeCalls(), "OnFingerDown 100 100, OnPinchStart 100, OnPinch 1.5, OnPinch 1.5");
    // Either lift ends it once; the other lifts quietly.
    area.Up(Finger(1, {250, 100}));
    area.Up(Finger(0, {100, 100}));
    EXPECT_EQ(TakeCalls(), "OnPinchStop");
    // Both modules must end with no finger held, or the next press would count as a second finger.
    EXPECT_EQ(area.single->kountFingersDown, 0);
    EXPECT_EQ(area.pinch->currentFirstFinger, -1);

    // After the second finger lifts, pressing another starts a new pinch with the first.
    area.Down(Finger(0, {0, 0}));
    area.Down(Finger(1, {0, 40}));
    area.Up(Finger(1, {0, 40}));
    // The new pinch is measured from finger 0, still down at (0, 0), to (30, 0). Its starting
    // distance is 30, with nothing kept from the earlier 40.
    area.Down(Finger(2, {30, 0}));
    EXPECT_EQ(TakeCalls(), "OnFingerDown 0 0, OnPinchStart 40, OnPinchStop, OnPinchStart 30");
    area.Up(Finger(0, {0, 0}));
    area.Up(Finger(2, {30, 0}));
    // Drops the calls made by these lifts, so the next comparison starts empty.
    TakeCalls();

    // Fingers on one spot zoom by 1 whatever they do.
    area.Down(Finger(0, {50, 50}));
    area.Down(Finger(1, {50, 50}));
    // The starting distance is 0, so the ratio 30 / 0 has no value; the module reports 1, which
    // leaves the zoom unchanged.
    area.Drag(Finger(1, {80, 50}, {30, 0}));
    EXPECT_EQ(TakeCalls(), "OnFingerDown 50 50, OnPinchStart 0, OnPinch 1");
}

TEST_F(GestureScripts, AScriptWithoutTheFunctionsIgnoresThem) {
    const ConsoleCapture console;
    const GestureArea area(Bind("still"));
    area.Down(Finger(0, {1, 1}));
    area.Drag(Finger(0, {2, 1}, {1, 0}));
    area.Down(Finger(1, {9, 1}));
    // This time the first finger lifts first. The sequence covers a press, a swipe and the start
    // and stop of a pinch, none of which the empty module defines.
    area.Up(Finger(0, {2, 1}));
    area.Up(Finger(1, {9, 1}));
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

TEST_F(GestureScripts, ATapNamesThePickedCollider) {
    const Ref<SceneObject> controller = New<SceneObject>("Picker");
    const Ref<PickController> pick = controller->AddComponent<PickController>();
    pick->luaBehaviour = Bind("screen");
    // Switched off first, so that the true seen after one frame must come from the controller.
    Input::multiTouchEnabled = false;
    RunFrames();
    EXPECT_TRUE(Input::multiTouchEnabled);
    RaycastHit hit;
    hit.collider = New<SceneObject>("Ball")->AddComponent<SphereCollider>();
    // The hit is handed over directly, without a ray. The script gets the name of the object that
    // carries the collider.
    pick->OnPickItem(hit);
    EXPECT_EQ(TakeCalls(), "OnPickObject Ball");
    EngineObject::DestroyImmediate(controller);
    EXPECT_FALSE(Input::multiTouchEnabled);
    // Destroying the controller leaves the switch off, so it is turned on again for the tests that
    // follow.
    Input::multiTouchEnabled = true;
}

// The image look with ten marks: a held finger marks once where it came down, a moving one leaves a mark at most
// every 0.1 s of real time, taking the pool's slots in turn from slot 2.
TEST(TouchPointEffect, MarksTouchDownsAndATrailOnRealTime) {
    const Ref<SceneObject> overlay = New<SceneObject>("TouchPoint");
    // The fields are filled while the overlay is inactive, because activating it builds the pool
    // of marks from `_trailPrefab` under `_imageRoot`.
    overlay->SetActive(false);
    const Ref<TouchPointEffect> effect = overlay->AddComponent<TouchPointEffect>();
    effect->_imageRoot = New<SceneObject>("Images");
    effect->_imageRoot->transform()->SetParent(overlay->transform());
    effect->_imageInstance = New<SceneObject>("Down");
    effect->_particleRoot = New<SceneObject>("Particles");
    effect->_trailPrefab = New<SceneObject>("Mark", SceneObject::AsTemplate());
    effect->_isShowTrail = true;
    overlay->SetActive(true);
    ASSERT_EQ(effect->_trailCache.Length(), 10);
    RunFrames();
    EXPECT_FALSE(effect->_particleRoot->activeSelf());
    EXPECT_TRUE(effect->_imageRoot->activeSelf());
    for (const Ref<SceneObject>& mark : effect->_trailCache) {
        EXPECT_FALSE(mark->activeSelf());
        EXPECT_EQ(mark->transform()->parent(), effect->_imageRoot->transform());
    }

    Input::InjectTouch(0, TouchPhase::Began, {300, 200});
    RunFrames();
    EXPECT_EQ(effect->_imageInstance->transform()->position(), Vector3(300, 200, 0));
    Input::InjectTouch(0, TouchPhase::Stationary, {300, 200});
    // Six frames at 30 a second are 0.2 s, twice the interval between marks, so the lack of a
    // trail is due to the finger's rest and not to the timer.
    RunFrames(6);
    for (const Ref<SceneObject>& mark : effect->_trailCache)
        EXPECT_FALSE(mark->activeSelf()) << "a finger held still leaves no trail";

    // At 30 frames a second a moving finger is marked every fourth frame: eleven marks in 44 frames.
    std::vector<int> slots;
    for (int frame = 0; frame < 44; ++frame) {
        Input::InjectTouch(0, TouchPhase::Moved, {300.0f + frame, 200});
        // A change of the slot index during the frame is the sign that a mark was placed.
        const int before = effect->_trailCurrentIndex;
        RunFrames();
        if (effect->_trailCurrentIndex != before)
            slots.push_back(effect->_trailCurrentIndex);
    }
    Input::InjectTouch(0, TouchPhase::Ended, {344, 200});
    RunFrames();
    // The index wraps from 9 to 0, so the eleventh mark takes slot 2 again, moving the oldest mark
    // instead of creating an object.
    EXPECT_EQ(slots, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
    EXPECT_TRUE(effect->_trailCache[2]->activeSelf());
    EXPECT_EQ(effect->_trailCache[2]->transform()->position().y, 200);
}

}
}
