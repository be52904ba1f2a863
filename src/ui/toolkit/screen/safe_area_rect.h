#pragma once

#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Anchors its rectangle clear of the screen's notch. The first of these to start decides the area for the whole
/// process, by its own option and the orientation at that moment.
class REFLECT SafeAreaRect : public Engine::Behaviour {
public:
    enum class SimulateOption { None, IphoneXLandscape, IphoneXPortrait, OPPOR15 };

    /// The notch to assume on a device that has none.
    SimulateOption Simulate = SimulateOption::None;

    /// In shares of the parent, with a strip left out at both ends of the long side. It is the whole parent without a
    /// notch, and when the screen's size is not known.
    Engine::Rect GetSafeArea() const;
    void ApplySafeArea(Engine::Rect area);

private:
    void OnAttached() override { sceneObject()->EnsureComponent<Engine::RectTransform>(); }
    void Start() override;

    static inline Engine::Rect cacheSafeArea;
};

}
