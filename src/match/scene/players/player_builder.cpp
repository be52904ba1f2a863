#include "match/scene/players/player_builder.h"

#include "match/models/team/athlete.h"

namespace qx {

using CoreGame::UI::Models::Athlete;

void PlayerBuilder::ReplaceMesh(const Ref<Athlete>&) {}

void NormalTimePlayerBuilder::ReplaceMesh(const Ref<Athlete>&) {}

void DeadBallTimePlayerBuilder::ReplaceMesh(const Ref<Athlete>&) {}

}
