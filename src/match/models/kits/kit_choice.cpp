/*
 * Picks the kits of both outfields and both keepers, and derives crowd colours from a kit.
 * ChooseKits first settles the outfield kits, because the keepers are then chosen by comparison
 * with them. The finished set is checked as a whole, and one remaining clash replaces all four
 * kits with fixed ones.
 */
#include "match/models/kits/kit_choice.h"

#include "app/binding/lua_table_utils.h"
#include "foundation/logging/log.h"
#include "match/models/kits/cloth_utils.h"
#include "match/models/kits/color_utils.h"

namespace qx::CoreGame::UI::Models {

namespace {

using Kit = Ref<ShirtInfo>;

constexpr std::string_view kitModule = "data.HomeShirt";

struct Wardrobe {
    std::vector<Kit> playerAwayShirtInfos;
    std::vector<Kit> gKShirtInfos;
};

/// Builds the home kits too, so that a faulty record shows in every match.
Wardrobe ReadWardrobe() {
    Wardrobe wardrobe;
    DataModule(kitModule)->ForEach<std::string, LuaTable>([&](const std::string& id, const Ref<LuaTable>& record) {
        if (!record)
            return;
        const Kit kit = FromRecord(kitModule, id, [&] { return New<ShirtInfo>(record); });
        // A record flagged both away and keeper lands in the away list only.
        if (kit->IsAway())
            wardrobe.playerAwayShirtInfos.push_back(kit);
        else if (kit->IsGK())
            wardrobe.gKShirtInfos.push_back(kit);
    });
    return wardrobe;
}

/// A keeper who has no kit yet counts as close to everybody.
bool IsCloseToAny(const Kit& keeper, std::initializer_list<Kit> others) {
    return !keeper || std::ranges::any_of(others, [&](const Kit& other) {
        return other && ClothUtils::ShirtSingleColorIsClosed(keeper, other);
    });
}

template <class Test>
void ChangeToFirst(Kit& worn, const std::vector<Kit>& kits, const Test& fits) {
    // When nothing fits, the worn kit stays as it was, so a clash can outlast this call;
    // CanBeConfused catches it later.
    if (const auto found = std::ranges::find_if(kits, fits); found != kits.end())
        worn = *found;
}

/// None when all have the outfield kit's hue.
Kit FarthestInHue(const std::vector<Kit>& kits, const Kit& outfield) {
    Kit farthest;
    float longest = 0;
    for (const Kit& kit : kits) {
        const float distance = ColorUtils::CalcColorDiffValue(kit->MaskRedChannel(), outfield->MaskRedChannel());
        // The strict comparison against a start of 0 leaves out kits of the same hue and keeps the
        // earlier of two equals: distances 40, 90, 90 pick the second kit.
        if (distance > longest) {
            farthest = kit;
            longest = distance;
        }
    }
    return farthest;
}

// Only the first argument can change, so the caller decides which side gives way by the order it
// passes them.
void SeparateOutfields(Kit& changing, const Kit& staying, const std::vector<Kit>& awayKits) {
    if (ClothUtils::ShirtColorIsClosed(changing, staying))
        ChangeToFirst(changing, awayKits,
                      [&](const Kit& kit) { return !ClothUtils::ShirtColorIsClosed(kit, staying); });
}

void DressKeepers(KitChoice& kits, const std::vector<Kit>& keeperKits) {
    kits.playerKeeper = FarthestInHue(keeperKits, kits.player);
    kits.opponentKeeper = FarthestInHue(keeperKits, kits.opponent);
    // The first pick only looked at the hue of the keeper's own outfield, so the opponent is
    // checked here. A replacement has to differ from both outfields. A keeper left without a kit
    // counts as close and gets the first kit that fits.
    if (IsCloseToAny(kits.playerKeeper, {kits.opponent}))
        ChangeToFirst(kits.playerKeeper, keeperKits,
                      [&](const Kit& kit) { return !IsCloseToAny(kit, {kits.player, kits.opponent}); });
    if (IsCloseToAny(kits.opponentKeeper, {kits.player, kits.playerKeeper}))
        ChangeToFirst(kits.opponentKeeper, keeperKits, [&](const Kit& kit) {
            // The opponent's keeper must also differ from the player's keeper, who therefore has
            // to be dressed first.
            return !IsCloseToAny(kit, {kits.player, kits.opponent, kits.playerKeeper});
        });
}

// A missing keeper kit also makes this true, so a set that passes has both keepers dressed. The
// two keepers are compared once, in the player's line, since closeness does not depend on the
// order of the colours.
bool CanBeConfused(const KitChoice& kits) {
    return ClothUtils::ShirtColorIsClosed(kits.player, kits.opponent) ||
           IsCloseToAny(kits.playerKeeper, {kits.player, kits.opponent, kits.opponentKeeper}) ||
           IsCloseToAny(kits.opponentKeeper, {kits.player, kits.opponent});
}

}

Ref<ShirtInfo> KitById(std::string_view id) {
    const Ref<LuaTable> record = DataRecord(kitModule, id);
    return FromRecord(kitModule, id, [&] { return New<ShirtInfo>(record); });
}

KitChoice ChooseKits(const Kit& playerHome, const Kit& opponentHome, bool isOpponentNpc) {
    const Wardrobe wardrobe = ReadWardrobe();
    KitChoice kits{.player = playerHome, .opponent = opponentHome};
    if (isOpponentNpc)
        SeparateOutfields(kits.player, kits.opponent, wardrobe.playerAwayShirtInfos);
    else
        SeparateOutfields(kits.opponent, kits.player, wardrobe.playerAwayShirtInfos);
    DressKeepers(kits, wardrobe.gKShirtInfos);
    if (!CanBeConfused(kits))
        return kits;
    Log::Info("close shirt happening, force change shirt");
    return {.player = KitById("CorvaneAway"),
            .opponent = KitById("BrenoxAway"),
            .playerKeeper = KitById("PellavistaGK"),
            .opponentKeeper = KitById("CorvaneGK")};
}

Ref<SpectatorInfo> CrowdFor(const Kit& kit, const std::string& maskTex) {
    const Engine::Color main = kit->MaskRedChannel();
    // When only the main colour counts, the crowd gets it twice and the green channel is ignored.
    return New<SpectatorInfo>(main, ClothUtils::IsMaskBigAssistColor(kit) ? main : kit->MaskGreenChannel(), maskTex);
}

}
