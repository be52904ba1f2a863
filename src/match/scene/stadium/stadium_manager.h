#pragma once

#include "match/scene/stadium/goal_net_manager.h"
#include "match/scene/stadium/weather_manager.h"

namespace qx::CoreGame::UI::Models {
class MatchBaseInfo;
}

namespace qx {

class SpectatorsManager;

/// The stadium of the match scene: when it starts it dresses the stadium for the weather and stills the goal nets;
/// afterwards it is the one way in to the nets and the crowd. Its component registers itself when it wakes. Before it
/// starts, its net and crowd operations do nothing. Main thread only.
class REFLECT StadiumManager final : public Engine::Behaviour {
public:
    // Set in the scene, and handed to the weather.
    Ref<Engine::Light> mainLight;
    Ref<Engine::MeshRenderer> pitchRender;
    Ref<Engine::Bloom> bloomScript;
    Ref<Engine::Transform> lightMapRoot;
    Ref<Engine::Transform> effectTransformRoot;
    Ref<Engine::Renderer> ballRenderer;
    List<Ref<Engine::Renderer>> flagRenderers = nullptr;
    Ref<Engine::Renderer> ownDynamicSloganRenderer;
    // The two nets.
    Ref<Engine::Cloth> goalNet1;
    Ref<Engine::Cloth> goalNet2;
    Ref<Engine::SkinnedMeshRenderer> goalNet1SkinMesh;
    Ref<Engine::SkinnedMeshRenderer> goalNet2SkinMesh;
    /// Whether a crowd is made at start; the training camp turns it off before that.
    bool isShowSpectators = true;
    /// Shown at start while the match scene's debug switch is on.
    Ref<Engine::SceneObject> debugToolsCanvas;

    /// Made at start.
    PROPERTY Ref<CoreGame::UI::Models::MatchBaseInfo> baseInfo() const { return matchBaseInfo; }
    PROPERTY Ref<WeatherManager> weatherManager() const { return weather; }
    PROPERTY Ref<GoalNetManager> goalNetManager() const { return nets; }
    /// None when no crowd was asked for.
    PROPERTY Ref<SpectatorsManager> spectatorsManager() const { return spectators; }

    /// The stadium that woke last, or none.
    static Ref<StadiumManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<StadiumManager> instance() { return GetInstance(); }

    /// Nets billow when a scoring ball hits them, and fade still again two seconds later.
    void EnableGoalNet();
    /// Both nets still at once.
    void DisableGoalNet();
    /// Fades both nets, and makes them opaque again.
    void TransparentizeGoalNet();
    void UndoTransparentizeGoalNet();
    /// Either net is faded.
    bool CheckGoalNetIsTransparent();
    /// Passes a goal to the crowd: "home" for the user's team, "away" for the opponent.
    void OnGoal(const std::string& side);
    /// Passes the return to normal play to the crowd.
    void OnMatchEvent();
    /// The crowd goes back to its calm animation.
    void PlaySpectatorsCalmAnimation();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Ref<CoreGame::UI::Models::MatchBaseInfo> matchBaseInfo;
    Ref<WeatherManager> weather;
    Ref<GoalNetManager> nets;
    Ref<SpectatorsManager> spectators;
};

}
