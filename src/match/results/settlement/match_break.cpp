#include "match/results/settlement/match_break.h"

namespace qx::CoreGame::UI::Views {

void MatchBreak::setCamera() {
    PATCHABLE();
}

Engine::Routine MatchBreak::delayDestroy() {
    PATCHABLE();
    return nullptr;
}

void MatchBreak::Start() {
    PATCHABLE();
}

}
