#include "match/scene/stadium/goal_net_manager.h"

namespace qx {

void GoalNetManager::EnableGoalNet() {}

void GoalNetManager::DisableGoalNet() {}

}
