#pragma once

#include "platform/engine/canvas/widgets/button.h"

namespace qx {

/// The buttons of the match's debug canvas.
class REFLECT DebugTools final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Button> btnFPS;
    Ref<Engine::UI::Button> btnScene;
    Ref<Engine::UI::Button> btnUI;
    Ref<Engine::UI::Button> btnShadow;
    Ref<Engine::UI::Button> btnPause;
    /// Give the athletes' bodies a test shader: the normal-play models, and the dead-ball ones.
    Ref<Engine::UI::Button> btnShader1;
    Ref<Engine::UI::Button> btnShader2;
    Ref<Engine::UI::Button> btnDumpAssets;
    Ref<Engine::SceneObject> functionsGo;
    Ref<Engine::SceneObject> sceneGo;
    Ref<Engine::SceneObject> shadowGo;
    Ref<Engine::SceneObject> uiGo;

private:
    void Start() override;
    void ToggleInterface();
};

}
