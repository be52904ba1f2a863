#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Animator;
class Material;
class MeshRenderer;
class Renderer;
}

namespace CoreGame::UI::Models {
class ShirtInfo;
class SpectatorInfo;
}

/// The stadium's crowd. "home" is the user's side and "away" the opponent's, whatever the fixture says.
class REFLECT Spectators : public Engine::Behaviour {
public:
    virtual void Init() {}
    /// The scoring side's supporters cheer.
    virtual void OnGoal(const std::string& side) { (void)side; }
    /// Play resumes.
    virtual void OnMatchEvent() {}
    /// The component is destroyed.
    virtual void OnSpectatorsDestroy() {}
    /// A replay starts.
    virtual void PlaySpectatorsCalmAnimation() {}

protected:
    void OnDestroy() override { OnSpectatorsDestroy(); }
};

/// Loads the crowd that the quality level calls for and passes the stadium's calls on to it.
class REFLECT SpectatorsManager final : public Object {
public:
    static constexpr const char* HighLevelPath =
        "Assets/QuarrixRes/Game/Models/Scene/Spectators/HighLevel/Model/Spectators_Root.prefab";
    static constexpr const char* LowLevelPath =
        "Assets/QuarrixRes/Game/Models/Scene/Spectators/LowLevel/Spectators_Root.prefab";

    Ref<Spectators> spectators;

    /// Level 1 is the near crowd of animated supporters; every other level the low-detail stands.
    void InitSpectators(int level, const Ref<Engine::Transform>& parent);
    void OnGoal(const std::string& side);
    void OnMatchEvent();
    void PlaySpectatorsCalmAnimation();
};

/// The near stand of single supporters, in the kits of the two sides.
class REFLECT HighLevelSpectators final : public Spectators {
public:
    static constexpr const char* MaskClothMaterial =
        "Assets/QuarrixRes/Game/Models/Scene/Spectators/HighLevel/Model/MaskCloth.mat";
    const std::string PAINT_CLOTH_MAINTERIAL =
        "Assets/QuarrixRes/Game/Models/Scene/Spectators/HighLevel/Model/Spectators.mat";

    Array<Ref<Engine::Animator>> playerSpectatorAnimators = nullptr;
    Array<Ref<Engine::Animator>> opponentSpectatorAnimators = nullptr;
    Array<Ref<Engine::Renderer>> playerSpectatorRenderers = nullptr;
    Array<Ref<Engine::Renderer>> opponentSpectatorRenderers = nullptr;
    Ref<CoreGame::UI::Models::ShirtInfo> playerShirtInfo;
    Ref<CoreGame::UI::Models::ShirtInfo> opponentShirtInfo;

    void Init() override;
    void OnGoal(const std::string& side) override;
    void OnMatchEvent() override;
    void PlaySpectatorsCalmAnimation() override;
    /// Colours both sides' shirts again.
    void InitShirt();

private:
    static void InitShirtColor(const Ref<CoreGame::UI::Models::ShirtInfo>& shirt,
                               const Array<Ref<Engine::Renderer>>& renderers, const std::string& paintMaterial);
    void PlayCalmToCheerAnimation(const std::string& side);
    void PlayCheerToCalmAnimation();
};

/// The low-detail stands: one sprite-sheet material per side, told which frames to loop and how fast.
class REFLECT LowLevelSpectators final : public Spectators {
public:
    enum class REFLECT SpectatorsState { INVALID = 0, CALM = 1, CHEER = 2 };

    /// The first and last sheet frame of a loop.
    struct REFLECT Step {
        int start = 0;
        int end = 0;
    };

    struct REFLECT Sequence {
        Step step1;
        Step step2;
        Step step3;
        Step calm;
    };

    static constexpr float spectatorsSpeed = 6.0f;

    Array<Ref<Engine::MeshRenderer>> homeRenderers = nullptr;
    Array<Ref<Engine::MeshRenderer>> awayRenderers = nullptr;
    Ref<CoreGame::UI::Models::SpectatorInfo> playerSpectatorInfo;
    Ref<CoreGame::UI::Models::SpectatorInfo> opponentSpectatorInfo;
    Ref<Engine::Material> homeSpectatorsMaterial;
    Ref<Engine::Material> awaySpectatorsMaterial;
    Dictionary<std::string, SpectatorsState> spectatorsState = nullptr;
    Sequence sequence;

    void Init() override;
    void OnGoal(const std::string& side) override;
    void OnMatchEvent() override;
    void PlaySpectatorsCalmAnimation() override;
    void SetSpectators();
    static std::string GetOtherSide(const std::string& side);
    void SetSpectatorsSpeed(const std::string& side, float speed);
    void SetSpectatorsFrame(const std::string& side, int startFrame, int endFrams);

private:
    void CheerSpectators(const std::string& side);
    void CalmSpectators(const std::string& side);
    Ref<Engine::Material> MaterialOf(const std::string& side) const;
};

}
