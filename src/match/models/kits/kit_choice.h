#pragma once

#include "match/models/kits/shirt_info.h"

namespace qx::CoreGame::UI::Models {

/// What the four groups on the pitch wear.
struct KitChoice {
    Ref<ShirtInfo> player;
    Ref<ShirtInfo> opponent;
    Ref<ShirtInfo> playerKeeper;
    Ref<ShirtInfo> opponentKeeper;
};

/// A new kit from that record of "data.HomeShirt"; raises when there is none.
Ref<ShirtInfo> KitById(std::string_view id);

/// Starts from the two home kits and picks kits of "data.HomeShirt" that cannot be confused, the earliest in the
/// table's own order. Of two sides that clash the opponent changes, unless it is computer-controlled. When nothing
/// fits, all four come from a fixed set.
KitChoice ChooseKits(const Ref<ShirtInfo>& playerHome, const Ref<ShirtInfo>& opponentHome, bool isOpponentNpc);

/// Supporters in the colours of the kit.
Ref<SpectatorInfo> CrowdFor(const Ref<ShirtInfo>& kit, const std::string& maskTex);

}
