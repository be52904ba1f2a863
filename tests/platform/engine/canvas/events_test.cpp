/*
 * Injects touches, keys and scrolling and checks which objects hear which events, in which order.
 * Small components note each callback as a word, and a test takes the words as one string after
 * each gesture. Further tests ask the raycaster directly which graphic is on top, or go through a
 * button and its listeners.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/graphics/masks.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"

namespace qx::Engine::UI {
namespace {

using Events = CanvasFixture;
using Pointer = const Ref<PointerEventData>&;
using Plain = const Ref<BaseEventData>&;

// Take() empties the notes, so each check sees just what came after the one before.
struct Log : UIBehaviour {
    void Note(const char* event) { heard += heard.empty() ? event : std::string(" ") + event; }
    std::string Take() { return std::exchange(heard, ""); }
    std::string heard;
};

struct PressLog : Log,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IDropHandler,
                  IScrollHandler {
    void OnPointerEnter(Pointer) override { Note("enter"); }
    void OnPointerExit(Pointer) override { Note("exit"); }
    void OnPointerDown(Pointer) override { Note("down"); }
    void OnPointerUp(Pointer) override { Note("up"); }
    // A click count above 1 is noted as "again", which tells a repeated click from a first one.
    void OnPointerClick(Pointer record) override { Note(record->clickCount == 1 ? "click" : "again"); }
    void OnDrop(Pointer) override { Note("drop"); }
    void OnScroll(Pointer) override { Note("scroll"); }
};

struct DragLog : Log, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnInitializePotentialDrag(Pointer) override { Note("ready"); }
    void OnBeginDrag(Pointer) override { Note("begin"); }
    // Notes the horizontal step since the last event in whole pixels, not the distance from the
    // start.
    void OnDrag(Pointer record) override { Note(std::to_string(Truncate(record->delta.x)).c_str()); }
    void OnEndDrag(Pointer) override { Note("end"); }
};

struct KeyLog : Log, ISelectHandler, IDeselectHandler, IMoveHandler, ISubmitHandler, ICancelHandler {
    void OnSelect(Plain) override { Note("select"); }
    void OnDeselect(Plain) override { Note("deselect"); }
    void OnMove(const Ref<AxisEventData>& record) override { Note(record->moveDir == MoveDirection::Up ? "up" : "?"); }
    void OnSubmit(Plain) override { Note("submit"); }
    void OnCancel(Plain) override { Note("cancel"); }
};

TEST_F(Events, APressBecomesAClickOrADrag) {
    const auto list = OnBox<DragLog>({0, 0, 400, 100});
    const auto cell = OnBox<PressLog>({0, 0, 100, 100}, list);
    const auto bin = OnBox<PressLog>({200, 0, 100, 100}, list);
    // Nine pixels are too few for a drag, so this still counts as a click.
    Swipe({{50, 50}, {59, 50}});
    Tap({50, 50});
    // The press goes to the cell, while the list, its parent, gets the drag events the cell
    // doesn't handle. Finger 0 stays over the cell after its release, so the second tap brings no
    // new enter.
    EXPECT_EQ(cell->Take(), "enter down up click down up again");
    EXPECT_EQ(list->Take(), "ready ready");

    // At 55 nothing starts yet. At 62 the drag begins with a step of 7, and the step to 250 is
    // 188. The cell hears "up" when the drag begins, before the exit, and gets no click.
    Swipe({{50, 50}, {55, 50}, {62, 50}, {250, 50}});
    EXPECT_EQ(cell->Take(), "down up exit");
    EXPECT_EQ(list->Take(), "ready begin 7 188 end");
    // The scroll goes to the bin because the pointer is still where the swipe ended.
    Input::InjectScroll({0, 1});
    RunFrames();
    EXPECT_EQ(bin->Take(), "enter drop scroll");
    EXPECT_TRUE(events->IsPointerOverObject());
}

TEST_F(Events, FingersWorkApartAndOnlyAReleaseOverTheTargetClicks) {
    const auto left = OnBox<PressLog>({0, 0, 100, 100});
    const auto right = OnBox<PressLog>({200, 0, 100, 100});
    Finger(TouchPhase::Began, {50, 50}, 1);
    Finger(TouchPhase::Began, {250, 50}, 2);
    Finger(TouchPhase::Canceled, {50, 50}, 1);
    Finger(TouchPhase::Ended, {250, 50}, 2);
    // A cancelled touch releases the press without a click. Unlike finger 0, these fingers also
    // exit when they are gone.
    EXPECT_EQ(left->Take(), "enter down up exit");
    EXPECT_EQ(right->Take(), "enter down up click exit");
    // The finger leaves before it is lifted: the exit comes first, the pressed object still hears
    // "up", and there is no click.
    Swipe({{50, 50}, {150, 50}});
    EXPECT_EQ(left->Take(), "enter down exit up");
}

TEST_F(Events, KeysGoToTheSelection) {
    const auto keys = OnBox<KeyLog>({0, 0, 100, 100});
    events->SetSelectedObject(keys->sceneObject());
    for (const KeyCode key : {KeyCode::UpArrow, KeyCode::Return, KeyCode::Escape})
        Key(key);
    // A tap on an empty place clears the selection, so the Return after it reaches nobody.
    Tap({300, 200});
    Key(KeyCode::Return);
    EXPECT_EQ(keys->Take(), "select up submit cancel deselect");
}

TEST_F(Events, TheTopmostGraphicThatLetsATouchThroughIsHit) {
    const auto back = Box({0, 0, 200, 100});
    const auto window = Add<RectMask2D>({0, 0, 100, 100});
    const auto front = Box({0, 0, 200, 100}, Color::clear(), window);
    const auto hitAt = [](float x) {
        return GraphicRaycaster::RaycastAll({x, 50}).at(0).sceneObject->GetComponent<Image>();
    };
    // The front box is fully transparent and is still hit. At 150 it lies outside the window's
    // mask, so the box behind gets the touch.
    EXPECT_EQ(hitAt(50), front);
    EXPECT_EQ(hitAt(150), back);

    const auto group = window->sceneObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(hitAt(50), back);
    // A disabled group no longer counts. The scale of zero in depth must not stop the hit either,
    // although such a matrix has no inverse.
    group->enabled(false);
    front->transform()->localScale({1, 1, 0});
    EXPECT_EQ(hitAt(50), front);
    // With its own canvas and a higher order, the back box is now drawn, and hit, before the front
    // one.
    const auto raised = back->sceneObject()->AddComponent<Canvas>();
    raised->overrideSorting(true);
    raised->sortingOrder(1);
    EXPECT_EQ(hitAt(50), back);
    back->raycastTarget = false;
    EXPECT_EQ(hitAt(50), front);
}

TEST_F(Events, AButtonClicksAtTimeScaleZeroUnlessItIsDisabled) {
    // Game time stands still for the whole test, so neither clicks nor the change of colour may
    // depend on it.
    Time::timeScale(0);
    const auto group = Add<CanvasGroup>({0, 0, 100, 100});
    const auto button = OnBox<Button>({0, 0, 100, 100}, group);
    int clicks = 0;
    const Action<> count = [&] { ++clicks; };
    button->onClick->AddListener(count);
    Tap({50, 50});
    group->interactable(false);
    Tap({50, 50});
    // Gives the button time to reach its disabled colour.
    RunFrames(5);
    EXPECT_EQ(button->targetGraphic()->canvasRenderer()->GetColor(), button->colors().disabledColor);
    group->interactable(true);
    // Removal takes the same Action that was added. Of the three taps only the first is counted.
    button->onClick->RemoveListener(count);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ListenersMayFailRecurseAndDestroyEverything) {
    const auto button = OnBox<Button>({0, 0, 100, 100});
    int calls = 0;
    // Invokes its own event, so the calls nest. They are expected to end after eight, with one
    // error in the console.
    button->onClick->AddListener([&] {
        ++calls;
        button->onClick->Invoke();
    });
    // Removes the event system and the canvas while the click is still being delivered.
    button->onClick->AddListener([&] {
        EngineObject::DestroyImmediate(events->sceneObject());
        EngineObject::DestroyImmediate(canvas->sceneObject());
    });
    Tap({50, 50});
    EXPECT_EQ(ColorsAt({{50, 50}}), "k");
    EXPECT_EQ(calls, 8);
    // The fixture compares this count in its destructor, so it may be set last.
    expectedErrors = 1;
}

}
}
