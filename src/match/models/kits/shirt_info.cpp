/*
 * Fills kits and crowd colours from a script table or from separate values. Colour texts go
 * through ColorUtils::ParseColorString on both routes, so an empty one becomes black with a
 * warning and one with the wrong number of parts raises. The table route also decides which fields
 * matter for a painted cloth and derives the printing style.
 */
#include "match/models/kits/shirt_info.h"

#include "match/models/kits/color_utils.h"

namespace qx::CoreGame::UI::Models {

namespace {

using Engine::Color;
using NamePosition = MatchConstants::NamePositionType;

Color ColorAt(const Ref<LuaTable>& table, std::string_view key) {
    return ReadField(key, [&] { return ColorUtils::ParseColorString(table->Get<std::string>(key)); });
}

}

ShirtInfo::ShirtInfo() {
    PATCHABLE_CONSTRUCTOR();
}

ShirtInfo::ShirtInfo(const Ref<LuaTable>& shirtInfoTable) {
    PATCHABLE_CONSTRUCTOR(shirtInfoTable);
    PatchSite::Construct(*this, [&] {
        // The cloth id and CheckChanel are read first, because they decide which of the colours
        // below are taken from the table.
        PaintClothId(FieldOf<OptionalText>(shirtInfoTable, "paintClothID"));
        CheckChanel(FieldOf<int>(shirtInfoTable, "checkChanel"));
        const bool isPainted = !IsEmpty(PaintClothId());
        MaskRedChannel(ColorAt(shirtInfoTable, "maskRedChannel"));
        // For a painted cloth the blue entry is not read at all, so its content has no effect.
        MaskBlueChannel(isPainted ? Color::black() : ColorAt(shirtInfoTable, "maskBlueChannel"));
        // A painted cloth still needs its green colour unless CheckChanel is 1, since clash tests
        // and the crowd use it as the second colour. With a cloth id, CheckChanel 1 gives black
        // and 0 reads the table.
        MaskGreenChannel(isPainted && CheckChanel() == 1 ? Color::black()
                                                         : ColorAt(shirtInfoTable, "maskGreenChannel"));
        Mask(isPainted ? std::nullopt : FieldOf<OptionalText>(shirtInfoTable, "mask"));
        BackNumColor(ColorAt(shirtInfoTable, "backNumColor"));
        TrouNumColor(ColorAt(shirtInfoTable, "trouNumColor"));
        ChestAd(FieldOf<OptionalText>(shirtInfoTable, "chestAd"));
        // Just the value 1 sets this flag; 0 and 2 both leave it false. IsAway follows the same
        // rule.
        IsGK(FieldOf<int>(shirtInfoTable, "isGK") == 1);
        NamePositionType(static_cast<NamePosition>(FieldOf<int>(shirtInfoTable, "namePosition")));
        // Depends on NamePositionType, so it has to come after the line that sets it.
        PrintingStyle(NamePositionType() == NamePosition::NameBottom ? "OstmarkStyle" : "NormalStyle");
        IsAway(FieldOf<int>(shirtInfoTable, "isAway") == 1);
    });
}

ShirtInfo::ShirtInfo(const OptionalText& mask, const std::string& maskRedChannel, const std::string& maskGreenChannel,
                     const std::string& maskBlueChannel, const std::string& backNumColor,
                     const std::string& trouNumColor, const OptionalText& chestAd, const OptionalText& paintClothId,
                     int isGK, int checkChanel, int namePosition, int isAway) {
    PATCHABLE_CONSTRUCTOR(mask, maskRedChannel, maskGreenChannel, maskBlueChannel, backNumColor, trouNumColor, chestAd,
                          paintClothId, isGK, checkChanel, namePosition, isAway);
    PatchSite::Construct(*this, [&] {
        Mask(mask);
        MaskRedChannel(ColorUtils::ParseColorString(maskRedChannel));
        MaskGreenChannel(ColorUtils::ParseColorString(maskGreenChannel));
        MaskBlueChannel(ColorUtils::ParseColorString(maskBlueChannel));
        BackNumColor(ColorUtils::ParseColorString(backNumColor));
        TrouNumColor(ColorUtils::ParseColorString(trouNumColor));
        ChestAd(chestAd);
        PaintClothId(paintClothId);
        IsGK(isGK == 1);
        CheckChanel(checkChanel);
        // Maps 1 to NameTop and every other number to NameBottom, whereas the table constructor
        // casts the number straight to the enum. The same number can therefore mean different
        // positions on the two routes.
        NamePositionType(namePosition == 1 ? NamePosition::NameTop : NamePosition::NameBottom);
        IsAway(isAway == 1);
    });
}

SpectatorInfo::SpectatorInfo(Color firstColor, Color secondColor, const OptionalText& maskTex) {
    PATCHABLE_CONSTRUCTOR(firstColor, secondColor, maskTex);
    PatchSite::Construct(*this, [&] {
        FirstColor(firstColor);
        SecondColor(secondColor);
        MaskTex(maskTex);
    });
}

// Reads the keys "firstColor", "secondColor" and "maskTex", not the channel keys of a kit record.
// A crowd that follows a kit is made by CrowdFor through the other constructor.
SpectatorInfo::SpectatorInfo(const Ref<LuaTable>& shirtInfoTable) {
    PATCHABLE_CONSTRUCTOR(shirtInfoTable);
    PatchSite::Construct(*this, [&] {
        FirstColor(ColorAt(shirtInfoTable, "firstColor"));
        SecondColor(ColorAt(shirtInfoTable, "secondColor"));
        MaskTex(shirtInfoTable->Get<OptionalText>("maskTex"));
    });
}

}
