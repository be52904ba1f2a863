/*
 * Drives a scroll list that makes objects only for items near its view and has a Lua script fill
 * them, then reads back which items stand where. The fixture's list is 300 by 200 over items of
 * 300 by 100, so two lines fit and a depth of 100 is one item. Calls count items from 0, while the
 * script hears and names them from 1: index 5 appears as "6".
 */
#include "list_fixture.h"
#include "platform/engine/canvas/layout/content_size_fitter.h"
#include "platform/engine/canvas/layout/layout_element.h"
#include "ui/toolkit/lists/flowing/scroll_rect_ex.h"

namespace qx::Engine::UI {
namespace {

using Vesper::UI::ScrollRectEx;

class FlowingList : public ListFixture {
protected:
    FlowingList() {
        // The order matters: first the script globals, then the prefab that createItem clones,
        // then the list, whose fields and script are set before Make activates it.
        StartScripts();
        prefab = UsePrefab({300, 100});
        list = Make({0, 0, 300, 200}, ScrollRectEx::Direction::Vertical);
        RunUi("list = ...", {list});
    }

    Ref<ScrollRectEx> Make(Rect area, ScrollRectEx::Direction direction, const Ref<Component>& parent = nullptr) {
        const auto made = HiddenView<ScrollRectEx>(area, parent);
        made->direction = direction;
        // Without inertia a drag ends where it is released, which lets the tests compare exact
        // depths.
        made->inertia = false;
        Script(made, "list");
        made->sceneObject()->SetActive(true);
        RunFrames();
        return made;
    }
    float Scrolled() const { return list->content->anchoredPosition().y; }

