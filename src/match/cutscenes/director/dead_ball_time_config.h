#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/engine_object.h"
#include "platform/runtime/runtime.h"

#include <map>

namespace qx {

/// The kinds of cut-scene. The numbers are those of the configuration asset.
enum class REFLECT DeadBallTimeSceneType : int32_t {
    Invalid = 0,
    GroupEnter = 1,
    GroupEnterSide = 2,
    OpeningLine = 3,
    HandShake = 4,
    PrematchWarmUp = 5,
    WaitKickOff = 6,
    Goal = 7,
    GoalPickUpBall = 8,
    ShootSaved = 9,
    ShootMiss = 10,
    SaveSuccessCheer = 11,
    SaveSuccessComplain = 12,
    SaveFail = 13,
    GKCornerKickCommand = 14,
    GKFreeKickCommand = 15,
    RefOffsideFarNorth = 16,
    RefOffsideMidNorth = 17,
    RefOffsideNearNorth = 18,
    RefOffsideFarSouth = 19,
    RefOffsideMidSouth = 20,
    RefOffsideNearSouth = 21,
    RefWarn = 22,
    RefWarnDiving = 23,
    RefWarnPenalty = 24,
    RefBookYellow = 25,
    RefBookYellowDiving = 26,
    RefBookYellowPenalty = 27,
    SubstitutionUp = 28,
    SubstitutionDown = 29,
    SetBallPenalty = 30,
    SetBallCornerKick = 31,
    SetBallDirectFreeKick = 32,
    SetBallIndirectFreeKick = 33,
    PickBallThrowIn = 34,
    PickBallThrowIn_Hurry = 35,
    HalfTimeExitLead = 36,
    HalfTimeExitDraw = 37,
    HalfTimeExitTrailing = 38,
    OverExitWin = 39,
    OverExitWinStep2 = 40,
    OverExitWinStep3 = 41,
    OverExitDraw = 42,
    OverExitDrawStep2 = 43,
    OverExitLose = 44,
    OverExitLoseStep2 = 45,
    ChampionCheer = 46,
    PenaltyShootOutStretch = 47,
    PenaltyShootOutUp = 48,
    PenaltyShootOutWait = 49,
    PSO_WinKick = 50,
    PSO_LoseKick = 51,
    ExitPitch = 99,
    Goal_Star = 100
};

/// The role that decides who plays a character of a scene.
enum class REFLECT DeadBallTimeCharacterType : int32_t {
    Any = 0,
    Hero = 1,
    NonGkTeammate = 2,
    Teammate = 3,
    Goalkeeper = 4,
    Captain = 5,
    NonGkRival = 6,
    Rival = 7,
    RivalGoalkeeper = 8,
    RivalCaptain = 9,
    /// The athlete going off.
    Downer = 10,
    /// The athlete fouled.
    Foulee = 11,
    Referee = 12,
    AssistantReferee = 13,
    FourthOfficial = 14
};

/// The props of a scene. Shirts and shoes have no controller and are not played.
enum class REFLECT DeadBallTimeObjectType : int32_t { Ball = 0, Card = 1, Flag = 2, Board = 3, Shirt = 4, Shoe = 5 };

enum class REFLECT DeadBallTimeSupportRoleActionType : int32_t { Exit = 0, ExitWin = 1, ExitDraw = 2, ExitLose = 3 };

enum class REFLECT FindCharacterType : int32_t { Random = 0, CloseToHero = 1, CloseToPosition = 2 };

/// One character of a configured scene.
struct REFLECT CharacterConfig {
    /// The animator state it plays.
    std::string action;
    /// Scene-local x and z.
    Engine::Vector2 position;
    DeadBallTimeCharacterType characterType = DeadBallTimeCharacterType::Any;
    /// Plays close to the hero, so it is chosen for a height near the hero's.
    bool interact = false;
};

/// One configured scene.
struct REFLECT SceneConfig {
    DeadBallTimeSceneType type = DeadBallTimeSceneType::Invalid;
    /// Scene-local x and z of the props and the camera rig.
    Engine::Vector2 objectAnchorPosition;
    /// The yaw, in degrees, for each quadrant of the pitch: x ≥ 0 and z ≥ 0, x < 0 and z ≥ 0, x ≤ 0 and z < 0,
    /// x > 0 and z < 0.
    Array<float> rotations = nullptr;
    Array<CharacterConfig> characterActions = nullptr;
    /// States of the scene camera, played in turn; the first names the scene.
    Array<std::string> cameraActions = nullptr;
    /// The vertical field of view of each camera action.
    Array<float> fovs = nullptr;
    Array<DeadBallTimeObjectType> items = nullptr;
    /// For a ball prop, its entry of the ball configurations.
    Array<int> itemIdx = nullptr;
    bool dofEnabled = false;

    /// The interacting characters of that role; 0 without characters.
    int GetInteractCharacterCount(DeadBallTimeCharacterType charType) const;
};

/// A goal scene kept for one athlete, by base id.
struct REFLECT StarGoalSceneConfig {
    std::string starPlayer;
    SceneConfig sc;
};

struct REFLECT DeadBallTimeShirtConfig {
    std::string playerName;
    std::string playerNumber;
};

/// The configuration asset.
class REFLECT DeadBallTimeConfigHolder final : public Engine::DataAsset {
public:
    List<SceneConfig> scenes;
    List<StarGoalSceneConfig> starGoalScenes;
    /// Ball animation names.
    List<std::string> ballConfigs;
    List<DeadBallTimeShirtConfig> shirtConfigs;
    /// Exit states of the athletes: in general, after a win, a draw and a loss.
    Array<std::string> exitActions = nullptr;
    Array<std::string> exitWinActions = nullptr;
    Array<std::string> exitDrawActions = nullptr;
    Array<std::string> exitLoseActions = nullptr;
};

/// One character's part in a built scene.
struct REFLECT DeadBallTimeCharacterAction {
    /// On-field id: 0 to 21 the athletes, 22 to 24 the officials.
    int id = 0;
    Engine::Vector3 position;
    /// Euler angles.
    Engine::Vector3 rotation;
    /// The character tells the director when its state ends.
    bool triggerEndSignal = false;
    std::string actionName;

