#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Texture2D;
}

namespace CoreGame::UI::Models {
class Team;
}

class DeadBallTimePlayerBuilder;
class NormalTimePlayerBuilder;

/// Dresses the 22 athletes and the referees of the match scene with their kits. Its component registers itself when
/// it wakes. On-field ids 0 to 10 are the user's team. Main thread only.
class REFLECT PlayerManager final : public Engine::Behaviour {
public:
    /// The normal-play model of each on-field id 0 to 21; set in the scene.
    Array<Ref<NormalTimePlayerBuilder>> normalTimeAthletes = nullptr;
    /// The dead-ball model of each on-field id 0 to 21; set in the scene.
    Array<Ref<DeadBallTimePlayerBuilder>> deadBallTimeAthletes = nullptr;
    /// The referees' models; an entry may be empty.
    Array<Ref<DeadBallTimePlayerBuilder>> referees = nullptr;
    Ref<CoreGame::UI::Models::Team> playerTeamData;
    Ref<CoreGame::UI::Models::Team> opponentTeamData;
    /// The user's side's atlas, outfield cloth and goalkeeper cloth, as they arrive; substitutions use them.
    Ref<Engine::Texture2D> cacheNameNumTexture;
    Ref<Engine::Texture2D> cacheClothTexure;
    Ref<Engine::Texture2D> cacheGKClothTexture;
    /// On-field id → the dead-ball model's scale before its height was equalised.
    Dictionary<int, float> originalHeightScale = nullptr;

    /// The live manager, or none outside a match scene.
    static Ref<PlayerManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<PlayerManager> instance() { return GetInstance(); }

    /// Parks every model and dresses everything again, after the match models were rebuilt.
    void Reset();
    /// The scene object of the normal-play model in that slot.
    Ref<Engine::SceneObject> GetAthleteObject(int onfieldId);
    /// UpdateSingleMeshAndKit for every on-field id → athlete id pair.
    void UpdateMeshAndKit(const Dictionary<int, int>& athletes);
    /// For an athlete of the user's team: rebuilds the slot's normal model, and its dead-ball model when asked.
    void UpdateSingleMeshAndKit(int onfieldId, int athleteId, bool updateDeadBallTimeAthletes);
    /// Rebuilds the slot's dead-ball model when its athlete changed.
    void UpdateSingleMeshAndKitInDeadBallTime(int onfieldId, int athleteId);
    /// The dead-ball models of those ids take one common height; RestorePlayersOriginalHeight undoes every one.
    void EqualizePlayersHeight(const List<int>& onfieldIds);
    void RestorePlayersOriginalHeight();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Dress();
    void DressMeshes(const Ref<CoreGame::UI::Models::Team>& team);
    void DressReferees();
    void DressKits(const Ref<CoreGame::UI::Models::Team>& team, bool isPlayer);
    void DressSideKit(const Ref<CoreGame::UI::Models::Team>& team, bool isPlayer, bool isGoalkeeper,
                      const Ref<Engine::Texture2D>& atlas);
    void UpdateModel(const Ref<class PlayerBuilder>& model, int onfieldId, int athleteId);
    void Park(const Ref<class PlayerBuilder>& model);
};

}
