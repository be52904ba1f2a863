#pragma once

#include "platform/engine/canvas/widgets/sliding_control.h"

namespace qx::Engine::UI {

/// Picks a number from a range. Changing the range keeps the value inside it, so content gives the range first.
class REFLECT WRAPPED Slider : public SlidingControl {
public:
    /// Stretched up to the value; a filled image on it gets the value as its fill amount instead.
    PROPERTY SERIALIZED Ref<RectTransform> fillRect() const { return fill; }
    void fillRect(const Ref<RectTransform>& rect) { SetAndShow(fill, rect); }
    PROPERTY SERIALIZED float minValue() const { return least; }
    void minValue(float limit) { SetRule(least, limit); }
    PROPERTY SERIALIZED float maxValue() const { return greatest; }
    void maxValue(float limit) { SetRule(greatest, limit); }
    PROPERTY SERIALIZED bool wholeNumbers() const { return isWhole; }
    void wholeNumbers(bool isOn) { SetRule(isWhole, isOn); }
    PROPERTY SERIALIZED float value() const { return Allowed(number); }
    void value(float wanted) { Set(wanted, true); }
    void SetValueWithoutNotify(float wanted) { Set(wanted, false); }
    PROPERTY float normalizedValue() const { return Mathf::InverseLerp(least, greatest, value()); }
    void normalizedValue(float share) { value(Mathf::Lerp(least, greatest, share)); }

private:
    float Position() const override { return normalizedValue(); }
    void MoveTo(float position) override { normalizedValue(position); }
    float KeyStep() const override { return isWhole ? 1 / (greatest - least) : 0.1f; }
    Ref<RectTransform> Runner() const override { return handleRect() ? handleRect() : fill; }
    void ShowValue() override;

    float Allowed(float wanted) const;
    void Set(float wanted, bool notifies);
    template <class T>
    void SetRule(T& setting, T rule) {
        SetAndShow(setting, rule);
        Set(number, true);
    }

    Ref<RectTransform> fill;
    float least = 0;
    float greatest = 1;
    float number = 0;
    bool isWhole = false;
};

}
