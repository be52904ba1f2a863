/*
 * Maps linear progress to eased progress by splitting the enumeration value into a curve family
 * and a form.
 */
#include "platform/engine/tween/ease.h"

#include "platform/engine/maths/easing.h"

namespace qx::Tweening {

float Eased(Ease ease, float progress) {
    using namespace Engine::Easing;
    // Must keep the order of the families in Ease.
    static constexpr Curve families[] = {Sine,        Power<2>, Power<3>, Power<4>, Power<5>,
                                         Exponential, Circle,   Elastic,  Back,     Bounce};
    if (ease == Ease::Unset)
        ease = Ease::OutQuad;
    if (progress <= 0 || progress >= 1 || ease < Ease::InSine || ease > Ease::InOutBounce)
        return Engine::Mathf::Clamp01(progress);
    // OutQuad is 6 and InSine 2, so 4 / 3 gives family 1, Power<2>, and form 1, Out.
    const auto [family, form] = std::div(static_cast<int>(ease) - static_cast<int>(Ease::InSine), 3);
    const Curve curve = families[family];
    return form == 0 ? curve(progress) : form == 1 ? Out(curve, progress) : InOut(curve, progress);
}

}
