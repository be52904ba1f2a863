#include "match/results/statistics/settlement_athlete_data.h"
namespace qx::CoreGame::UI::Views {}
