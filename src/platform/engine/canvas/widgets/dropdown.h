#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/toggle.h"

namespace qx::Engine::UI {

/// Shows one of its options, and on a click a list of all of them above everything else.
class REFLECT WRAPPED Dropdown : public Selectable,
                                 public IPointerClickHandler,
                                 public ISubmitHandler,
                                 public ICancelHandler {
public:
    class REFLECT WRAPPED SERIALIZED OptionData final : public Object {
    public:
        OptionData() = default;
        explicit OptionData(std::string text, const Ref<Sprite>& image = nullptr)
            : text(std::move(text)), image(image) {}

        std::string text;
        Ref<Sprite> image;
    };

    /// The hidden model of the list. A toggle somewhere below it is the model of an item, and that toggle's parent is
    /// the content, which is given the height of all items.
    Ref<RectTransform> listTemplate;
    /// Inside the model of an item.
    Ref<Text> itemText;
    Ref<Image> itemImage;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    /// After changing it directly, call RefreshShownValue.
    List<Ref<OptionData>> options;
    Ref<IntEvent> onValueChanged = New<IntEvent>();

    /// The place of the chosen option, kept inside the options.
    PROPERTY SERIALIZED int value() const;
    void value(int wanted);

    void AddOptions(const List<std::string>& texts);
    void AddOptions(const List<Ref<OptionData>>& added);
    void ClearOptions();
    void RefreshShownValue();
    /// Raises without a template that holds a toggle.
    void Show();
    void Hide();

    void OnPointerClick(const Ref<PointerEventData>& eventData) override;
    void OnSubmit(const Ref<BaseEventData>&) override { Show(); }
    void OnCancel(const Ref<BaseEventData>&) override { Hide(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Puts copies of `model` in the place of `placeholder`, the list's own copy of it.
    void FillList(const Ref<RectTransform>& list, const Ref<Toggle>& placeholder, const Ref<Toggle>& model);
    Ref<Toggle> AddItem(const Ref<Toggle>& model, const Ref<Transform>& content, int index);
    Ref<SceneObject> MakeBlocker(const Ref<Canvas>& root);

    int chosen = 0;
    Ref<SceneObject> openList;
    /// Covers the screen behind the open list, and closes it when clicked.
    Ref<SceneObject> blocker;
};

}
