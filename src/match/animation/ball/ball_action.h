#pragma once

#include "match_records.h"
#include "platform/engine/maths/vector3.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// A shot from the shooter's foot towards the goal. Positions are world points, times clock seconds.
struct REFLECT BallShoot {
    float startTime = 0;
    float endTime = 0;
    /// The ball at the kick, and at the shot's end time.
    Engine::Vector3 startPoint;
    Engine::Vector3 endPoint;
    /// Its side of the shot line decides the curl.
    Engine::Vector3 projectedControlPoint;
    int shooterId = 0;
    Entity::ShootResult shootResult = Entity::ShootResult::Goal;
    Entity::BallCurveType curveType = Entity::BallCurveType::None;
    Entity::BallTrackType ballTrackType = Entity::BallTrackType::None;
};

/// One ball action between two ball frames. Only the record that `ballActionType` names is meaningful.
struct REFLECT BallAction {
    /// Prepass occurs only in a BallSegment.
    enum class BallActionType { Dribble, Prepass, Pass, Shoot };

    /// The ball stays at the dribbler's feet from start to end.
    struct REFLECT BallDribble {
        float startTime = 0;
        float endTime = 0;
        Engine::Vector3 startPosition;
        Engine::Vector3 endPosition;
        int dribbler = 0;
    };

    struct REFLECT BallPass {
        /// The first three are touches within a dribble; NormalPass and above are actual passes.
        enum class BallPassType {
            PassSimulatedDribble,
            UnloadBall,
            Lob,
            NormalPass,
            DoubleHandsThrow,
            GoalKeeperThrow
        };

        float startTime = 0;
        float endTime = 0;
        /// The second coordinate is the height above the pitch.
        Engine::Vector3 startPosition;
        Engine::Vector3 endPosition;
        int passerId = 0;
        int catcherId = 0;
        BallPassType passType = BallPassType::PassSimulatedDribble;
        /// The catcher shoots at once, so the pass slows over its last moment.
        bool causeShoot = false;
        Entity::BallCurveType curveType = Entity::BallCurveType::None;
        Entity::BallTrackType ballTrackType = Entity::BallTrackType::None;
    };

    BallActionType ballActionType = BallActionType::Dribble;
    BallDribble dribble;
    BallPass pass;
    BallShoot shoot;
};

/// The ball's current segment as the cameras see it.
struct REFLECT BallSegment {
    BallAction::BallActionType ballActionType = BallAction::BallActionType::Dribble;
    Engine::Vector3 start;
    Engine::Vector3 end;
    float startTime = 0;
    float endTime = 0;
    /// On-field ids; the next owner is -1 when unknown.
    int ballOwner = 0;
    int nextBallOwner = -1;
};

}
