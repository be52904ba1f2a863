#include "match/manual/choice/manual_action_executor.h"

#include "match/animation/players/action_buffer.h"
#include "match/animation/players/player_action_executor.h"

namespace qx {

ManualActionExecutor::ManualActionExecutor(int id, Ref<Engine::Transform> transform,
                                           Ref<PlayerActionExecutor> actionExecutor, Ref<ActionBuffer> actionBuffer)
    : id(id), transform(std::move(transform)), actionExecutor(std::move(actionExecutor)),
      actionBuffer(std::move(actionBuffer)) {}

void ManualActionExecutor::UpdateFunction() {}

}
