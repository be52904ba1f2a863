/*
 * Keeps the number within its range and shows it on the handle and the fill.
 */
#include "platform/engine/canvas/widgets/slider.h"

#include "platform/engine/canvas/graphics/image.h"

namespace qx::Engine::UI {

void Slider::ShowValue() {
    SlidingControl::ShowValue();
    const Ref<Image> image = fill ? fill->GetComponent<Image>() : nullptr;
    const bool isFilled = image && image->type() == ImageType::Filled;
    if (isFilled)
        image->fillAmount(normalizedValue());
    // A filled image spans the whole track, as its fill amount already cuts it; shrinking the
    // anchors too would apply the value twice.
    Span(fill, 0, isFilled ? 1 : normalizedValue());
}

float Slider::Allowed(float wanted) const {
    // NaN is caught first, since clamping by comparison would let it through.
    const float inRange = std::isnan(wanted) ? least : Mathf::Clamp(wanted, least, greatest);
    return isWhole ? Mathf::Round(inRange) : inRange;
}

void Slider::Set(float wanted, bool notifies) {
    const float before = number;
    SetAndShow(number, Allowed(wanted));
    // Compared after limiting: asking for 12 in a range up to 10 raises nothing if the number was
    // already 10.
    if (notifies && number != before)
        onValueChanged->Invoke(number);
}

}
