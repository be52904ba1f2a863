/*
 * Checks how rectangles are inset for a screen notch and how particle effects shrink on narrower
 * screens. The inset comes from a script module's table of models, the platform's answer or a
 * simulated phone, and later rectangles reuse the first result.
 */
#include "platform/engine/render/particle_system.h"
#include "platform/engine/system/system_info.h"
#include "support/uiworld_scripts.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/screen/safe_area_config.h"
#include "ui/toolkit/screen/ui_particle_scale.h"

namespace qx::Engine::UI {
namespace {

using Option = SafeAreaRect::SimulateOption;

struct NotchCase {
    const char* name;
    const char* platformAnswer;
    Vector2 strip;
    bool isPortrait = false;
    Option simulate = Option::None;
    /// The script module, whose `model` is this machine's name; null for no module.
    const char* module = "return {AndroidModelConfig = {}}";
};

class SafeArea : public ToolkitFixture, public testing::WithParamInterface<NotchCase> {};

TEST_P(SafeArea, IsDecidedOnceByTheFirstRectangle) {
    // A process decides its safe area once, so each case needs a process of its own.
    Testing::InOwnProcess([&] {
        const NotchCase& given = GetParam();
        if (given.module)
            Testing::PlaceScript("ui.common.SafeAreaConfig", given.module);
        // A Lua function plays the platform and counts its calls; an empty answer becomes nil.
        // `model` is in lower case because the module's table is looked up by that form of the
        // name.
        Testing::RunUi(R"(
            local answer, name = ...
            model, timesAsked = name:lower(), 0
            luaevt.reg('SDK_NotchData', function() timesAsked = timesAsked + 1 return answer ~= '' and answer or nil end)
        )",
                       {given.platformAnswer, SystemInfo::deviceModel()});
        Screen::SetResolution(400, given.isPortrait ? 800 : 200, false);
        const auto first = Add<SafeAreaRect>({});
        first->Simulate = given.simulate;
        RunFrames();

        // The screen is turned and another phone simulated, yet `later` must get the same strip as
        // `first`.
        Screen::SetResolution(400, given.isPortrait ? 200 : 800, false);
        const auto later = Add<SafeAreaRect>({});
        later->Simulate = Option::OPPOR15;
        RunFrames();
        for (const auto& area : {first, later}) {
            EXPECT_EQ(area->GetComponent<RectTransform>()->anchorMin(), given.strip);
            EXPECT_EQ(area->GetComponent<RectTransform>()->anchorMax(), Vector2::one() - given.strip);
        }
        SafeAreaConfig::initNotchParam();
        Testing::RunUi("same(timesAsked, 1)");
        EXPECT_EQ(console.Count(std::string(">>SafeAreaConfig::initNotchParam:notchData:") + given.platformAnswer), 1);
    });
}

// The strip is the fourth number over the second, 90 / 2436, along x in landscape and y in
// portrait. The leading flag does not decide: "0,2000,x,100" gives 100 / 2000 = 0.05. An answer
// without a usable width still keeps the simulated phone out. A simulated landscape phone insets x
// even on a portrait screen.
const NotchCase notchCases[] = {
    {"NoNotch", "0,2280,1080,0,0", {0, 0}},
    {"NoAnswer", "", {0, 0}},
    {"Landscape", "1,2436,1125,90,0", {90.f / 2436, 0}},
    {"Portrait", "1,2436,1125,90,0", {0, 90.f / 2436}, true},
    {"ASizeIsANotchToo", "0,2000,x,100", {0.05f, 0}},
    {"NoWidth", "1,wide", {0, 0}, false, Option::OPPOR15},
    {"Simulated", "", {0, 85.f / 2280}, true, Option::OPPOR15},
    {"SimulatedLandscape", "", {90.f / 2436, 0}, true, Option::IphoneXLandscape},
    {"TheModelWins",
     "1,2436,1125,90,0",
     {85.f / 2280, 0},
     false,
     Option::None,
     "return {AndroidModelConfig = {[model] = {2280, 1080, 85}}}"},
    {"NoField", "1,2000,1000,100", {0.05f, 0}, false, Option::None, "return {}"},
    {"NoModule", "1,2000,1000,100", {0.05f, 0}, false, Option::None, nullptr},
};

INSTANTIATE_TEST_SUITE_P(, SafeArea, testing::ValuesIn(notchCases), [](const auto& info) { return info.param.name; });

using ParticleScale = ToolkitFixture;

TEST_F(ParticleScale, ShrinksEffectsOnlyOnANarrowerScreen) {
    const auto scaler = Add<CanvasScaler>({});
    scaler->referenceResolution = {400, 100};
    // The factor is the screen's aspect over the design's: 400 / 200 = 2 against 400 / 100 = 4
    // gives 0.5. Without a scaler a built-in design applies, and a wider screen leaves the scale
    // alone.
    const std::tuple<int, Ref<CanvasScaler>, float> cases[] = {
        {300, nullptr, 0.7496f}, {200, nullptr, 1}, {200, scaler, 0.5f}};
    for (const auto& [height, design, factor] : cases) {
        Screen::SetResolution(400, height, false);
        const auto root = Add({});
        const auto effect = Add<ParticleSystem>({}, root);
        const auto doomed = Add<ParticleSystem>({}, root);
        effect->transform()->localScale({2, 2, 2});
        effect->sceneObject()->SetActive(false);
        root->sceneObject()->AddComponent<UIParticleScale>()->currCanvasScaler = design;
        // The component already exists when this effect goes, so it has to pass over a destroyed
        // effect and still scale the inactive one beside it.
        EngineObject::DestroyImmediate(doomed->sceneObject());
        RunFrames();
        EXPECT_NEAR(effect->transform()->localScale().y, 2 * factor, 0.001f);
    }
}

}
}
