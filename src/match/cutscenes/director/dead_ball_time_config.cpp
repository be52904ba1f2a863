#include "match/cutscenes/director/dead_ball_time_config.h"

#include "match/host/singletons.h"

namespace qx {

Ref<DeadBallTimeConfig> DeadBallTimeConfig::GetInstance() {
    return ProcessSingleton<DeadBallTimeConfig>::Get();
}

void DeadBallTimeConfig::ClearInstance() {
    ProcessSingleton<DeadBallTimeConfig>::Drop();
}

void DeadBallTimeConfig::ClearScenes() {}

}
