#pragma once

#include "app/components/lua_behaviour.h"

// What the chat window and the conversation list do alike with their rows.
namespace qx::ChatUI {

/// A copy of the template at that path, as the list's last child; empty when there is no such template.
Ref<Engine::SceneObject> AppendElement(const Ref<Engine::SceneObject>& list, const std::string& templatePath);

/// Calls the function "Init" of the element's script, with its instance table and the arguments.
template <class View, class... Args>
void InitElementView(const Ref<Engine::SceneObject>& element, const Args&... args) {
    const Ref<LuaBehaviour> script = element->GetComponent<LuaBehaviour>();
    // In a hidden list it has not woken yet.
    script->Init();
    LuaBehaviour::CallHandler(script, LuaBehaviour::FindHandler<View>(script, "Init"), args...);
}

}
