/*
 * Shows one tactic as a button with a current and a normal look, and lets the menu re-mark it by
 * id after a choice.
 */
#include "match/hud/menu/tactics_menu_button_view.h"

#include "match/hud/hud_view_helpers.h"

#include <charconv>

namespace qx::CoreGame::UI::Views {

using namespace HudView;

namespace {

// The whole text must be a number: "12" gives 12, while "12a" and an empty text give no value.
std::optional<long long> ParseId(std::string_view text) {
    long long id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

}

std::string TacticsMenuButtonView::Key() const {
    PATCHABLE();
    return key;
}

bool TacticsMenuButtonView::IsCurrent() const {
    PATCHABLE();
    return isCurrent;
}

// Keeps the flag and both looks in step.
void TacticsMenuButtonView::IsCurrent(bool value) {
    PATCHABLE(value);
    isCurrent = value;
    Show(currentGo, value);
    Show(normalGo, !value);
}

void TacticsMenuButtonView::InitView(const std::string& key, const std::string& name, bool isCurrent) {
    PATCHABLE(key, name, isCurrent);
    this->key = key;
    IsCurrent(isCurrent);
    SetText(nameNormal, name);
    SetText(nameSelected, name);
}

void TacticsMenuButtonView::ResetUsedTactics(const std::string& key) {
    PATCHABLE(key);
    // Compared as numbers, so "07" matches "7"; an unparsable id on either side means not current.
    const auto given = ParseId(key);
    const auto own = ParseId(this->key);
    IsCurrent(given && own && *given == *own);
}

}
