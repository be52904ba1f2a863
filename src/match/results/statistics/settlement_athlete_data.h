#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {
class Sprite;
}

namespace qx::CoreGame::UI::Views {

/// What a best-player card could show. Nothing in the settlement builds one.
class REFLECT PATCHED SettlementAthleteData final : public Object {
public:
    SettlementAthleteData(int athleteNumber, std::string athleteName, const Ref<Engine::Sprite>& teamIcon,
                          int stealCount, int interceptCount, int assistCount, float score);

    int athleteNumber = 0;
    std::string athleteName;
    /// Always the user's team logo.
    Ref<Engine::Sprite> teamIcon;
    int stealCount = 0;
    int interceptCount = 0;
    int assistCount = 0;
    float score = 0;
};

}
