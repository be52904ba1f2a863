/*
 * Draws the text of an input field, its caret and its placeholder. UpdateLabel has FitAroundCaret
 * choose the stretch of text that fits, starting at `firstShown`, and leave its cells in
 * `measurer`; ShowCaret and PlaceUnder then translate between those cells and places in the text.
 * LateUpdate repeats this when the label is stale or its rectangle has changed, and blinks the
 * caret.
 */
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/canvas/widgets/input_field.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/strings.h"

#include <ranges>

namespace qx::Engine::UI {

namespace {

constexpr float blinkSeconds = 1;

}

void InputField::LateUpdate() {
    if (textComponent && (isLabelStale || labelRect != textComponent->rectTransform()->rect()))
        UpdateLabel();
    if (caretImage)
        caretImage->enabled(isEditing &&
                            Mathf::Repeat(Time::unscaledTime() - blinkStart, blinkSeconds) < blinkSeconds / 2);
}

void InputField::UpdateLabel() {
    if (placeholder)
        placeholder->enabled(content.empty());
    const Ref<Text> label = textComponent;
    // A label that cannot be drawn now stays stale, so LateUpdate tries again later.
    isLabelStale = !label || !IsActive();
    if (isLabelStale)
        return;
    labelRect = label->rectTransform()->rect();
    // Restarting the cycle makes the caret visible right after each edit or move.
    blinkStart = Time::unscaledTime();
    label->supportRichText(false);
    label->horizontalOverflow(lineType == LineType::SingleLine ? HorizontalWrapMode::Overflow
                                                               : HorizontalWrapMode::Wrap);
    label->verticalOverflow(VerticalWrapMode::Truncate);
    label->text(FitAroundCaret(*label));
    if (isEditing)
        ShowCaret(*label);
}

std::string InputField::FitAroundCaret(const Text& label) {
    // One star per UTF-16 unit, so that places in `shown` and `content` agree.
    const std::u16string shown = contentType == ContentType::Password ? std::u16string(content.size(), u'*') : content;
    const auto part = [&](size_t from, size_t to) { return Strings::FromUtf16(shown.substr(from, to - from)); };
    const TextGenerationSettings settings = label.GetGenerationSettings(labelRect.size());
    const Vector2 room = labelRect.size() * settings.scaleFactor;
    const float oneLine = measurer->GetPreferredHeight("", settings);
    const auto fits = [&](size_t from, size_t to) {
        return lineType == LineType::SingleLine
                   ? measurer->GetPreferredWidth(part(from, to), settings) <= room.x
                   : measurer->GetPreferredHeight(part(from, to), settings) <= Mathf::Max(room.y, oneLine);
    };
    // The first place from `from` on for which the test fails, or else `to`.
    const auto firstFailing = [](size_t from, size_t to, const auto& test) {
        // A binary search, which measures few candidates but needs a test that holds up to some
        // place and fails from there on.
        return *std::ranges::partition_point(std::views::iota(from, to + 1),
                                             [&](size_t at) { return at < to && test(at); });
    };

    const size_t focus = isEditing ? caret : 0;
    // A caret that moves left of the window pulls it along, one character ahead: `firstShown` 5
    // and caret 3 give 2. If ten equal characters fit and the caret goes from 0 to 15 in a longer
    // line, the search below moves the start from 0 to 5.
    const size_t earliest = fits(0, shown.size()) ? 0 : std::min(firstShown, Before(focus));
    firstShown = firstFailing(earliest, focus, [&](size_t from) { return !fits(from, focus); });
    const size_t end = firstFailing(focus, shown.size(), [&](size_t to) { return fits(firstShown, to + 1); });
    // Neither end may cut a pair in two.
    firstShown = firstShown > 0 ? After(Before(firstShown)) : 0;
    // The start moves forward and the end back: with a pair at 4 and 5, a start of 5 becomes 6 and
    // an end of 5 becomes 4. The maximum then gives an empty text instead of a negative length.
    const std::string visible = part(firstShown, std::max(end < shown.size() ? Before(After(end)) : end, firstShown));
    measurer->Populate(visible, settings);
    return visible;
}

void InputField::ShowCaret(const Text& label) {
    if (!caretImage) {
        caretImage = New<SceneObject>("Caret")->AddComponent<Image>();
        caretImage->raycastTarget = false;
        caretImage->transform()->SetParent(label.transform(), false);
        caretImage->rectTransform()->pivot({0, 0});
    }
    const std::vector<Rect>& cells = measurer->Cells();
    // Cells count from `firstShown`: with 5 there, caret 8 takes cell 3.
    const Rect cell = cells[std::min(caret - std::min(firstShown, caret), cells.size() - 1)];
    const float scale = label.pixelsPerUnit();
    caretImage->color(label.color());
    caretImage->rectTransform()->sizeDelta({Mathf::Max(1, 1 / scale), cell.height / scale});
    caretImage->transform()->localPosition(Vector3::FromXY(cell.min() / scale));
}

std::optional<size_t> InputField::PlaceUnder(const PointerEventData& pointer) const {
    Vector2 point;
    const std::vector<Rect>& cells = measurer->Cells();
    if (!textComponent || cells.empty() ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(textComponent->rectTransform(), pointer.position,
                                                                  pointer.pressEventCamera(), point))
        return std::nullopt;
    point *= textComponent->pixelsPerUnit();
    // Finds the nearest line first, then the nearest left edge in it. With edges at 0, 10 and 20,
    // a click at 16 gives cell 2, the place after the character clicked.
    const auto nearest = std::ranges::min_element(cells, {}, [&](Rect cell) {
        return std::pair(Mathf::Abs(cell.center().y - point.y), Mathf::Abs(cell.x - point.x));
    });
    return firstShown + (nearest - cells.begin());
}

}
