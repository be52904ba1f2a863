#include "match/animation/players/player_ball_handler.h"

namespace qx {

void PlayerBallHandler::StartWaitSaveResult() {}

}
