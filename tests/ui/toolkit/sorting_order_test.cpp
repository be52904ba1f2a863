#include "ui/toolkit/screen/sorting_order.h"

#include "platform/engine/render/sprite_renderer.h"
#include "toolkit_fixture.h"

namespace qx::Engine::UI {
namespace {

class Sorting : public ToolkitFixture {
protected:
    Ref<SortingOrder> Panel(int order, const Ref<Component>& parent = nullptr, bool isUI = true) {
        const Ref<SceneObject> panel = Add({0, 0, 10, 10}, parent)->sceneObject();
        panel->SetActive(false);
        const auto sorting = panel->AddComponent<SortingOrder>();
        sorting->order = order;
        sorting->isUI = isUI;
        sorting->isNeedRootSort = true;
        panel->SetActive(true);
        return sorting;
    }
    static int OrderOf(const Ref<SortingOrder>& panel) { return panel->GetComponent<Canvas>()->sortingOrder(); }
};

TEST_F(Sorting, FollowsAMoveOnlyInTheFrameOfItsApplication) {
    canvas->sortingOrder(100);
    const auto other = New<SceneObject>()->AddComponent<Canvas>();
    other->sortingOrder(200);
    const auto panel = Panel(5);
    EXPECT_EQ(OrderOf(panel), 105);
    RunFrames(2);

    panel->ApplySortingOrder();
    panel->transform()->SetParent(other->transform(), false);
    RunFrames();
    EXPECT_EQ(OrderOf(panel), 105);
    RunFrames();
    EXPECT_EQ(OrderOf(panel), 205);
    panel->transform()->SetParent(canvas->transform(), false);
    panel->order = 6;
    RunFrames(3);
    EXPECT_EQ(OrderOf(panel), 205);
}

TEST_F(Sorting, TheTopmostAppliesAllBelowIt) {
    const auto outer = Panel(5);
    RunFrames();
    const auto inner = Panel(2, outer);
    inner->sortingLayerName = "Front";
    RunFrames(2);
    EXPECT_FALSE(inner->GetComponent<Canvas>());

    outer->sortingLayerName = "Back";
    RunFrames();
    EXPECT_EQ(outer->GetComponent<Canvas>()->sortingLayerName(), "Back");
    EXPECT_EQ(inner->GetComponent<Canvas>()->sortingLayerName(), "Front");
    EXPECT_EQ(OrderOf(inner), 7);
}

TEST_F(Sorting, AnEffectOrdersItsActiveRenderers) {
    const auto effect = Panel(9, nullptr, false);
    const auto shown = Add<SpriteRenderer>({}, effect);
    const auto hidden = Add<SpriteRenderer>({}, effect);
    hidden->sceneObject()->SetActive(false);
    RunFrames();
    EXPECT_EQ(shown->sortingOrder, 9);
    EXPECT_EQ(hidden->sortingOrder, 0);
    EXPECT_FALSE(effect->GetComponent<Canvas>());
}

}
}
