/*
 * Checks the cell layout on its own, then a scroll view that fills itself with recycled cells from
 * a Lua source or a demonstration component. The layout tests need no scene and compare computed
 * places with tables. The view tests share script globals such as `count`, `size` and `template`
 * as their data, so a test changes these and calls `Init` to have them read again. Cells rename
 * themselves to their index and note it, which `InView` and `TakeCalls` read back.
 */
#include "list_fixture.h"
#include "support/resources_content.h"
#include "ui/toolkit/lists/recycling/lua_scroll_initializers.h"
#include "ui/toolkit/lists/recycling/scroll_demos.h"

namespace qx::Engine::UI {
namespace {

using Lists::CellLayout;

TEST(CellLayout, PacksEachCellAtTheShallowestPlaceThatIsBroadEnough) {
    // Sizes and places give the side first and the depth second, for a view of 300 by 200. In the
    // fourth case the right column has reached 110 and the left only 90, so the fifth cell goes to
    // (0, 90). With spacing {10, 5} a third cell would run from 220 to 320, past 300, so it starts
    // a line at 20 + 5 = 25.
    const struct {
        std::vector<Vector2> sizes;
        Vector2 spacing;
        std::vector<Vector2> sidesAndDepths;
        Vector2 content;
    } cases[] = {
        {{{100, 100}, {100, 100}, {100, 100}, {100, 100}}, {}, {{0, 0}, {100, 0}, {200, 0}, {0, 100}}, {300, 200}},
        {{{100, 100}, {250, 50}}, {}, {{0, 0}, {0, 100}}, {300, 150}},
        {{{100, 40}, {400, 50}, {100, 10}}, {}, {{0, 0}, {0, 40}, {0, 90}}, {300, 100}},
        {{{150, 90}, {150, 30}, {150, 30}, {150, 50}, {150, 5}},
         {},
         {{0, 0}, {150, 0}, {150, 30}, {150, 60}, {0, 90}},
         {300, 110}},
        {{{100, 20}, {100, 20}, {100, 20}}, {10, 5}, {{0, 0}, {110, 0}, {0, 25}}, {210, 45}},
        {{}, {10, 5}, {}, {-10, -5}},
    };
    for (const auto& test : cases) {
        for (const Lists::ScrollAxis axis : {Lists::ScrollAxis{false}, Lists::ScrollAxis{true}}) {
            const auto turned = [&](Vector2 size) { return axis.Size(size.y, size.x); };
            std::vector<CellLayout::Cell> cells;
            cells.reserve(test.sizes.size());
            for (const Vector2 size : test.sizes)
                cells.push_back({turned(size), 0});
            const CellLayout layout({axis, turned({300, 200}), turned(test.spacing)}, cells);
            for (size_t cell = 0; cell < cells.size(); ++cell)
                EXPECT_THAT(Vector2(layout.Records()[cell].side, layout.Records()[cell].start),
                            IsAt(test.sidesAndDepths[cell].x, test.sidesAndDepths[cell].y));
            EXPECT_EQ(layout.ContentSize().ToString(), turned(test.content).ToString());
        }
    }
}

// The window runs from 320 to 370. The tall cell covers 0 to 500 and the last flat one 300 to 400,
// while the others end at 300 or sooner. A search that took ends to be sorted like starts would
// lose cell 0.
TEST(CellLayout, FindsALongCellBesideShortOnes) {
    const CellLayout::Cell tall{{100, 500}, 0}, flat{{100, 100}, 0};
    const CellLayout layout({{}, {200, 50}}, std::array{tall, flat, flat, flat, flat});
    EXPECT_THAT(layout.VisibleRecords(320), testing::ElementsAre(0, 4));
}

class RecyclingView : public ListFixture {
protected:
    // The view stays hidden until its source is set. While `size` is nil the cells take the
    // prefab's 200 by 100, so the 250-deep view shows three of them.
    RecyclingView() {
        Testing::UseContent({{"bundled/Row.prefab", R"({"name": "Row", "components": [
                {"type": "Engine.RectTransform", "sizeDelta": [200, 100]},
                {"type": "LuaBehaviour", "InitLuaPath": "cell"},
                {"type": "LuaScrollItemInitializer", "luaBehaviour": "#Row"}]})"},
                             {"bundled/Demo.prefab", R"({"name": "Demo", "components": [
                {"type": "Engine.RectTransform", "sizeDelta": [200, 100]}, {"type": "Engine.UI.Text"},
                {"type": "ChatScroller.TestItem", "indexText": "#Demo", "messageText": "#Demo"}]})"},
                             {"bundled/Bare.prefab", R"({"name": "Bare"})"}});
        StartScripts();
        RunUi(R"(
            count, paths, template = 50, {"Assets/QuarrixRes/Row.prefab"}, 1
            function List:GetCellPrefabPaths() return paths end
            function List:GetCellCount() return count end
            function List:GetCellPrefabIndex(index) return template end
            function List:IsCellDynamicSize() return size ~= nil end
            function List:GetCellDynamicSize(index) return size end
            function Cell:SetScrollInitializer(source) self.source = source end
            function Cell:OnIndexChanged(index)
                assert(self.source.GetCellCount and index <= count)
                self.___cs.name = tostring(index)
                note(index)
                if onShown then onShown(index) end
            end
        )");
        view = HiddenView<QuarrixScrollRect>({0, 0, 200, 250});
        view->horizontal = false;
        view->inertia = false;
        source = view->sceneObject()->AddComponent<LuaScrollInitializer>();
        source->luaBehaviour = Script(view, "list");
        view->scrollInitializer(source);
        view->sceneObject()->SetActive(true);
        RunUi("view = ...", {view});
    }

    void Init(std::string_view script = "") {
        RunUi(std::string(script) + " view:Init()");
        RunSeconds(0.5);
    }

    Ref<QuarrixScrollRect> view;
    Ref<LuaScrollInitializer> source;
};

