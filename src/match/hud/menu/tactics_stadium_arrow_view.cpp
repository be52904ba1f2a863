/*
 * Puts one of five arrow patterns on the pitch for the player team's tactics. ShowTacticsArrow
 * hides all five, then gets a pattern number from CustomPattern when the tactics are customised,
 * or else from the id in use in the tactics list. Both ways end in ShowDefaultTacticsArrow, which
 * shows, turns, places and tints the pattern. That method hides nothing, so a direct call leaves
 * an earlier pattern visible beside the new one. Camera position and mentality are read once per
 * call, so a later change needs another call.
 */
#include "match/hud/menu/tactics_stadium_arrow_view.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/match_info_model.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/runtime/numbers.h"

#include <array>
#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Engine::Color;
using Vesper::LuaTable;

namespace {

// The tint of each attack mentality, 1 to 5.
constexpr std::array<std::array<int, 4>, 5> MentalityTints{{
    {127, 255, 0, 90},
    {191, 255, 0, 90},
    {255, 255, 0, 90},
    {255, 155, 0, 90},
    {255, 55, 0, 90},
}};

// A missing table, a missing key and a value that is no number all read as 0. As a pattern id 0
// shows nothing, and as a mentality it gives white.
int IntOf(const Ref<LuaTable>& table, const char* key) {
    if (!table)
        return 0;
    const Value value = table->Get(key);
    return value.IsNumber() ? Truncate(value.AsNumber()) : 0;
}

Ref<LuaTable> CurrentTactics() {
    const Ref<Models::Team> team = Models::MatchInfoModel::GetInstance()->PlayerTeam();
    return team ? team->Tactics() : nullptr;
}

}

Color TacticsStadiumArrowView::MentalityColor(int attackMentality) {
    if (attackMentality < 1 || attackMentality > 5)
        return Color::white();
    // Mentality 4 reads row 3, {255, 155, 0, 90}, which becomes about (1, 0.61, 0, 0.35).
    const auto& tint = MentalityTints[attackMentality - 1];
    return Color(tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f, tint[3] / 255.0f);
}

// The first matching test wins, so the order matters: (4, 3, 2, 3) fits both the second and the
// third test and gives 5. A passTactic of 3 skips the first three tests and leaves the choice to
// attackRhythm, where 3 gives 1 and 4 gives 2. Settings that all read as 0 give 3.
int TacticsStadiumArrowView::CustomPattern(int passTactic, int attackRhythm, int attackEmphasis,
                                           int cooperatingDefense) {
    if (passTactic <= 2 && attackRhythm < 3)
        return 3;
    if (passTactic >= 4 && cooperatingDefense > 2)
        return 5;
    if (passTactic >= 4 && attackEmphasis < 3)
        return 4;
    if (attackRhythm < 4)
        return 1;
    return 2;
}

void TacticsStadiumArrowView::Start() {
    transform()->position(Engine::Vector3(0, 0, 0));
}

void TacticsStadiumArrowView::ShowTacticsArrow() {
    for (const auto& arrow : {defaultTacArrow1, defaultTacArrow2, defaultTacArrow3, defaultTacArrow4, defaultTacArrow5})
        Show(arrow, false);
    const Ref<LuaTable> tactics = CurrentTactics();
    if (IntOf(tactics, "customize") == 1) {
        ShowCustomTacticsArrow();
        return;
    }
    const Ref<Models::Team> team = Models::MatchInfoModel::GetInstance()->PlayerTeam();
    ShowDefaultTacticsArrow(IntOf(team ? team->TacticsList() : nullptr, "useId"));
}

void TacticsStadiumArrowView::ShowCustomTacticsArrow() {
    const Ref<LuaTable> tactics = CurrentTactics();
    ShowDefaultTacticsArrow(CustomPattern(IntOf(tactics, "passTactic"), IntOf(tactics, "attackRhythm"),
                                          IntOf(tactics, "attackEmphasis"), IntOf(tactics, "cooperatingDefense")));
}

void TacticsStadiumArrowView::ShowDefaultTacticsArrow(int id) {
    if (id < 1 || id > 5)
        return;
    // Both arrays keep the same order, so id - 1 picks an arrow together with its own renderers.
    const std::array arrows{defaultTacArrow1, defaultTacArrow2, defaultTacArrow3, defaultTacArrow4, defaultTacArrow5};
    const std::array groups{deTac1RendGroup, deTac2RendGroup, deTac3RendGroup, deTac4RendGroup, deTac5RendGroup};
    const Ref<Engine::SceneObject>& arrow = arrows[id - 1];
    if (!arrow)
        return;
    Show(arrow, true);
    const Ref<Engine::Transform> place = arrow->transform();
    Engine::Vector3 scale = place->localScale();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The sign is dropped before it is set, so repeated calls do not flip the arrow back and
    // forth. A depth of -2 stays -2 while the player is on the north side and becomes 2 otherwise,
    // also without a hub.
    scale.z = std::abs(scale.z) * (hub && hub->matchInfo.IsPlayerOnNorth() ? -1.0f : 1.0f);
    place->localScale(scale);
    // Along the pitch where the camera looks; without a match camera the arrow stays where it stood.
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        place->position(Engine::Vector3(0, 0, Engine::Mathf::Clamp(camera->GetCameraLookAt().z, BackEnd, FrontEnd)));
    else
        WarnOnce("The tactics arrows have no match camera to follow");
    const Color tint = MentalityColor(IntOf(CurrentTactics(), "attackMentality"));
    if (!groups[id - 1])
        return;
    for (const Ref<Engine::Renderer>& renderer : groups[id - 1])
        if (renderer)
            if (const Ref<Engine::Material> material = renderer->material())
                material->SetColor("_TintColor", tint);
}

}
