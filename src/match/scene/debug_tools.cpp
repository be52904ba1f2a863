#include "match/scene/debug_tools.h"

#include "foundation/helpers/scene_helpers.h"
#include "platform/engine/frame/time.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

namespace {

void Toggle(const Ref<SceneObject>& object) {
    if (object)
        VantelGameObjectExtension::FastSetActive(object, !object->activeInHierarchy());
}

void Bind(const Ref<UI::Button>& button, const Action<>& handler) {
    if (button)
        button->onClick->AddListener(handler);
}

}

void DebugTools::Start() {
    const Ref<DebugTools> self = this;
    Bind(btnFPS, [self] { Toggle(self->functionsGo); });
    Bind(btnScene, [self] { Toggle(self->sceneGo); });
    Bind(btnUI, {this, &DebugTools::ToggleInterface});
    Bind(btnShadow, [self] { Toggle(self->shadowGo); });
    Bind(btnPause, [] { Time::timeScale(Time::timeScale() != 0 ? 0 : 1); });
    Bind(btnDumpAssets, [] { ResManager::DumpLoadedAssets(); });
}

void DebugTools::ToggleInterface() {
    if (!uiGo)
        uiGo = SceneObject::Find("FightMenu(Clone)");
    Toggle(uiGo);
}

}
