#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/selectable.h"
#include "platform/engine/input/input.h"

namespace qx::Engine::UI {

/// Edits a text while it is selected, and shows the part of it around the caret. Places count UTF-16 units.
class REFLECT WRAPPED InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    /// Return ends the editing, except with MultiLineNewline.
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    /// Takes the text so far, the place and the new character; gives the character to insert, or 0 for none.
    using OnValidateInput = Delegate<char16_t(std::string, int, char16_t)>;

    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// 0 means none.
    int characterLimit = 0;
    bool readOnly = false;
    /// Judges in place of the content type.
    OnValidateInput onValidateInput;
    Ref<StringEvent> onValueChanged = New<StringEvent>();
    Ref<StringEvent> onEndEdit = New<StringEvent>();

    /// What is set passes the same checks as what is typed.
    PROPERTY SERIALIZED std::string text() const;
    void text(const std::string& value);
    PROPERTY int caretPosition() const { return static_cast<int>(caret); }
    void caretPosition(int place);
    PROPERTY bool isFocused() const { return isEditing; }

    void ActivateInputField();
    /// Raises onEndEdit if it was being edited.
    void DeactivateInputField();

    void OnPointerClick(const Ref<PointerEventData>& eventData) override;
    void OnSelect(const Ref<BaseEventData>& eventData) override;
    void OnDeselect(const Ref<BaseEventData>& eventData) override;
    /// Escape brings back the text from before the editing.
    void OnUpdateSelected(const Ref<BaseEventData>& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// Inserts what passes the checks, and gives the place after it.
    size_t Insert(std::u16string& target, size_t place, std::u16string_view added) const;
    char16_t Validate(const std::u16string& target, size_t place, char16_t added) const;
    void TypeText(std::string_view typed);
    void PressKey(KeyCode key);
    void Erase(size_t from, size_t to);
    void Commit(std::u16string edited, size_t newCaret);
    /// The places one whole character before and after a place.
    size_t Before(size_t place) const;
    size_t After(size_t place) const;

    void UpdateLabel();
    /// Leaves `measurer` populated with the result.
    std::string FitAroundCaret(const Text& label);
    void ShowCaret(const Text& label);
    std::optional<size_t> PlaceUnder(const PointerEventData& pointer) const;

    std::u16string content;
    std::u16string original;
    size_t caret = 0;
    size_t firstShown = 0;
    bool isEditing = false;
    bool isLabelStale = true;
    Rect labelRect;
    float blinkStart = 0;
    Ref<Image> caretImage;
    Ref<TextGenerator> measurer = New<TextGenerator>();
};

}
