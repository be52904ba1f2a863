/*
 * Clones a row template straight under the list's transform; a template that fails to load gives
 * null, which callers must check.
 */
#include "social/chat/list_elements.h"

#include "resources/res_manager.h"

namespace qx::ChatUI {

using Engine::SceneObject;

Ref<SceneObject> AppendElement(const Ref<SceneObject>& list, const std::string& templatePath) {
    const Ref<SceneObject> original = Quarrix::VantelFramework::ResManager::LoadRes<SceneObject>(templatePath);
    return original ? Engine::Clone(original, list->transform()) : nullptr;
}

}
