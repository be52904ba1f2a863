/*
 * Checks a group of toggles that reports its choices to Lua, and a pager that makes pages shortly
 * before they are needed. Both fixtures set up a hidden object and show it last. The tests compare
 * the callbacks' records as one string, so the order of the calls counts as well as their number.
 */
#include "list_fixture.h"
#include "ui/toolkit/lists/common_toggle.h"
#include "ui/toolkit/lists/page_view.h"

namespace qx::Engine::UI {
namespace {

class Tabs : public ListFixture {
protected:
    Tabs() {
        StartScripts();
        // Selection notes `toggle.tag`, not the argument, which shows that the script gets back
        // the toggle it tagged on creation.
        RunUi(R"(
            function List:onToggleCreated(toggle, tag) toggle.tag = tag note("new", tag) end
            function List:onToggleSelected(toggle, tag) note("on", toggle.tag) end
            function List:onToggleDeselected(toggle, tag) note("off", tag) end
            function List:onTagSwitched(tag) note("tag", tag) if onSwitch then onSwitch(self.___cs, tag) end end
        )");
        const Ref<SceneObject> prefab = UsePrefab({50, 50})->sceneObject();
        prefab->AddComponent<Toggle>();
        prefab->SetActive(false);
        const Ref<SceneObject> bar = Add({})->sceneObject();
        bar->SetActive(false);
        group = bar->AddComponent<CommonToggle>();
        group->ButtonGroupType = ButtonGroupType::Dynamic;
        group->ToggleObj = prefab;
        group->TogglesCount = 3;
        Script(group, "list");
        bar->SetActive(true);
    }

    Ref<Toggle> Tab(int tag) const { return group->Toggles[tag - 1]->GetComponent<Toggle>(); }
    std::string Click(int tag) const {
        Tab(tag)->OnPointerClick(New<PointerEventData>());
        return TakeCalls();
    }

    Ref<CommonToggle> group;
};

TEST_F(Tabs, ReportTheirTogglesByTag) {
    EXPECT_EQ(TakeCalls(), "new:1 new:2 new:3");
    EXPECT_EQ(console.Count("is not active"), 3);
    group->SelectDefaultToggle(2);
    EXPECT_EQ(TakeCalls(), "off:1 on:2 tag:2 off:3");
    EXPECT_EQ(Click(3), "off:2 on:3 tag:3");
    EXPECT_EQ(Click(3), "");
    group->AllowReselect = true;
    EXPECT_EQ(Click(3), "on:3 tag:3");
}

TEST_F(Tabs, AChoiceMadeByACallbackStands) {
    RunUi(
        "local group = ... calls = {} function onSwitch(_, tag) if tag == 1 then group:SelectDefaultToggle(3) end end",
        {group});
    group->SelectDefaultToggle(1);
    // The inner choice has already gone through all three tabs, so the outer pass must stop there;
    // going on would add calls after tag:3.
    EXPECT_EQ(TakeCalls(), "on:1 tag:1 off:1 off:2 on:3 tag:3");
    EXPECT_TRUE(Tab(3)->isOn());
    EXPECT_FALSE(Tab(1)->isOn());
}

class Pages : public ListFixture {
protected:
    Pages() {
        view->vertical = view->inertia = false;
        view->content->sizeDelta({600, 100});
        pager->InitPage(Add({}, view->content)->sceneObject(), 4);
        pager->OnPageChanged = [this](int page) { calls += "page" + std::to_string(page) + " "; };
        pager->CreateItemCall = [this](const Ref<SceneObject>&, int index) { calls += std::to_string(index) + " "; };
        view->sceneObject()->SetActive(true);
        RunFrames();
    }

    // The pager is added to this view's object, so `view` has to be declared first.
    Ref<ScrollRect> view = HiddenView<ScrollRect>({0, 0, 200, 100});
    Ref<PageView> pager = view->sceneObject()->AddComponent<PageView>();
    std::string calls;
};

TEST_F(Pages, StayOneAheadAndSettleOnTheNearest) {
    // This drag comes before any page is laid out and adds no call. Later, pages are made one
    // ahead and only once, so page 3 makes nothing more. The drag of 120 ends nearer to page 1, at
    // 200 of 400 scrollable units.
    Drag({150, 50}, {-1, 0});
    pager->LayoutNorPage();
    pager->SetPageIndex(1);
    pager->SetPageIndex(0);
    Drag({150, 50}, {-120, 0});
    RunSeconds(3);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 0.001f);
    pager->SetPageIndex(2);
    pager->SetPageIndex(3);
    EXPECT_EQ(calls, "0 1 page1 2 page0 page1 page2 3 page3 ");
}

TEST_F(Pages, AreFilledWithGridItems) {
    pager->LayoutGrid(Add({})->sceneObject(), 1, 3);
    EXPECT_EQ(calls, "0 1 2 3 4 5 ");
    // Child 0 is the page that the fixture added, so child 2 is the second of the two filled
    // pages.
    EXPECT_EQ(view->content->GetChild(2)->childCount(), 3);
}

}
}
