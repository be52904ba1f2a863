#pragma once

#include "match/models/constants/match_constants.h"
#include "match/models/script_data.h"
#include "platform/engine/maths/color.h"

namespace qx::CoreGame::UI::Models {

/// A kit: either a mask texture whose channels are painted in three colours, or a ready-painted cloth.
class REFLECT PATCHED ShirtInfo final : public Object {
public:
    ShirtInfo();
    /// From a record of "data.HomeShirt". Colours that a painted cloth does not use are black.
    explicit ShirtInfo(const Ref<LuaTable>& shirtInfoTable);
    /// Parses every colour, and leaves PrintingStyle none.
    ShirtInfo(const OptionalText& mask, const std::string& maskRedChannel, const std::string& maskGreenChannel,
              const std::string& maskBlueChannel, const std::string& backNumColor, const std::string& trouNumColor,
              const OptionalText& chestAd, const OptionalText& paintClothId, int isGK, int checkChanel,
              int namePosition, int isAway);

    STORED_PROPERTY(Engine::Color, BackNumColor);
    STORED_PROPERTY(Engine::Color, MaskBlueChannel);
    /// The second colour.
    STORED_PROPERTY(Engine::Color, MaskGreenChannel);
    /// The main colour.
    STORED_PROPERTY(Engine::Color, MaskRedChannel);
    STORED_PROPERTY(Engine::Color, TrouNumColor);
    STORED_PROPERTY(OptionalText, ChestAd);
    STORED_PROPERTY(OptionalText, Mask);
    STORED_PROPERTY(OptionalText, PaintClothId);
    STORED_PROPERTY(OptionalText, Logo);
    STORED_PROPERTY(bool, IsGK);
    /// 1 when only the main colour counts, for clashes and for the crowd.
    STORED_PROPERTY(int, CheckChanel);
    STORED_PROPERTY(MatchConstants::NamePositionType, NamePositionType);
    STORED_PROPERTY(bool, IsAway);
    STORED_PROPERTY(OptionalText, PrintingStyle);
};

/// What one side's supporters wear.
class REFLECT PATCHED SpectatorInfo final : public Object {
public:
    SpectatorInfo(Engine::Color firstColor, Engine::Color secondColor, const OptionalText& maskTex);
    explicit SpectatorInfo(const Ref<LuaTable>& shirtInfoTable);

    STORED_PROPERTY(Engine::Color, FirstColor);
    STORED_PROPERTY(Engine::Color, SecondColor);
    STORED_PROPERTY(OptionalText, MaskTex);
};

}
