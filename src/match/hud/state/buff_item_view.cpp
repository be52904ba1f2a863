/*
 * Formats a buff's value and count for its labels; Init and UpdateValue share ShowValue and
 * ShowCount, so first and later draws look alike.
 */
#include "match/hud/state/buff_item_view.h"

#include "match/hud/hud_view_helpers.h"
#include "platform/runtime/numbers.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace HudView;

std::string BuffItemView::FormatValue(float value) {
    PATCHABLE_STATIC(value);
    if (std::isnan(value))
        return {};
    // With ties going to even, 350 becomes 3.5 and shows "+4%", while 250 becomes 2.5 and shows
    // "+2%".
    const int percent = RoundToEven(std::abs(value) / 100.0);
    return (value > 0 ? "+" : "-") + std::to_string(percent) + "%";
}

void BuffItemView::Init(const Ref<BuffData>& data) {
    PATCHABLE(data);
    ShowValue(data ? data->Value : 0);
    ShowCount(1);
}

void BuffItemView::ShowValue(float value) {
    PATCHABLE(value);
    SetText(valueTxt, FormatValue(value));
    // NaN blanks the text and leaves the colour as it was.
    if (!std::isnan(value))
        SetColor(valueTxt, value > 0 ? Engine::Color::green() : Engine::Color::red());
}

void BuffItemView::ShowCount(int count) {
    PATCHABLE(count);
    Show(countObj, count != 1);
    if (count != 1)
        SetText(buffCount, std::to_string(count));
}

void BuffItemView::UpdateValue(float value, int count) {
    PATCHABLE(value, count);
    ShowValue(value);
    ShowCount(count);
}

}
