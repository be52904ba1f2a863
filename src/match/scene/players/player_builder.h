#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace CoreGame::UI::Models {
class Athlete;
}

/// Turns a rigged athlete model into a given athlete and carries its kit material. Main thread only.
class REFLECT WRAPPED PlayerBuilder : public Engine::Behaviour {
public:
    /// The id, in its team's list, of the athlete that a dead-ball model last showed.
    int AthleteId = 0;

    /// Builds the model's head, hair and body meshes and materials for the athlete.
    virtual void ReplaceMesh(const Ref<CoreGame::UI::Models::Athlete>& athlete);
};

/// An athlete's model in normal play.
class REFLECT NormalTimePlayerBuilder final : public PlayerBuilder {
public:
    void ReplaceMesh(const Ref<CoreGame::UI::Models::Athlete>& athlete) override;
};

/// An athlete's model in the dead-ball scenes; its parts may be downloaded first.
class REFLECT WRAPPED DeadBallTimePlayerBuilder : public PlayerBuilder {
public:
    void ReplaceMesh(const Ref<CoreGame::UI::Models::Athlete>& athlete) override;
};

/// The athlete model of the card screens.
class REFLECT WRAPPED CardModelUIPlayerBuilder final : public DeadBallTimePlayerBuilder {};

}
