#pragma once

#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {
class Camera;
class CanvasGroup;

/// Asked about every touch on its scene object or below it.
class REFLECT ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) = 0;
};

/// False for a destroyed component and for a behaviour that is disabled or hidden.
bool IsInEffect(const Ref<Object>& component);

/// The components of one scene object that are a T and in effect.
template <class T>
std::vector<Ref<T>> ComponentsInEffect(const SceneObject& object) {
    std::vector<Ref<T>> found;
    for (const Ref<Component>& component : object.Components())
        if (const Ref<T> match = TryCast<T>(component); match && IsInEffect(component))
            found.push_back(match);
    return found;
}

}

namespace qx::Engine::UI {

/// The base of the components that live on a rectangle, which it adds to its scene object.
class REFLECT WRAPPED UIBehaviour : public Behaviour {
public:
    PROPERTY Ref<RectTransform> rectTransform() const { return Cast<RectTransform>(transform()); }
    virtual bool IsActive() const { return isActiveAndEnabled(); }

protected:
    UIBehaviour() = default;

    void OnAttached() override { sceneObject()->EnsureComponent<RectTransform>(); }
    /// A group on the scene object or above it began or ceased to allow interaction.
    virtual void OnCanvasGroupChanged() {}

    /// Stores the value; false when it was there already.
    template <class T>
    static bool Store(T& setting, const T& value) {
        return !(std::exchange(setting, value) == value);
    }

private:
    friend class Engine::CanvasGroup;
};

}