    Ref<RectTransform> prefab;
    Ref<ScrollRectEx> list;
};

TEST_F(FlowingList, AnEmptyListRefusesItsInnerCallsThatScriptsOpen) {
    RunUi(R"(
        vesper.private_accessible(CS.Vesper.UI.ScrollRectEx)
        list:RefreshWithItemCount(0)
        fails("There is no item to wrap a place around.", list.ItemAt, list, 3)
    )");
}

TEST_F(FlowingList, FlowsFittedItemsIntoSeparatedLines) {
    const auto element = prefab->sceneObject()->AddComponent<LayoutElement>();
    element->preferredWidth(120);
    prefab->sceneObject()->AddComponent<ContentSizeFitter>()->horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    RunUi("function List:createLine() return CS.Engine.SceneObject('line') end list.createLine = List.createLine");
    list->cellSpace = {10, 20};
    list->lineSpace = 4;
    list->RefreshWithItemCount(3);
    // Two items need 250 of the 300, a third would need 380. Half of cellSpace lies on each side
    // of an item, hence 5 and 10, and a line takes 120. The separator starts at 118, half of
    // lineSpace above that border, and adds nothing to the height of 240.
    EXPECT_EQ(InView(list), "1@5,10 2@135,10 line@5,118 3@5,130");
    EXPECT_THAT(list->content->sizeDelta(), IsAt(0, 240));
    // Each shown item has a spare.
    RunUi("same(made, 6) same(list:GetVisibleItems().Length, 3) same(list:GetItem(2).groupIndex, 1)");
}

TEST_F(FlowingList, KeepsObjectsOnlyNearTheView) {
    list->movementType = ScrollRectEx::MovementType::Clamped;
    list->RefreshWithItemCount(100'000);
    Drag({50, 10}, {0, 1050});
    // At a depth of 1050, index 10 is half out of view. Indexes 10 to 12 can be seen and one more
    // line is kept on each side, hence 9 and 13 below.
    EXPECT_EQ(InView(list), "11@0,-50 12@0,50 13@0,150");
    RunUi(
        "same(list:GetStartVisibleItemIndex(), 9) same(list:GetEndVisibleItemIndex(), 13) same(list:GetItem(50), nil)");
    RunUi("assert(math.abs(position - 1050) < 0.01)");
    EXPECT_EQ(TakeCalls(), "current:11");
    list->ScrollToCellImmediate(2000);
    RunFrames();
    EXPECT_EQ(InView(list), "2001@0,0 2002@0,100");
    RunUi("assert(made < 12)");
}

TEST_F(FlowingList, InsertsAndRemovesInPlace) {
    list->usePool = false;
    list->RefreshWithItemCount(20);
    list->ScrollToCellImmediate(5);
    // Indexes 6 to 19 go, since the count is cut to what is there; five new items then make
    // eleven, 0 to 10. Index 11 is therefore refused, as is a count of 0, which gives the two
    // messages.
    RunUi("list:RemoveItems(6, 1000)  list:AddItems(6, 5, 300, 10)  list:RemoveItem(11)  list:AddItems(0, 0)");
    RunFrames(2);
    EXPECT_EQ(InView(list), "6@0,0 7@0,100");
    // The size that was given holds until an item is shown.
    EXPECT_THAT(list->GetItem(7)->size(), IsAt(300, 100));
    EXPECT_THAT(list->GetItem(10)->size(), IsAt(300, 10));
    EXPECT_EQ(list->content->childCount(), list->GetVisibleItems().Length());
    EXPECT_EQ(console.Count("Wrong Index To Remove") + console.Count("Count should be positive"), 2);
}

TEST_F(FlowingList, ScrollsToItemsAndLinesAndReportsOnlyTheGoal) {
    list->RefreshWithItemCount(10);
    // Ten items are 1000 high in a view of 200, so 800 is the deepest. Index 9 stops there and is
    // still reported as the goal; index 10 does not exist and logs the one expected error.
    const std::pair<const char*, float> steps[] = {{"list:ScrollToCell(4)", 400},
                                                   {"list:ScrollToNextGroup() list:ScrollToNextGroup()", 600},
                                                   {"list:ScrollToPreviousGroup()", 500},
                                                   {"list:ScrollToCell(9)", 800},
                                                   {"list:ScrollToCell(10)", 800}};
    for (const auto& [script, depth] : steps) {
        RunUi(script);
        RunSeconds(1.5);
        EXPECT_EQ(Scrolled(), depth) << script;
    }
    EXPECT_EQ(TakeCalls(), "current:5 current:6 current:7 current:6 current:10");
    expectedErrors = 1;
}

TEST_F(FlowingList, SnapsToALine) {
    list->snapToGrid = true;
    list->RefreshWithItemCount(5);
    EXPECT_EQ(TakeCalls(), "current:1");
    // The list moves on to the next line from somewhere between 25 and 35 of its 100, in either
    // direction. The last two drags run past the ends and come back to 0 and 300.
    const std::pair<float, float> drags[] = {{25, 0}, {35, 100}, {-25, 100}, {-35, 0}, {-80, 0}, {900, 300}};
    for (const auto& [distance, depth] : drags) {
        Drag({50, 100}, {0, distance});
        RunSeconds(1.5);
        EXPECT_EQ(Scrolled(), depth) << distance;
    }
    EXPECT_THAT(TakeCalls(), testing::EndsWith("current:4"));
}

TEST_F(FlowingList, LoopsBothWaysUnlessItIsShort) {
    prefab->sizeDelta({150, 100});
    list->isLoop = true;
    list->RefreshWithItemCount(15);
    // Every round is broken into lines as the first one is, so the odd item ends it alone, before the start too.
    Drag({50, 150}, {0, -100});
    EXPECT_EQ(InView(list), "15@0,0 1@0,100 2@150,100");
    Drag({50, 10}, {0, 1500});
    // Fifteen items make eight lines, so a round is 800 high, and 1400 is 600 into the second
    // round. Index 13 stands in the top line there, so the scroll to it below stays in this round.
    EXPECT_EQ(Scrolled(), 1400);
    EXPECT_EQ(InView(list), "13@0,0 14@150,0 15@0,100");
    list->ScrollToCellImmediate(13);
    EXPECT_EQ(Scrolled(), 1400);
    list->ScrollToCellImmediate(5);
    list->AddItem(15);
    EXPECT_EQ(InView(list), "5@0,0 6@150,0 7@0,100 8@150,100");
    EXPECT_EQ(Scrolled(), 200);

    list->RefreshWithItemCount(5);
    EXPECT_EQ(list->movementType, ScrollRectEx::MovementType::Elastic);
    EXPECT_THAT(list->content->sizeDelta(), IsAt(0, 300));
}

TEST_F(FlowingList, JoinsTheLinesOfARoundsSeamOnlyWhenAllTheirItemsFit) {
    // Widths 100, 250, 250, 100, 100, 250, 250, 100, 100 make the lines 1 | 2 | 3 | 4 5 | 6 | 7 | 8 9, and the last
    // line has room for the first.
    RunUi(R"(
        list.resetItem = function(self, cell, index)
            List.resetItem(self, cell, index)
            local narrow = index == 1 or index == 4 or index == 5 or index >= 8
            cell.___cs.transform.sizeDelta = CS.Engine.Vector2(narrow and 100 or 250, 100)
        end
    )");
    list->isLoop = true;
    list->RefreshWithItemCount(9);
    Drag({50, 10}, {0, 600});
    EXPECT_EQ(InView(list), "8@0,0 9@100,0 1@200,0 2@0,100");
    Drag({50, 150}, {0, -700});
    // Here the last line meets the very start, where item 1 keeps a line of its own. A joined
    // round has six lines instead of seven, so 600 further up comes the next seam, with 1 beside 8
    // and 9.
    EXPECT_NEAR(Scrolled(), -100, 0.01);
    EXPECT_EQ(InView(list), "8@0,0 9@100,0 1@0,100");
    Drag({50, 150}, {0, -600});
    EXPECT_EQ(InView(list), "8@0,0 9@100,0 1@200,0 2@0,100");
}

TEST_F(FlowingList, PassesADragAcrossItToTheListAround) {
    list->RefreshWithItemCount(10);
    // The inner list lies under both drags: it follows the one along its own direction and hands
    // the one across to the outer list.
    const auto inner = Make({0, 0, 300, 100}, ScrollRectEx::Direction::Horizontal, list);
    inner->RefreshWithItemCount(10);
    Drag({150, 50}, {0, 60});
    Drag({150, 50}, {-40, 0});
    EXPECT_THAT(list->content->anchoredPosition(), IsAt(0, 60));
    EXPECT_THAT(inner->content->anchoredPosition(), IsAt(-40, 0));
}

TEST_F(FlowingList, SurvivesItsScript) {
    // The script lowers count before it calls RemoveItems, because the removal happens in the
    // middle of the refresh; the assert then catches any later call for an item that is gone.
    RunUi(R"(
        list:RefreshWithItemCount(-3)
        same(list:GetStartVisibleItemIndex(), -1)
        fails("at most", list.RefreshWithItemCount, list, 2e9)
        fails("", list.AddItem, list, 1)

        local count = 10
        list.resetItem = function(self, cell, index)
            assert(index <= count)
            List.resetItem(self, cell, index)
            if index == 2 and count == 10 then count = 2 list:RemoveItems(2, 8) end
        end
        list:RefreshWithItemCount(count)
    )");
    EXPECT_EQ(InView(list), "1@0,0 2@0,100");
    RunUi(R"(
        list.resetItem = nil
        fails("", list.RefreshWithItemCount, list, 5)
        list.resetItem = function() CS.Engine.EngineObject.DestroyImmediate(list.sceneObject) end
        pcall(list.RefreshWithItemCount, list, 5)
    )");
    EXPECT_EQ(console.Count("Item Count cann't be negative!"), 1);
    expectedErrors = 1;
}

TEST_F(FlowingList, WorksAfterRandomMisuse) {
    RunUi(R"(
        list.resetItem = function(...) List.resetItem(...) misuse() end
        list.onItemIndexChanged = function() misuse() end
    )");
    Misuse(list,
           "RefreshWithItemCount AddItem AddItems RemoveItem RemoveItems ScrollToCell ScrollToCellImmediate "
           "ScrollToNextGroup ScrollToPreviousGroup GetItem GetVisibleItems",
           "showOffset usePool isLoop snapToGrid elasticity inertia cellSpace");
    // Random values may still be set, so fields that shape the layout get known ones before the
    // final check.
    RunUi("list.cellSpace, list.showOffset, list.isLoop = CS.Engine.Vector2(0, 0), 100, false "
          "list:RefreshWithItemCount(5)");
    RunFrames(2);
    EXPECT_EQ(InView(list), "1@0,0 2@0,100");
}

}
}
