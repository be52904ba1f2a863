#pragma once

#include "match_records.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector2.h"

// From records to the scene, where the plane point (x, y) lies at (x, 0, y). Each raises when the record lacks a field
// that it reads, unless it says otherwise.
namespace qx::CoreGame::Entity {

class REFLECT EntityExtensions {
public:
    EXTENSION static Engine::Vector2 ToVector2(Vector2 v) { return {v.X(), v.Y()}; }
    EXTENSION static Engine::Vector3 ToVector3(Vector2 v) { return {v.X(), 0, v.Y()}; }
    EXTENSION static Engine::Vector3 ToVector3(Vector3 v) { return {v.X(), v.Y(), v.Z()}; }
    EXTENSION static Engine::Vector3 GetPosition(const Frame& f);
    /// The identity for a facing without a length.
    EXTENSION static Engine::Quaternion GetRotation(const Frame& f);
};

/// Whether a point that a record gives can be placed in the scene: finite, and within 10 km of the centre spot. A
/// record's point that is not is said once for the record's kind, with its time, and the caller leaves it untaken.
bool IsPlaceable(Engine::Vector3 point);
bool CheckPlaceable(Engine::Vector3 point, std::string_view kind, float time);

class REFLECT ActionExtension {
public:
    EXTENSION static bool hasAthleteAction(const Action& a) { return GetAthleteActionType(a) != ActionType::None; }
    /// None without an AthleteAction.
    EXTENSION static ActionType GetAthleteActionType(const Action& a);
    /// 0 without a first touch.
    EXTENSION static float GetFirstBallTime(const Action& a);
    EXTENSION static float GetLastBallTime(const Action& a);
    EXTENSION static Engine::Vector3 GetFirstBallPosition(const Action& a);
    EXTENSION static Engine::Vector3 GetLastBallPosition(const Action& a);
    /// Stands for no action: its start frame and its AthleteAction are there, and empty.
    static Action GetDefaultAction();
};

class REFLECT MatchKeyFrameExtension {
public:
    /// The athlete's Id for each slot; empty when the key frame gives none.
    EXTENSION static Array<int> GetToAthleteIdArray(const MatchKeyFrame& k);
    EXTENSION static bool IsDeadBallEvent(const MatchKeyFrame& k);
};

class REFLECT ShootActionExtension {
public:
    EXTENSION static Engine::Vector3 GetTargetPosition(const ShootAction& s);
};

class REFLECT PostShootActionExtension {
public:
    EXTENSION static Engine::Vector3 GetTargetPosition(const PostShootAction& p);
    EXTENSION static Engine::Vector3 GetControlPosition(const PostShootAction& p);
};

class REFLECT SaveActionExtension {
public:
    EXTENSION static Engine::Vector3 GetSavePosition(const SaveAction& s);
};

}
