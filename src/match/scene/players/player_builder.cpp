#include "match/scene/players/player_builder.h"

#include "match/models/team/athlete.h"

namespace qx {

using CoreGame::UI::Models::Athlete;

void PlayerBuilder::ReplaceMesh(Ref<Athlete>) {}

void NormalTimePlayerBuilder::ReplaceMesh(Ref<Athlete>) {}

void DeadBallTimePlayerBuilder::ReplaceMesh(Ref<Athlete>) {}

}
