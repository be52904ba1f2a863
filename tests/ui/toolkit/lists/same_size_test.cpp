/*
 * Checks a list whose cells share one size, so that an item's place follows from its index. The
 * fixture's Lua callbacks rename cells and record what the list asked for. Tests drive the list by
 * calls, by drags and from inside its callbacks, then compare the visible cells, the recorded
 * calls and the scroll depth.
 */
#include "list_fixture.h"
#include "ui/toolkit/lists/same_size/scroll_rect_ex_same_size.h"

namespace qx::Engine::UI {
namespace {

using Vesper::UI::ScrollRectExSameSize;

class SameSizeList : public ListFixture {
protected:
    SameSizeList() {
        StartScripts();
        UsePrefab({1, 1});
        RunUi(R"(
            function List:updateItemIndex(cell, index) note(cell.___cs.name, index) cell.___cs.name = tostring(index) end
            function List:destroyItem(index) note("destroy", index) end
        )");
    }

    // Sets the size and script while the object is still hidden, then shows it. It also replaces
    // `view` and the Lua global `list`, so a test with two lists must keep the first view itself.
    Ref<ScrollRectExSameSize> Make(Rect area, Vector2 cellSize, bool isHorizontal,
                                   const Ref<Component>& parent = nullptr) {
        view = HiddenView<ScrollRect>(area, parent);
        view->horizontal = isHorizontal;
        view->inertia = false;
        const auto list = view->sceneObject()->AddComponent<ScrollRectExSameSize>();
        list->cellSize = cellSize;
        Script(list, "list");
        list->sceneObject()->SetActive(true);
        RunUi("list = ...", {list});
        RunFrames();
        return list;
    }
    Ref<ScrollRectExSameSize> Column() { return Make({0, 0, 100, 200}, {100, 100}, false); }
    float Scrolled() const { return view->content->anchoredPosition().y; }

