/*
 * Opens a drop-down list by copying a hidden template, giving the copy one toggle per option and
 * laying a transparent button beneath it that closes it. `openList` and `blocker` hold the two
 * objects while the list is open, and Hide destroys both. The choice is read through value(),
 * which clamps it to the options; setting it updates the caption before listeners hear of it.
 * Parts of a copy are found by following the path they have in the model.
 */
#include "platform/engine/canvas/widgets/dropdown.h"

#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/canvas/widgets/button.h"

#include <fmt/format.h>

namespace qx::Engine::UI {

namespace {

constexpr int listSortingOrder = 30000;

/// What stands below `copy` where `part` stands below `original`; none when it is not there.
Ref<Transform> Counterpart(const Ref<Transform>& part, const Ref<Transform>& original, const Ref<Transform>& copy) {
    // Climbs from `part` to `original`, then descends in `copy` by sibling index: child 2 of child
    // 0 is looked up as child 2 of the copy's child 0. Both trees must have the same child order,
    // so this has to run before children of the copy are added or removed.
    if (!part || part == original)
        return part ? copy : nullptr;
    const Ref<Transform> above = Counterpart(part->parent(), original, copy);
    return above ? above->GetChild(part->GetSiblingIndex()) : nullptr;
}

template <class T>
Ref<T> CopyOf(const Ref<T>& part, const Component& original, const Component& copy) {
    const Ref<Transform> place =
        part ? Counterpart(part->transform(), original.transform(), copy.transform()) : nullptr;
    return place ? place->template GetComponent<T>() : nullptr;
}

void ShowOption(const Ref<Dropdown::OptionData>& option, const Ref<Text>& text, const Ref<Image>& image) {
    if (text)
        text->text(option ? option->text : "");
    if (image) {
        image->sprite(option ? option->image : nullptr);
        image->enabled(static_cast<bool>(image->sprite()));
    }
}

void RaiseAbove(SceneObject& object, const Canvas& root, int order) {
    const Ref<Canvas> canvas = object.EnsureComponent<Canvas>();
    canvas->overrideSorting(true);
    canvas->sortingOrder(order);
    canvas->sortingLayerName(root.sortingLayerName());
    object.EnsureComponent<GraphicRaycaster>();
}

/// Turns a list that would leave the canvas below to the other side of its parent.
void KeepInside(RectTransform& list, const RectTransform& canvas) {
    if (list.BoundsIn(RectTransformUtility::WorldToPlane(canvas)).y >= canvas.rect().y)
        return;
    const auto mirrored = [](Vector2 share, float y) { return Vector2(share.x, 1 - y); };
    // Kept because anchorMin is overwritten before anchorMax is worked out. A list with both
    // anchors at y 0 and pivot y 1 hangs from its parent's bottom edge; with anchors 1 and pivot 0
    // it stands on the top edge, and an offset of 2 becomes -2.
    const Vector2 low = list.anchorMin();
    list.anchorMin(mirrored(low, list.anchorMax().y));
    list.anchorMax(mirrored(list.anchorMax(), low.y));
    list.pivot(mirrored(list.pivot(), list.pivot().y));
    list.anchoredPosition(Vector2::Scale(list.anchoredPosition(), {1, -1}));
}

}

int Dropdown::value() const {
    // The lower bound is applied last, so without options, where Count() - 1 is -1, the result is
    // 0. With three options a stored 5 reads as 2.
    return std::max(std::min(chosen, options.Count() - 1), 0);
}

void Dropdown::value(int wanted) {
    const int before = value();
    chosen = wanted;
    chosen = value();
    RefreshShownValue();
    if (chosen != before)
        onValueChanged->Invoke(chosen);
}

void Dropdown::AddOptions(const List<std::string>& texts) {
    for (const std::string& text : texts)
        options.Add(New<OptionData>(text));
    RefreshShownValue();
}

void Dropdown::AddOptions(const List<Ref<OptionData>>& added) {
    // Goes through a copy, since `added` may be `options` itself, which grows inside the loop.
    for (const Ref<OptionData>& option : std::vector(added.Items()))
        options.Add(option);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.Clear();
    chosen = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    ShowOption(options.IsEmpty() ? nullptr : options[value()], Ref(captionText), Ref(captionImage));
}

void Dropdown::Show() {
    const Ref<Canvas> canvas = IsUsable() && !openList ? GetComponentInParent<Canvas>() : nullptr;
    if (!canvas)
        return;
    const Ref<RectTransform> listModel = listTemplate;
    const Ref<Toggle> itemModel = listModel ? listModel->GetComponentInChildren<Toggle>(true) : nullptr;
    // A toggle on the template itself would leave no content inside the list, and a drop-down
    // inside the template would be copied along with its own list.
    if (!itemModel || itemModel->transform() == listModel || transform()->IsChildOf(listModel))
        throw InvalidOperationException("The drop-down needs a list template with a toggle below it.");
    listModel->sceneObject()->SetActive(false);

    const Ref<Canvas> root = canvas->rootCanvas();
    const Ref<RectTransform> list = Clone(listModel, listModel->parent());
    openList = list->sceneObject();
    list->name("Dropdown List");
    RaiseAbove(*openList, *root, listSortingOrder);
    // The list's own toggle is looked up before FillList changes the children. KeepInside has to
    // follow, because FillList settles the list's height.
    FillList(list, CopyOf(itemModel, *listModel, *list), itemModel);
    KeepInside(*list, *root->GetComponent<RectTransform>());
    blocker = MakeBlocker(root);
    list->sceneObject()->SetActive(true);
}

void Dropdown::Hide() {
    // Both fields are emptied before either object is touched, so a nested Hide finds nothing left
    // to close.
    for (const Ref<SceneObject>& object : {std::exchange(openList, nullptr), std::exchange(blocker, nullptr)}) {
        if (object)
            object->SetActive(false);
        Destroy(object);
    }
}

void Dropdown::OnPointerClick(const Ref<PointerEventData>& eventData) {
    if (Accepts(eventData))
        Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // A template that contains this drop-down stays on, as switching it off would switch off the
    // drop-down too.
    if (const Ref<RectTransform> listModel = listTemplate; listModel && !transform()->IsChildOf(listModel))
        listModel->sceneObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::FillList(const Ref<RectTransform>& list, const Ref<Toggle>& placeholder, const Ref<Toggle>& model) {
    const Ref<RectTransform> content = Cast<RectTransform>(placeholder->transform()->parent());
    const Rect slot = placeholder->rectTransform()->rect();
    // Measured while the placeholder still exists. With a content 28 high whose top is at 0, and a
    // slot 20 high centred at -14, topMargin is 0 - 10 + 14 = 4 and margins is 8. Three items then
    // start at 4, 24 and 44, and the content becomes 68 high.
    const float topMargin = content->rect().yMax() - slot.yMax() - placeholder->transform()->localPosition().y;
    const float margins = content->rect().height - slot.height;
    DestroyImmediate(placeholder->sceneObject());

    const int count = options.Count();
    for (int index = 0; index < count; ++index)
        AddItem(model, content, index)
            ->rectTransform()
            ->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, topMargin + slot.height * index, slot.height);
    const float height = slot.height * count + margins;
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    list->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, Mathf::Min(list->rect().height, height));
}

