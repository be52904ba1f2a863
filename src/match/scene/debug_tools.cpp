/*
 * Wires the buttons of a debug canvas to their actions. Start attaches a handler to each button
 * that is assigned: some flip an object's visibility through Toggle, others freeze game time, put
 * another shader on the athletes' models or dump the loaded assets. Buttons and objects left
 * unassigned are passed over, so a canvas may carry only part of the set.
 */
#include "match/scene/debug_tools.h"

#include "foundation/helpers/scene_helpers.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/scene/transform.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

namespace {

// The new state is the opposite of activeInHierarchy, not of the object's own flag: an object
// under a hidden parent counts as hidden and is told to switch on.
void Toggle(const Ref<SceneObject>& object) {
    if (object)
        VantelGameObjectExtension::FastSetActive(object, !object->activeInHierarchy());
}

void Bind(const Ref<UI::Button>& button, const Action<>& handler) {
    if (button)
        button->onClick->AddListener(handler);
}

/// Material 1 of each model's body takes the shader; a shader that is not there changes nothing.
template <class Builder>
void GiveBodiesShader(const Array<Ref<Builder>>& models, std::string_view shaderName) {
    const Ref<Shader> shader = Shader::Find(shaderName);
    if (!shader || !models)
        return;
    for (const Ref<Builder>& model : models) {
        const Ref<Transform> body = model ? model->transform()->Find("body") : nullptr;
        const Ref<SkinnedMeshRenderer> renderer = body ? body->template GetComponent<SkinnedMeshRenderer>() : nullptr;
        if (!renderer)
            continue;
        // The list is fetched, changed at index 1 and handed back to the renderer. A body with
        // fewer than two materials, or an empty second slot, keeps what it has.
        const Array<Ref<Material>> materials = renderer->materials();
        if (materials.Count() < 2 || !materials[1])
            continue;
        materials[1]->shader(shader);
        renderer->materials(materials);
    }
}

}

void DebugTools::Start() {
    const Ref<DebugTools> self = this;
    Bind(btnFPS, [self] { Toggle(self->functionsGo); });
    Bind(btnScene, [self] { Toggle(self->sceneGo); });
    Bind(btnUI, {this, &DebugTools::ToggleInterface});
    Bind(btnShadow, [self] { Toggle(self->shadowGo); });
    // Any scale other than 0 becomes 0, and 0 becomes 1.
    Bind(btnPause, [] { Time::timeScale(Time::timeScale() != 0 ? 0 : 1); });
    Bind(btnShader1, [] {
        if (const Ref<PlayerManager> manager = PlayerManager::GetInstance())
            GiveBodiesShader(manager->normalTimeAthletes, "Unlit/TestShader");
    });
    Bind(btnShader2, [] {
        if (const Ref<PlayerManager> manager = PlayerManager::GetInstance())
            GiveBodiesShader(manager->deadBallTimeAthletes, "Mobile/Diffuse");
    });
    Bind(btnDumpAssets, [] { ResManager::DumpLoadedAssets(); });
}

void DebugTools::ToggleInterface() {
    // The reference is kept once found, so later presses need no search by name. While nothing is
    // found, Toggle gets null and does nothing.
    if (!uiGo)
        uiGo = SceneObject::Find("FightMenu(Clone)");
    Toggle(uiGo);
}

}