    Ref<ScrollRect> view;
};

TEST_F(SameSizeList, LaysOutAGridAndRecyclesItsLines) {
    const auto list = Make({0, 0, 300, 100}, {100, 50}, false);
    list->RefreshWithItemCount(100'000);
    EXPECT_EQ(InView(view), "1@0,0 2@100,0 3@200,0 4@0,50 5@100,50 6@200,50");
    EXPECT_EQ(TakeCalls(), "current:1");
    // Three cells fit a line, so a drag just over ten 50-deep lines leaves item 31 first.
    // `GetSelectItem` counts from 0 and gives nil for item 1, which has left the view.
    Drag({50, 10}, {0, 500.01f});
    EXPECT_EQ(InView(view), "31@0,0 32@100,0 33@200,0 34@0,50 35@100,50 36@200,50");
    RunUi("same(made, 12) same(list:GetSelectItem(30).name, '31') same(list:GetSelectItem(0), nil) assert(position > "
          "0.99)");
    // Seven items make three lines, 150 deep in a 100-deep view. Position 0 is the bottom, at
    // depth 50, so the second line comes first.
    list->RefreshWithItemCountByScrollPos(7, 0);
    EXPECT_EQ(InView(view), "4@0,0 5@100,0 6@200,0 7@0,50");
    list->ResetWithCellSize(150, 25);
    EXPECT_EQ(InView(view), "1@0,0 2@150,0 3@0,25 4@150,25 5@0,50 6@150,50 7@0,75");
    list->ClearData();
    RunFrames(2);
    EXPECT_EQ(view->content->childCount(), 0);
}

TEST_F(SameSizeList, KeepsItsCellsAcrossALineFromScriptsThatOpenItsInnerFields) {
    Column();
    RunUi(R"(
        vesper.private_accessible(CS.Vesper.UI.ScrollRectExSameSize)
        fails("cannot set maxPerLine", function() list.maxPerLine = 0 end)
        list:RefreshWithItemCount(5)
    )");
    RunFrames();
    EXPECT_EQ(RunUi("return list:GetMaxPerLine()").As<int>(), 1);
}

TEST_F(SameSizeList, PutsSeparatorsBetweenLines) {
    RunUi("function List:createLine() return CS.Engine.SceneObject('line') end");
    const auto list = Make({0, 0, 200, 100}, {80, 100}, true);
    list->lineSpace = 4;
    list->usePool = false;
    list->ResetWithCellSpace(10, 0);
    list->RefreshWithItemCount(30);
    // One step is 80 + 10 + 4 = 94. The separator stands in the middle of the gap, at 80 + 10 / 2
    // = 85, and the next cell follows at 85 + 4 + 5 = 94.
    EXPECT_EQ(InView(view), "1@0,0 line@85,0 2@94,0 line@179,0 3@188,0");
    EXPECT_EQ(view->content->childCount(), 60);
}

TEST_F(SameSizeList, RenumbersTheShownCells) {
    const auto list = Column();
    list->RefreshWithItemCount(3);
    TakeCalls();
    // Indices count from 0 but names from 1: adding at 1 turns cells 2 and 3 into 3 and 4.
    list->AddItem(1);
    EXPECT_EQ(TakeCalls(), "2:3 3:4");
    list->RemoveItem(0);
    EXPECT_EQ(TakeCalls(), "destroy:1 2:1 3:2 4:3");
    RunFrames();
    EXPECT_EQ(InView(view), "1@0,0 2@0,100");
    list->AddItemLast();
    list->RemoveAllItem();
    EXPECT_EQ(TakeCalls(), "destroy:1 destroy:2 destroy:3 destroy:4");

    RunUi("list:AddItem(1) list:RemoveItem(0) list:ResetItem(0) list:ScrollToPage(0)");
    for (const char* text :
         {"add error:1", "删除错误:0", "index is more than totalCount : 0", "error element Count =0"})
        EXPECT_EQ(console.Count(text), 1) << text;
    expectedErrors = 3;
}

TEST_F(SameSizeList, GlidesWithAnEvenDeceleration) {
    const auto list = Column();
    list->RefreshWithItemCount(10);
    list->ScrollToCell(4);
    RunFrames(3);
    // Halfway through an even deceleration 1 - 0.5² = 0.75 of the way is done, 300 of 400.
    EXPECT_NEAR(Scrolled(), 300, 0.1);
    RunFrames(4);
    EXPECT_EQ(Scrolled(), 400);
    // Page 9 would start at 900, but the content is 1000 deep and the view 200, so it stops at 800
    // and is still reported as item 10.
    list->ScrollToPageImmediate(9);
    list->ScrollToPage(10);
    EXPECT_EQ(Scrolled(), 800);
    EXPECT_EQ(TakeCalls(), "current:1 current:5 current:10");
    EXPECT_EQ(console.Count("input page error index =10,current pageTotalCount = 10"), 1);
}

TEST_F(SameSizeList, AShortDragTurnsAPageOfALoop) {
    const auto list = Column();
    list->snapToGrid = list->isLoop = true;
    list->RefreshWithItemCount(3);
    // A page turns somewhere between 19 and 21 of its 100 units. Going back from 0 reaches -100,
    // which is item 3. A drag of 420 is four whole pages and a rest of 20 that turns no fifth, so
    // it ends at 400, item 2.
    const std::pair<float, float> drags[] = {{19, 0}, {-21, -100}, {21, 0}, {420, 400}};
    for (const auto& [distance, depth] : drags) {
        Drag({50, 100}, {0, distance});
        RunSeconds(0.5);
        EXPECT_EQ(Scrolled(), depth) << distance;
    }
    EXPECT_EQ(TakeCalls(), "current:1 current:1 current:3 current:1 current:2");
    EXPECT_EQ(InView(view), "2@0,0 3@0,100");
    // In the loop these calls go forward: page 2 is reached at 800, although the same item also
    // lies at 500, nearer to 600.
    for (const auto& [script, depth] :
         {std::pair{"list:ScrollToNextGroup()", 500}, {"list:ScrollToPage(0)", 600}, {"list:ScrollToPageEx(2)", 800}}) {
        RunUi(script);
        RunSeconds(0.5);
        EXPECT_EQ(Scrolled(), depth) << script;
    }
}

TEST_F(SameSizeList, PassesADragAcrossItToTheListAround) {
    const auto outer = Column();
    outer->RefreshWithItemCount(10);
    const Ref<ScrollRect> outerView = view;
    Make({0, 0, 100, 100}, {100, 100}, true, outer)->RefreshWithItemCount(10);
    // A mostly vertical drag belongs to the outer column, so the inner row must not take even its
    // 5 sideways units.
    Drag({50, 20}, {-5, 60});
    Drag({90, 50}, {-40, 0});
    EXPECT_THAT(outerView->content->anchoredPosition(), IsAt(0, 60));
    EXPECT_THAT(view->content->anchoredPosition(), IsAt(-40, 0));
}

TEST_F(SameSizeList, SurvivesItsScript) {
    // Creating index 2 restarts the list with one item from within the refresh, so the outer
    // refresh must add nothing more. Once `broken` is set nothing is returned, which must be
    // reported.
    RunUi(R"(
        local create = List.createItem
        function List:createItem(index)
            if index == 2 then list:RefreshWithItemCount(1) end
            if not broken then return create(self, index) end
        end
    )");
    const auto list = Make({0, 0, 100, 200}, {0, 0}, false);
    list->RefreshWithItemCount(5);
    list->ScrollToNextGroup();
    EXPECT_EQ(console.Count("the cell size is 0"), 1);
    list->ResetWithCellSize(100, 100);
    EXPECT_EQ(InView(view), "1@0,0");
    RunUi("broken = true list:ClearData() list:AddItemLast()");
    RunFrames(3);
    EXPECT_EQ(console.Count("a scene object was expected"), 1);
    expectedErrors = 2;
}

TEST_F(SameSizeList, WorksAfterRandomMisuse) {
    // Wrapping these callbacks makes random calls arrive in the middle of the list's own changes.
    RunUi(R"(
        local reset = List.resetItem
        function List.resetItem(...) reset(...) misuse() end
        function List.destroyItem() misuse() end
        function List.onItemIndexChanged() misuse() end
    )");
    Misuse(
        Column(),
        "RefreshWithItemCount RefreshWithItemCountByScrollPos AddItem RemoveItem AddItemLast RemoveAllItem ClearData "
        "ResetItem ScrollToCell ScrollToPageEx ScrollToPageImmediate ScrollToNextGroup CalcCellCount",
        "usePool isLoop snapToGrid dragRat dragParameter intervalRoll lineSpace cellSpace");
    RunUi("list.isLoop, list.lineSpace = false, 0 list:ResetWithCellSpace(0, 0) "
          "list:RefreshWithItemCountByScrollPos(5, 1)");
    RunFrames(2);
    EXPECT_EQ(InView(view), "1@0,0 2@0,100");
}

}
}