TEST_F(RecyclingView, TakesItsInnerCallsOutOfOrderWhenScriptsOpenThem) {
    Init();
    const int shown = view->content->childCount();
    RunUi(R"(
        vesper.private_accessible(CS.Engine.UI.QuarrixScrollRect)
        view:RecycleCell(-1)
        view:RecycleCell(49)
        view:Animate()
    )");
    EXPECT_EQ(view->content->childCount(), shown);
}

TEST_F(RecyclingView, MakesAFewInstancesOverTimeAndRelabelsThemAsItScrolls) {
    RunUi("count = 100000 view:Init()");
    // `Init` makes no instance itself; they come over the next frames, two after two frames.
    EXPECT_EQ(view->content->childCount(), 0);
    RunFrames(2);
    EXPECT_EQ(view->content->childCount(), 2);
    // Hiding the view only puts the rest off.
    view->sceneObject()->SetActive(false);
    view->sceneObject()->SetActive(true);
    RunSeconds(0.5);
    EXPECT_EQ(InView(view), "1@0,0 2@0,100 3@0,200");
    EXPECT_EQ(TakeCalls(), "1 2 3");

    Drag({50, 10}, {0, 220});
    EXPECT_EQ(InView(view), "3@0,-20 4@0,80 5@0,180");
    EXPECT_EQ(TakeCalls(), "4 5");
    // Indices count from 0, so 100000 is one past the end. The content is 10,000,000 deep and
    // scrolling stops at 9,999,750, which puts cell 99998, starting at 9,999,700, at -50. Four
    // instances suffice, as a 250-deep window touches at most four rows.
    RunUi("view:ScrollToCellImmediate(99999) view:ScrollToCellImmediate(100000)");
    RunFrames();
    EXPECT_EQ(InView(view), "99998@0,-50 99999@0,50 100000@0,150");
    EXPECT_EQ(view->content->childCount(), 4);

    view->Clear();
    RunFrames(2);
    EXPECT_EQ(view->content->childCount(), 0);
}

TEST_F(RecyclingView, AnimatesAndSnaps) {
    Init();
    view->ScrollToCell(4, 1);
    RunFrames(6);
    // Cell 4 starts at 400, and 41.6 is 400 * (3 * 0.2² - 2 * 0.2³), a smooth curve a fifth of the
    // way through.
    EXPECT_THAT(view->content->anchoredPosition(), IsAt(0, 41.6f));
    RunSeconds(1);
    view->snap(true);
    Drag({50, 10}, {0, 60});
    RunSeconds(0.4);
    EXPECT_EQ(InView(view), "6@0,0 7@0,100 8@0,200");

    view->inertia = true;
    Drag({50, 10}, {0, 60});
    RunFrames(3);
    EXPECT_GT(view->velocity().y, 50);
    RunSeconds(4);
    EXPECT_EQ(std::fmod(view->content->anchoredPosition().y, 100), 0);
}

TEST_F(RecyclingView, LoopsBothWaysAndSnapsAcrossTheSeam) {
    view->loop(true);
    view->snap(true);
    view->movementType = ScrollRect::MovementType::Unrestricted;
    Init("count = 2");
    // Two cells of 100 cannot fill 250, so one shows twice. The drags settle at 0, at -100 and,
    // from 380, at 400. The tolerance is half a cell: snapping may shift the position, but
    // wrapping must not jump it by a content length.
    for (const auto& [distance, expected] :
         {std::pair{-30.0f, "1@0,0 2@0,100 1@0,200"}, {-90, "2@0,0 1@0,100 2@0,200"}, {480, "1@0,0 2@0,100 1@0,200"}}) {
        const float before = view->content->anchoredPosition().y;
        Drag({50, 100}, {0, distance});
        RunSeconds(0.4);
        EXPECT_EQ(InView(view), expected);
        EXPECT_NEAR(view->content->anchoredPosition().y, before + distance, 50);
    }
    EXPECT_EQ(console.Count("对象池已空"), 0);
}

