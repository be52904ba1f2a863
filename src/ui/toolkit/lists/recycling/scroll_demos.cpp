/*
 * Connects the demonstration scenes to the view. A source turns button clicks into calls on its
 * QuarrixScrollRect, and a cell shows its index and, if it has accepted the source, that source's
 * entry.
 */
#include "ui/toolkit/lists/recycling/scroll_demos.h"

namespace qx {

using namespace Engine;
using namespace Engine::UI;

void ScrollDemo::Source::Start() {
    constexpr float scrollSeconds = 0.5f;
    // The listeners outlive this method, so they hold their own copies of the view and the target
    // cell.
    const Ref<QuarrixScrollRect> view = scrollRect;
    const int cell = TargetCell();
    const std::pair<Ref<Button>, Action<>> actions[] = {
        {initButton, [=] { view->Init(); }},
        {clearButton, [=] { view->Clear(); }},
        {scrollButton, [=] { view->ScrollToCell(cell, scrollSeconds); }},
        {scrollImmediateButton, [=] { view->ScrollToCellImmediate(cell); }},
        {alignStartButton, [=] { view->alignment(0); }},
        {alignEndButton, [=] { view->alignment(1); }},
    };
    for (const auto& [button, action] : actions)
        if (button)
            button->onClick->AddListener(action);
}

void ScrollDemo::Item::SetScrollInitializer(const Ref<QuarrixScrollInitializer>& scrollInitializer) {
    // The demonstrations share their class names, so the namespace tells them apart. A
    // SameScrollItem cell under a ThreeSameScrollItems source keeps no source and shows just its
    // index.
    if (scrollInitializer && scrollInitializer->GetType()->Namespace() == GetType()->Namespace())
        source = TryCast<Source>(scrollInitializer);
}

void ScrollDemo::Item::OnIndexChanged(int index) {
    indexText->text(std::to_string(index));
    if (source)
        ShowEntry(source, index);
}

void ScrollDemo::ColorItem::ShowEntry(const Ref<Source>& from, int index) {
    background->color(Cast<ColorSource>(from)->colors[index]);
}

Vector2 ChatScroller::TestScrollInitializer::GetCellDynamicSize(int cellIndex) {
    constexpr float width = 400;
    // The text must be set before its height is read.
    measuringText->text(messages[cellIndex]);
    return {width, measuringText->preferredHeight()};
}

void ChatScroller::TestItem::ShowEntry(const Ref<ScrollDemo::Source>& from, int index) {
    messageText->text(Cast<TestScrollInitializer>(from)->messages[index]);
}

}
