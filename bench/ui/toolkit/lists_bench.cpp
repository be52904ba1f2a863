/*
 * Measures whether scrolling a list of 100,000 rows costs about as much per frame as scrolling one
 * of 100, for three kinds of list. A maker function builds a view over the shared script and row
 * prefab; LongListAgainstShort makes one of each length, times both over their last hundred rows
 * and destroys them. UseScripts has to run before any view is made, since the views name the
 * content it places.
 */
#include "platform/engine/canvas/surface/canvas.h"
#include "support/frames.h"
#include "support/resources_content.h"
#include "support/timing.h"
#include "support/uiworld_scripts.h"
#include "ui/toolkit/lists/flowing/scroll_rect_ex.h"
#include "ui/toolkit/lists/list_support.h"
#include "ui/toolkit/lists/recycling/lua_scroll_initializers.h"
#include "ui/toolkit/lists/recycling/quarrix_scroll_rect.h"
#include "ui/toolkit/lists/same_size/scroll_rect_ex_same_size.h"

namespace qx::Engine::UI {
namespace {

// Scroll runs this many frames, and the same number is passed as the operations, so the times
// stated are per frame.
constexpr int frames = 100;

void UseScripts() {
    static bool isDone = false;
    // The exchange sets the flag and gives its old value, so the content is placed once although
    // three benchmarks ask for it.
    if (std::exchange(isDone, true))
        return;
    Testing::UseContent({{"bundled/Row.prefab", R"({"name": "Row", "components": [
        {"type": "Engine.RectTransform", "sizeDelta": [200, 50]}, {"type": "Engine.UI.Image"},
        {"type": "LuaBehaviour", "InitLuaPath": "list"}, {"type": "LuaScrollItemInitializer", "luaBehaviour": "#Row"}]})"}});
    // getmt(m) gives a function that ignores its first argument and looks the key up in m.
    Testing::PlaceScript("preinit", "behaviour = {getmt = function(m) return function(_, k) return m[k] end end}");
    // One script serves all three kinds of view. Its `count` is not set here: Recycling writes it
    // from C++, and GetCellCount hands it back.
    Testing::PlaceScript("list", R"(
        local List, path = {}, "Assets/QuarrixRes/Row.prefab"
        function List:_onDestroy() end
        function List:GetCellPrefabPaths() return {path} end
        function List:GetCellCount() return self.count end
        function List:OnIndexChanged(index) self.index = index end
        function List:getItemTag() return "row" end
        function List:resetItem(cell, index) cell.index = index end
        function List:createItem()
            return CS.Engine.EngineObject.Instantiate(CS.Quarrix.VantelFramework.ResManager.LoadRes(path))
        end
        return List
    )");
}

/// A vertical view of ten rows on a canvas of its own, with the script.
template <class View>
Ref<View> NewView() {
    const Ref<View> view = New<SceneObject>()->AddComponent<View>();
    // The canvas object has no parent, so it is the root that LongListAgainstShort later destroys
    // together with the view.
    view->transform()->SetParent(New<SceneObject>()->AddComponent<Canvas>()->transform(), false);
    view->rectTransform()->sizeDelta({200, 500});
    view->content = Lists::RectOf(New<SceneObject>());
    view->content->SetParent(view->transform(), false);
    Lists::PinTopLeft(*view->content);
    view->sceneObject()->template AddComponent<LuaBehaviour>()->InitLuaPath = "list";
    return view;
}

Ref<ScrollView> Recycling(int count) {
    const auto view = NewView<QuarrixScrollRect>();
    const auto source = view->sceneObject()->AddComponent<LuaScrollInitializer>();
    source->luaBehaviour = Lists::ScriptOf(view->sceneObject());
    // The count must be in the script before Init, or GetCellCount would answer nil to a view that
    // asks.
    source->luaBehaviour->lua()->Set("count", count);
    view->horizontal = false;
    view->scrollInitializer(source);
    view->Init();
    return view;
}

Ref<ScrollView> Flowing(int count) {
    const auto view = NewView<Vesper::UI::ScrollRectEx>();
    view->direction = Vesper::UI::ScrollRectEx::Direction::Vertical;
    view->RefreshWithItemCount(count);
    // Jumps to the last row and then back to where Scroll begins: rows 99,999 and 99,900 of the
    // long list, 99 and 0 of the short one.
    view->ScrollToCellImmediate(count - 1);
    view->ScrollToCellImmediate(count - 100);
    return view;
}

Ref<ScrollView> SameSize(int count) {
    const auto view = NewView<ScrollRect>();
    view->horizontal = false;
    const auto list = view->sceneObject()->AddComponent<Vesper::UI::ScrollRectExSameSize>();
    // The height of 50 is that of the prefab's row and of the step in Scroll; the three have to
    // agree for the offsets to fall on the last hundred rows.
    list->ResetWithCellSize(200, 50);
    list->RefreshWithItemCount(count);
    return view;
}

/// Scrolls through a list's last hundred rows. The other list is hidden meanwhile.
void Scroll(const Ref<ScrollView>& view, int count) {
    view->sceneObject()->SetActive(true);
    for (int frame = 0; frame < frames; ++frame) {
        // Each frame moves on by 40, four fifths of a row, so new rows keep coming into view. The
        // short list goes from 0 to 3,960 and the long one from 4,995,000 to 4,998,960. Both stop
        // short of the end, as 100 rows of 50 in a view of 500 leave 4,500 to scroll.
        view->content->anchoredPosition({0, (count - 100) * 50.0f + frame * 40});
        Testing::RunFrames();
    }
    view->sceneObject()->SetActive(false);
}

template <Ref<ScrollView> (*make)(int)>
void LongListAgainstShort(benchmark::State& state, const char* what) {
    UseScripts();
    // Both lists are built ahead of the timing, so the cost of making them is not in the figure.
    const Ref<ScrollView> large = make(100'000), small = make(100);
    Bench::ReportRatio(
        state, {what, "one of 100 items", 1.5}, frames, [&] { Scroll(large, 100'000); }, [&] { Scroll(small, 100); });
    // The number of children left after scrolling shows whether the cells grow with the length of
    // the list.
    state.counters["cells of 100000"] = large->content->childCount();
    state.counters["cells of 100"] = small->content->childCount();
    // Destroying from the root takes the canvas along, so these lists add nothing to the frames of
    // the next benchmark.
    for (const Ref<ScrollView>& view : {large, small})
        EngineObject::DestroyImmediate(view->transform()->root()->sceneObject());
}

void RecyclingList(benchmark::State& state) {
    LongListAgainstShort<Recycling>(state, "scrolling a recycling list of 100,000 items");
}
QX_BENCHMARK(RecyclingList);

void FlowingList(benchmark::State& state) {
    LongListAgainstShort<Flowing>(state, "scrolling a flowing list of 100,000 items");
}
QX_BENCHMARK(FlowingList);

void SameSizeList(benchmark::State& state) {
    LongListAgainstShort<SameSize>(state, "scrolling a list of 100,000 items of one size");
}
QX_BENCHMARK(SameSizeList);

}
}