TEST_F(RecyclingView, FollowsAlignmentAndSpacing) {
    view->horizontal = true;
    view->vertical = false;
    // The 150-high cell is first centred, (250 - 150) / 2 = 50; alignment 2 moves it to the far
    // edge, 250 - 150 = 100.
    Init("size = CS.Engine.Vector2(200, 150)");
    EXPECT_EQ(InView(view), "1@0,50");
    view->alignment(2);
    view->ScrollToCellImmediate(1);
    RunFrames();
    EXPECT_EQ(InView(view), "2@0,100");
    view->spacing({20, 0});
    RunFrames();
    EXPECT_EQ(InView(view), "2@20,100");
}

TEST_F(RecyclingView, RefusesBadData) {
    // Missing paths are accepted quietly, while a prefab without a rectangle, an unloadable path
    // and a template outside the list raise. Scripts count templates from 1 and the messages from
    // 0, so 0 is reported as -1.
    RunUi(R"(
        paths = nil view:Init()
        paths = {"Assets/QuarrixRes/Bare.prefab"} fails("Bare.prefab没有矩形组件", view.Init, view)
        paths = {true} fails("无法加载模板", view.Init, view)
        paths = {"Assets/QuarrixRes/Row.prefab"}
        template = 0 fails("模板索引-1", view.Init, view)
        template = 2 fails("模板索引1", view.Init, view)
    )");
    view->loop(true);
    Init("template, size = 1, CS.Engine.Vector2(0, 0)");
    EXPECT_EQ(console.Count("size of 0"), 1);
    Init("count = 0");
    EXPECT_EQ(view->content->childCount(), 0);
    expectedErrors = 1;
}

TEST_F(RecyclingView, AdaptorsKeepOnlyTextsAndAnswerDefaultsOnceDestroyed) {
    // Only keys 1 to 3 form the list. The number 5 leaves an empty entry, so 'c' keeps its index.
    RunUi("paths = {'a', 5, 'c', [0] = 'zero', [9] = 'far', [1.5] = 'half'}");
    EXPECT_THAT(source->GetCellPrefabPaths().Items(), testing::ElementsAre("a", std::nullopt, "c"));
    EngineObject::DestroyImmediate(source);
    EXPECT_FALSE(source->GetCellPrefabPaths());
    EXPECT_EQ(source->GetCellCount(), 0);
}

TEST_F(RecyclingView, CellsMayChangeOrDestroyTheView) {
    // The callback restarts the view from inside its own pass. With `count` now 2, the outer pass
    // must not go on to cell 5, or the script's assert would raise.
    Init("function onShown(index) if index == 4 then count = 2 view:Init() end end");
    Drag({50, 10}, {0, 220});
    RunSeconds(1);
    EXPECT_EQ(InView(view), "1@0,0 2@0,100");
    Init("function onShown() view:Init() end");
    expectedErrors = 1;
    Init("function onShown() CS.Engine.EngineObject.DestroyImmediate(view.sceneObject) end");
    EXPECT_FALSE(view);
}

TEST_F(RecyclingView, TheChatDemonstrationSizesCellsByTheirMessages) {
    const auto chat = Add<ChatScroller::TestScrollInitializer>({});
    chat->scrollRect = view;
    chat->prefabPaths = {"Assets/QuarrixRes/Demo.prefab", "Assets/QuarrixRes/Demo.prefab"};
    chat->messages = {"one\ntwo", "three"};
    chat->measuringText = Add<Text>({0, 0, 400, 10});
    chat->initButton = OnBox<Button>({300, 0, 50, 50});
    view->scrollInitializer(chat);
    RunFrames();
    Tap({310, 10});
    RunSeconds(0.5);
    // The first message has two lines, so the second cell starts two line heights down; y grows
    // upwards, hence the minus.
    const Ref<Text> second = view->content->GetChild(1)->GetComponent<Text>();
    EXPECT_EQ(second->text(), "three");
    EXPECT_NEAR(second->rectTransform()->anchoredPosition().y, -2 * second->preferredHeight(), 3);
}

TEST_F(RecyclingView, WorksAfterRandomMisuse) {
    // Random calls also come from within the cell callback, so they reach the view halfway through
    // its work.
    RunUi("function onShown() misuse() end");
    Misuse(view, "Init Init Init Clear ScrollToCell ScrollToCellImmediate",
           "spacing alignment loop snap snapDuration snapVelocityThreshold normalizedPosition horizontal inertia");
    Init("view.spacing, view.horizontal, view.loop, view.snap = CS.Engine.Vector2(0, 0), false, false, false");
    RunSeconds(3);
    EXPECT_EQ(InView(view), "1@0,0 2@0,100 3@0,200");
}

}
}
