#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {
class Renderer;
}

namespace qx::CoreGame::UI::Views {

/// The current tactic drawn as tinted arrows on the pitch: five patterns, placed along the pitch's length where the
/// match camera looks and tinted by the attack mentality. Main thread only.
class REFLECT WRAPPED TacticsStadiumArrowView final : public Engine::Behaviour {
public:
    // Set in the scene.
    Ref<Engine::SceneObject> defaultTacArrow1;
    Ref<Engine::SceneObject> defaultTacArrow2;
    Ref<Engine::SceneObject> defaultTacArrow3;
    Ref<Engine::SceneObject> defaultTacArrow4;
    Ref<Engine::SceneObject> defaultTacArrow5;
    List<Ref<Engine::Renderer>> deTac1RendGroup;
    List<Ref<Engine::Renderer>> deTac2RendGroup;
    List<Ref<Engine::Renderer>> deTac3RendGroup;
    List<Ref<Engine::Renderer>> deTac4RendGroup;
    List<Ref<Engine::Renderer>> deTac5RendGroup;

    /// Hides every pattern and shows the one of the current tactics.
    void ShowTacticsArrow();
    /// The pattern of a customised tactic, from its settings.
    void ShowCustomTacticsArrow();
    /// Shows pattern 1 to 5; other ids do nothing.
    void ShowDefaultTacticsArrow(int id);

    /// The tint of an attack mentality of 1 to 5; white otherwise.
    static Engine::Color MentalityColor(int attackMentality);
    /// The pattern of a customised tactic's settings.
    static int CustomPattern(int passTactic, int attackRhythm, int attackEmphasis, int cooperatingDefense);
    /// How far from the origin a pattern may stand along the pitch, towards either goal.
    static constexpr float FrontEnd = 38;
    static constexpr float BackEnd = -38;

private:
    void Start() override;
};

}
