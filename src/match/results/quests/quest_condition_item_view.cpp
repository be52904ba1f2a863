#include "match/results/quests/quest_condition_item_view.h"
namespace qx::CoreGame::UI::Views {}
