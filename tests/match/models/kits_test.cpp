/*
 * Checks which kits the two teams wear and how colours are parsed and compared. Most tests change
 * the kit records or the description and then call worn(), which builds a match and returns the
 * chest advertisements of the user's shirt and keeper shirt, then the opponent's. As each
 * advertisement is the record's id, that one string shows which record was chosen for each role.
 */
#include "match/models/kits/color_utils.h"
#include "match/models/match_info_model.h"
#include "support/match_models.h"

namespace qx::CoreGame::UI::Models {
namespace {

using Engine::Color;

/// Adds `kits` (the records, each with its id as its chest advertisement), `add(id, model, colour)` and `worn()`.
Value RunKits(std::string_view chunk) {
    // The helpers stand in front of the chunk, so it can use them as locals. add() copies the
    // model's fields, so a new colour leaves the model as it was, and sets checkChanel to 1, which
    // keeps the second colour out of comparisons.
    return Testing::RunMatch(
        "local kits = require 'data.HomeShirt' for id, kit in pairs(kits) do kit.chestAd = id end "
        "local function add(id, model, color) local kit = {} for key, value in pairs(model) do kit[key] = value end "
        "kit.chestAd, kit.maskRedChannel, kit.checkChanel, kits[id] = id, color, 1, kit end "
        "local function worn() local model = build() local p, o = model.PlayerTeam, model.OpponentTeam "
        "return table.concat({p.CurrentUseShirt.ChestAd, p.CurrentUseGkShirt.ChestAd, o.CurrentUseShirt.ChestAd, "
        "o.CurrentUseGkShirt.ChestAd}, ' ') end " +
        std::string(chunk));
}

TEST(MatchKits, TheSampleClubsPlayAtHomeBeforeCrowdsInTheirColours) {
    // The entry under a number and the one that is no table must both be passed over. The home
    // crowd's red is 0.8 although the description asks for pure green, whose red is 0.
    RunKits(R"(
        kits[1], kits.note = {}, "not a kit"
        description.player.spectators = {firstColor = "0,1,0", secondColor = "0,1,0"}
        kits.BrenoxHome.maskGreenChannel = "0.8,0.1,0.1"
        same(worn(), "CorvaneHome PellavistaGK BrenoxHome CorvaneGK")
        local home, away = build().PlayerTeam.Spectators, build().OpponentTeam.Spectators
        near(home.FirstColor.r, 0.8) near(home.SecondColor.r, 0.1) near(away.SecondColor.b, 0.95)
        same(home.MaskTex .. " " .. away.MaskTex, "Audience_Low_Home Audience_Low_Away")
    )");
}

TEST(MatchKits, OnAClashOneSideTakesTheFirstAwayKitThatFits) {
    // Both teams ask for CorvaneHome. The expected kit is found with the same table order that the
    // choice has to follow, leaving out BrenoxAway. The user changes at first; once the opponent
    // is a "robot" with the user's athletes, the opponent changes instead.
    RunKits(R"(
        description.opponent.homeShirtID = "CorvaneHome"
        local first
        for id, kit in next, kits do
            first = first or kit.isAway == 1 and id ~= "BrenoxAway" and id
        end
        assert(worn():find("^" .. first .. " %w+GK CorvaneHome %w+GK$"), worn())
        description.opponent.teamType, description.opponent.athletes = "robot", description.player.athletes
        assert(worn():find("^CorvaneHome %w+GK " .. first .. " %w+GK$"), worn())
    )");
}

TEST(MatchKits, AKeeperWhoLooksLikeSomebodyElseChanges) {
    // PellavistaGK is now close to the user's red, so the user's keeper takes the first of
    // CorvaneGK and Spare in table order and the opponent's keeper gets the other. Twin must be
    // passed over for both.
    RunKits(R"(
        kits.HarbourGK, kits.OrchardGK = nil
        -- Opposite to the user's red in hue, but nearly the opponent's colour.
        add("Twin", kits.CorvaneGK, "0.2,0.58,0.6")
        kits.CorvaneGK.maskRedChannel = "0.95,0.75,0.6"
        kits.PellavistaGK.maskRedChannel = "0.8,0.1,0.15"
        add("Spare", kits.CorvaneGK, "1,0,1")
        local first
        for id in next, kits do first = first or (id == "CorvaneGK" or id == "Spare") and id end
        same(worn(), ("CorvaneHome %s BrenoxHome %s"):format(first, first == "Spare" and "CorvaneGK" or "Spare"))
    )");
}

TEST(MatchKits, WithoutAWayOutAllFourWearTheFixedSet) {
    const Testing::ConsoleCapture console;
    // First no kit is marked as away to resolve the clash, then none is marked for keepers. The
    // fixed set is worn even though its own records have lost those marks, and each of the two
    // builds logs once.
    RunKits(R"(
        local fixed = "CorvaneAway PellavistaGK BrenoxAway CorvaneGK"
        for _, kit in pairs(kits) do kit.isAway = 0 end
        description.opponent.homeShirtID = "CorvaneHome"
        same(worn(), fixed)
        description.opponent.homeShirtID = "BrenoxHome"
        for _, kit in pairs(kits) do kit.isGK = 0 end
        same(worn(), fixed)
    )");
    EXPECT_EQ(console.Count("close shirt happening, force change shirt"), 2);
}

TEST(MatchKits, APaintedClothIgnoresTheMask) {
    // "broken" would raise if it were parsed, so blue staying 0 shows that a record with a painted
    // cloth skips it. The constructor with separate arguments does read blue, although it is given
    // "Cloth" too.
    RunKits(R"(
        local record = kits.CorvaneHome
        record.paintClothID, record.namePosition, record.maskBlueChannel = "Cloth", 2, "broken"
        local kit = Models.ShirtInfo(record)
        assert(kit.Mask == nil and kit.MaskBlueChannel.b == 0 and kit.PrintingStyle == "OstmarkStyle")
        near(kit.MaskGreenChannel.g, 0.1)
        record.checkChanel = 1
        same(Models.ShirtInfo(record).MaskGreenChannel.g, 0)
        kit = Models.ShirtInfo("M", "1,0,0", "0,1,0", "0,0,1", "1,1,1", "0,0,0", nil, "Cloth", 1, 1, 7, 0)
        assert(kit.MaskBlueChannel.b == 1 and kit.IsGK and not kit.IsAway and kit.PrintingStyle == nil)
        same(kit.NamePositionType, CS.MatchConstants.NamePositionType.NameBottom)
    )");
}

TEST(MatchKits, ASecondColourClashesUnlessTheKitSaysOtherwise) {
    // Only the second colour of the striped kit equals the white one, so the single colour test
    // finds no clash. Swapping the two flags changes the answer, so it matters which kit carries
    // which.
    RunKits(R"(
        build()
        local white, striped = Models.ShirtInfo(kits.CorvaneAway), Models.ShirtInfo(kits.CorvaneHome)
        striped.MaskGreenChannel = white.MaskRedChannel
        local Cloth = CS.ClothUtils
        assert(Cloth.ShirtColorIsClosed(white, striped) and Cloth.ShirtColorIsClosed(striped, white))
        assert(not Cloth.ShirtSingleColorIsClosed(white, striped))
        assert(Cloth.IsCloseShirtColor(white, false, striped, true))
        assert(not Cloth.IsCloseShirtColor(white, true, striped, false))
        striped.CheckChanel = 1
        assert(not Cloth.ShirtColorIsClosed(white, striped))
    )");
}

TEST(MatchColors, AreParsedAndCompared) {
    const Testing::ConsoleCapture console;
    EXPECT_EQ(ColorUtils::ParseColorString("0.2,0.4,0.6"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(ColorUtils::ParseColorString("0.2,0.4,0.6,0.5").a, 0.5f);
    EXPECT_EQ(ColorUtils::ParseColorString(""), Color::black());
    EXPECT_EQ(console.Count("colorString is null or empty"), 1);
    for (const char* text : {"1,1", "1,1,1,1,1", "1,x,1"})
        EXPECT_THROW(ColorUtils::ParseColorString(text), Exception) << text;

    const auto model = Testing::RunMatch("return build()").As<Ref<MatchInfoModel>>();
    EXPECT_TRUE(ColorUtils::IsCloseColor({1, 0, 0}, {0.8f, 0, 0}));
    EXPECT_FALSE(ColorUtils::IsCloseColor({1, 0, 0}, {1, 0.2f, 0}));
    // The threshold lives in the built model. At 1, even two identical reds no longer count as
    // close.
    model->ClosedColorStrictThreshold(1);
    EXPECT_FALSE(ColorUtils::IsCloseColorBase(Color::red(), Color::red()));

    const std::pair<Color, float> hues[] = {{{1, 0, 0}, 0},   {{1, 1, 0}, 60},  {{0, 1, 0}, 120},
                                            {{0, 0, 1}, 240}, {{1, 0, 1}, 300}, {Color::gray(), 0}};
    for (const auto& [color, hue] : hues)
        EXPECT_EQ(ColorUtils::GetHsvFromRgb(color)["hue"], hue);
    EXPECT_EQ(ColorUtils::GetHsvFromRgb(Color::black())["saturation"], 0);
    // The hues are 350 and 10 degrees. The difference is taken across zero, giving 20 and not 340.
    EXPECT_NEAR(ColorUtils::CalcColorDiffValue({1, 0, 1 / 6.0f}, {1, 1 / 6.0f, 0}), 20, 1e-3);
    // Hues 7.2 and 352.8 lie 14.4 apart and are close; 12 and 348 lie 24 apart and are not. In the
    // last pair both hues are 0, but saturation falls from 1 to 0.4, and so does brightness.
    EXPECT_TRUE(ColorUtils::IsCloseColorNew({1, 0.12f, 0}, {1, 0, 0.12f}));
    EXPECT_FALSE(ColorUtils::IsCloseColorNew({1, 0.2f, 0}, {1, 0, 0.2f}));
    EXPECT_FALSE(ColorUtils::IsCloseColorNew({1, 0, 0}, {0.4f, 0.24f, 0.24f}));
}

}
}
