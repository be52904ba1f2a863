/*
 * Keeps the edited text as UTF-16 with a caret, and changes both in answer to keys, typing and
 * code. New text passes through Insert, which asks Validate about one unit at a time, and edits
 * and caret moves alike end in Commit, which stores them, redraws the label and reports a change.
 * Editing starts on selection or a click, and ends on deselection, Return, Escape or disabling;
 * `original` holds the text from its start.
 */
#include "platform/engine/canvas/widgets/input_field.h"

#include "platform/runtime/strings.h"

namespace qx::Engine::UI {

namespace {

constexpr size_t maxLength = 16'000;

bool IsSecondHalf(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool IsLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool FitsNumber(const std::u16string& number, size_t place, char16_t added, bool mayHaveFraction) {
    // Nothing may go in front of a minus sign, so "-5" refuses a digit at place 0, while "5"
    // accepts a minus there. A lone "-" is allowed, as it is the start of a number.
    if (place == 0 && number.starts_with(u'-'))
        return false;
    return IsDigit(added) || (added == u'-' && place == 0) ||
           (added == u'.' && mayHaveFraction && number.find(u'.') == std::u16string::npos);
}

}

std::string InputField::text() const {
    return Strings::FromUtf16(content);
}

void InputField::text(const std::string& value) {
    std::u16string edited;
    const size_t end = Insert(edited, 0, Strings::ToUtf16(value));
    Commit(std::move(edited), end);
}

void InputField::caretPosition(int place) {
    caret = std::min<size_t>(std::max(place, 0), content.size());
    if (caret < content.size() && IsSecondHalf(content[caret]))
        caret = Before(caret);
    isLabelStale = true;
}

void InputField::ActivateInputField() {
    if (isEditing || !IsUsable())
        return;
    isEditing = true;
    original = content;
    // Leaves the text as it is, so no change is raised, but puts the caret at the end and redraws.
    // `isEditing` is already set, so an OnSelect that follows from Select returns at the check
    // above.
    Commit(content, content.size());
    Select();
}

void InputField::DeactivateInputField() {
    if (!std::exchange(isEditing, false))
        return;
    UpdateLabel();
    onEndEdit->Invoke(text());
}

void InputField::OnPointerClick(const Ref<PointerEventData>& eventData) {
    if (!Accepts(eventData))
        return;
    ActivateInputField();
    if (const std::optional<size_t> place = PlaceUnder(*eventData))
        caretPosition(static_cast<int>(*place));
}

void InputField::OnSelect(const Ref<BaseEventData>& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(const Ref<BaseEventData>& eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnUpdateSelected(const Ref<BaseEventData>& eventData) {
    if (isEditing)
        eventData->Use();
    // Looped over a copy, because listeners run inside the loop. The flag is tested again for each
    // stroke: Return or Escape may end the editing, and the strokes after it are then dropped.
    for (const KeyStroke& stroke : std::vector(Input::KeyStrokes()))
        if (isEditing)
            stroke.text.empty() ? PressKey(stroke.key) : TypeText(stroke.text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

size_t InputField::Insert(std::u16string& target, size_t place, std::u16string_view added) const {
    const size_t limit = characterLimit > 0 ? std::min<size_t>(characterLimit, maxLength) : maxLength;
    for (size_t index = 0; index < added.size(); ++index) {
        // A pair goes in whole or not at all.
        const size_t needed = index + 1 < added.size() && IsSecondHalf(added[index + 1]) ? 2 : 1;
        // With a limit of 5 and 4 units present, a pair would make 6, so insertion stops there,
        // even if a single unit follows. A unit that Validate refuses is merely skipped: "1a2"
        // gives "12" in an integer field.
        if (target.size() + needed > limit)
            break;
        if (const char16_t accepted = Validate(target, place, added[index]))
            target.insert(place++, 1, accepted);
    }
    return place;
}

char16_t InputField::Validate(const std::u16string& target, size_t place, char16_t added) const {
    // Comes before the custom check, which is therefore never asked about these units. In a
    // standard multi-line field "a\r\nb" becomes "a\nb".
    if (added < u' ' && (added != u'\n' || lineType == LineType::SingleLine))
        return 0;
    if (onValidateInput)
        return onValidateInput(Strings::FromUtf16(target), static_cast<int>(place), added);
    if (contentType == ContentType::Alphanumeric)
        return IsDigit(added) || IsLetter(added) ? added : 0;
    if (contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber)
        return FitsNumber(target, place, added, contentType == ContentType::DecimalNumber) ? added : 0;
    return added;
}

void InputField::TypeText(std::string_view typed) {
    if (readOnly)
        return;
    std::u16string edited = content;
    const size_t end = Insert(edited, caret, Strings::ToUtf16(typed));
    Commit(std::move(edited), end);
}

void InputField::PressKey(KeyCode key) {
    switch (key) {
    case KeyCode::Backspace:
        return Erase(Before(caret), caret);
    case KeyCode::Delete:
        return Erase(caret, After(caret));
    case KeyCode::LeftArrow:
        return Commit(content, Before(caret));
    case KeyCode::RightArrow:
        return Commit(content, After(caret));
    case KeyCode::Home:
        return Commit(content, 0);
    case KeyCode::End:
        return Commit(content, content.size());
    case KeyCode::Return:
        return lineType == LineType::MultiLineNewline ? TypeText("\n") : DeactivateInputField();
    case KeyCode::Escape:
        // Restored before the editing ends, so that onEndEdit carries the old text.
        Commit(original, original.size());
        return DeactivateInputField();
    default:
        return;
    }
}

void InputField::Erase(size_t from, size_t to) {
    if (!readOnly)
        Commit(std::u16string(content).erase(from, to - from), from);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, since callers may pass the content itself
void InputField::Commit(std::u16string edited, size_t newCaret) {
    const bool isChanged = Store(content, edited);
    // The caret has to be set before UpdateLabel, which shows the text around it. The event comes
    // last, so a listener may read or set the text again.
    caret = newCaret;
    UpdateLabel();
    if (isChanged)
        onValueChanged->Invoke(text());
}

size_t InputField::Before(size_t place) const {
    // For "a" followed by a pair, 3 gives 1, and 1 gives 0. The maximum keeps place 0 at 0 instead
    // of letting the unsigned number wrap around.
    return place > 1 && IsSecondHalf(content[place - 1]) ? place - 2 : std::max<size_t>(place, 1) - 1;
}

size_t InputField::After(size_t place) const {
    return std::min(place + (place + 1 < content.size() && IsSecondHalf(content[place + 1]) ? 2 : 1), content.size());
}

}
