#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Any thread may subscribe. Subscribers run on the thread that raises the event.
class REFLECT CoreGameEvent {
public:
    using CoreGameScoreChangeEvent = Delegate<void(int playerScore, int opponentScore)>;

    static void add_OnMatchScoreChange(const CoreGameScoreChangeEvent& handler);
    static void remove_OnMatchScoreChange(const CoreGameScoreChangeEvent& handler);
    static void OnScoreChange(int playerScore, int opponentScore);
};

}