    static constexpr Engine::Vector3 CHARACTER_DEFAULT_ROTATION{0, 180, 0};

    std::string ToString() const;
};

/// One cut-scene as it is queued and played. Its arrays are those of its configuration and are never changed.
struct REFLECT DeadBallTimeScene {
    DeadBallTimeSceneType type = DeadBallTimeSceneType::Invalid;
    /// Unique within a match run; end signals carry it.
    int sceneNO = 0;
    bool allowSkip = false;
    Engine::Vector3 scenePosition;
    Engine::Vector3 sceneRotation;
    Engine::Vector3 objectAnchorPosition;
    Array<DeadBallTimeCharacterAction> characterActions = nullptr;
    Array<std::string> cameraActions = nullptr;
    Array<float> fovs = nullptr;
    Array<DeadBallTimeObjectType> items = nullptr;
    Array<int> itemIdx = nullptr;
    List<int> interactIds;

    static constexpr Engine::Vector3 OBJECT_DEFAULT_ROTATION{270, 0, 0};
    static constexpr Engine::Vector3 OBJECT_ANCHOR_ROTATION{0, 180, 0};
    static constexpr std::string_view DEFAULT_STATE = "Self";
    static constexpr std::string_view IDLE_STATE = "Empty";
    static constexpr std::string_view VIRTUAL_STATE_ORIGIN = "Origin";

    /// The first camera action up to its first underscore; none without camera actions.
    PROPERTY std::optional<std::string> SceneName() const;
    PROPERTY Engine::Vector3 ObjectPosition() const;
    PROPERTY Engine::Vector3 ObjectRotation() const;
    PROPERTY bool HasCharacterActions() const { return characterActions && !characterActions.IsEmpty(); }
    PROPERTY bool HasCameraAction() const { return cameraActions && !cameraActions.IsEmpty(); }
    bool HasObjectAction(DeadBallTimeObjectType objectType) const { return items && items.Contains(objectType); }

    std::string ToString() const;
};

/// The cut-scene configurations, read from one configuration asset. Where a kind has several, they are shuffled
/// once and then served in turn. Main thread only.
class REFLECT DeadBallTimeConfig final : public Object {
public:
    static constexpr std::string_view CONFIG_HOLDER_FILE = "Assets/QuarrixRes/Game/Config/DeadBallTimeConfigure.asset";

    /// Loaded on first use.
    static Ref<DeadBallTimeConfig> GetInstance();
    /// The singleton, or none before the first GetInstance; reading it makes none.
    PROPERTY static Ref<DeadBallTimeConfig> instance();
    /// The next GetInstance loads it anew.
    static void ClearInstance();

    /// The path loaded last; none after ClearScenes.
    static std::optional<std::string> CurrentConfig() { return _currConfig; }

    void Init();
    /// Adds what the asset at that path holds. A missing asset is logged and adds nothing.
    void LoadConfig(const std::string& config);
    /// Whether the scenes of a file that was read are being served: false when the file was missing, for which the
    /// load said all there is to say, and after ClearScenes, which leaves them out on purpose.
    bool ServesReadScenes() const { return _currConfig && hasReadFile; }

    /// The whole list of a scene type, or of an athlete's star goals; false without one.
    bool GetSceneConfig(DeadBallTimeSceneType type, OUT List<SceneConfig>& scs);
    bool GetSceneConfig(const std::string& playerBaseId, OUT List<SceneConfig>& scs);
    /// The next configuration in turn; false with an empty one when there is none.
    bool GetNextSceneConfig(DeadBallTimeSceneType type, OUT SceneConfig& sc);
    bool GetNextSceneConfig(const std::string& playerBaseId, OUT SceneConfig& sc);
    bool GetBallConfig(int index, OUT std::string& ballAction);
    bool GetShirtConfig(int index, OUT DeadBallTimeShirtConfig& shirtConfig);
    /// None when the asset has no such list.
    Array<std::string> GetSupportRoleActions(DeadBallTimeSupportRoleActionType type);
    /// No current configuration, and no scene configurations by scene type; the rest stays.
    void ClearScenes();

private:
    template <class Key>
    static bool Next(std::map<Key, List<SceneConfig>>& lists, std::map<Key, int>& indexes, const Key& key,
                     SceneConfig& sc);

    std::map<DeadBallTimeSceneType, List<SceneConfig>> scenes;
    std::map<DeadBallTimeSceneType, int> sceneIdx;
    std::map<std::string, List<SceneConfig>> starGoalScenes;
    std::map<std::string, int> starGoalSceneIdx;
    std::map<DeadBallTimeSupportRoleActionType, Array<std::string>> supportRoleActions;
    List<std::string> ballConfigs;
    List<DeadBallTimeShirtConfig> shirtConfigs;
    HIDDEN bool hasReadFile = false;
    static inline std::optional<std::string> _currConfig;
};

}
