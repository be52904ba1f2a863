#pragma once

#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/glog.h"
#include "platform/engine/canvas/text/text.h"

#include <set>
#include <string>

// What the panels of the match interface share for the references of their templates: a reference that a template
// lacks is a step that is skipped.
namespace qx::CoreGame::UI::Views::HudView {

inline Ref<Engine::SceneObject> ObjectOf(const Ref<Engine::Component>& component) {
    return component ? component->sceneObject() : nullptr;
}

inline void Show(const Ref<Engine::SceneObject>& object, bool isActive) {
    VantelGameObjectExtension::FastSetActive(object, isActive);
}

inline void Show(const Ref<Engine::Component>& component, bool isActive) {
    Show(ObjectOf(component), isActive);
}

inline bool IsShown(const Ref<Engine::SceneObject>& object) {
    return object && object->activeSelf();
}

inline void SetText(const Ref<Engine::UI::Text>& label, const std::string& text) {
    if (label)
        label->text(text);
}

inline void SetColor(const Ref<Engine::UI::Graphic>& graphic, Engine::Color color) {
    if (graphic)
        graphic->color(color);
}

/// A warning about something that the package lacks, the first time only: a match that misses a template must not
/// fill the log each frame.
inline void WarnOnce(const std::string& message) {
    static std::set<std::string> given; // main thread only
    if (!given.insert(message).second)
        return;
    if (GLog::IsLogWarningEnabled())
        GLog::LogWarning(message);
}

}
