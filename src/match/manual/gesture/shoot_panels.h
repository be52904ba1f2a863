#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// The panel of the user's shot, with its goal probability. Main thread only.
class REFLECT PlayerShootPanelView final : public Engine::Behaviour {
public:
    /// Once, when the match interface starts.
    void Init();
    /// Shows the success rate before the shot, and updates it.
    void InitPlayerShootPanel(float successRate);
    void ShowPlayerShootPanel(int shooter, const Entity::ShootAction& shootAction, bool isManualShoot);
    void UpdatePlayerShootPanel(float successRate);
    /// The drawn shot has ended.
    void OnTouchShootDeactivated();
    void OnGoalProbabilityUpdateEnds();
};

/// The panel of the user's save against an opponent's shot. Main thread only.
class REFLECT SaveOperationPanelView final : public Engine::Behaviour {
public:
    /// Once, when the match interface starts.
    void Init();
    /// Sets the panel up for the shot that is to be saved.
    void InitSaveOperationPanel(const Entity::ShootAction& shootAction);
    void ShowSaveOperationPanel(bool isManualSave);
    void UpdateSaveOperationPanel(float goalProbability);
    /// The drawn save has ended.
    void OnSaveOperationDeactivated();
    void OnGoalProbabilityUpdateEnds();
    void DisableShootTargetIndicator();
};

}