Ref<Toggle> Dropdown::AddItem(const Ref<Toggle>& model, const Ref<Transform>& content, int index) {
    const Ref<Toggle> item = Clone(model, content);
    item->name(fmt::format("Item {}", index));
    item->sceneObject()->SetActive(true);
    item->SetIsOnWithoutNotify(index == value());
    ShowOption(Ref(options[index]), CopyOf(itemText, *model, *item), CopyOf(itemImage, *model, *item));
    // The weak reference keeps an item from holding the drop-down alive. The new toggle state is
    // ignored: clicking the item already chosen switches it off, yet still closes the list, and
    // value() then raises no event.
    item->onValueChanged->AddListener([weak = Weak(this), index](bool) {
        if (const Ref<Dropdown> self = weak.Lock()) {
            // Closed first, so that a listener of onValueChanged can open the list again.
            self->Hide();
            self->value(index);
        }
    });
    return item;
}

Ref<SceneObject> Dropdown::MakeBlocker(const Ref<Canvas>& root) {
    const Ref<SceneObject> object = New<SceneObject>("Blocker");
    object->transform()->SetParent(root->transform(), false);
    RaiseAbove(*object, *root, listSortingOrder - 1);
    const Ref<Image> cover = object->AddComponent<Image>();
    cover->rectTransform()->Stretch();
    const Ref<Button> button = object->AddComponent<Button>();
    button->transition(Transition::None);
    cover->canvasRenderer()->SetAlpha(0);
    button->onClick->AddListener({this, &Dropdown::Hide});
    return object;
}

}
