#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/canvas/canvas_fixture.h"
#include "support/uiworld_scripts.h"

namespace qx::Engine::UI {

using Testing::RunSeconds;
using Testing::RunUi;

/// Scripts are given by the functions of the global tables `List` and `Cell`. The default list makes copies of the
/// global `prefab`, names each after the index that it is told, and notes what it hears.
class ListFixture : public CanvasFixture {
protected:
    static void StartScripts() {
        Testing::PlaceScript("preinit", "behaviour = {getmt = function(m) return function(_, k) return m[k] end end}");
        Testing::PlaceScript("list", "return List");
        Testing::PlaceScript("cell", "return Cell");
        RunUi(R"(
            calls, made = {}, 0
            function note(...) calls[#calls + 1] = table.concat({...}, ":") end
            Cell = {_onDestroy = function() end}
            List = {_onDestroy = function() end}
            function List:createItem(index)
                local object = CS.Engine.EngineObject.Instantiate(prefab)
                object.name, made = tostring(index), made + 1
                return object
            end
            function List:getItemTag() return "row" end
            function List:resetItem(cell, index) cell.___cs.name = tostring(index) end
            function List:onItemIndexChanged(index) note("current", index) end
            function List:onScrollPositionChanged(value) position = value end
        )");
    }
    static std::string TakeCalls() {
        return RunUi("local text = table.concat(calls, ' ') calls = {} return text").AsString();
    }
    static Ref<LuaBehaviour> Script(const Ref<Component>& host, const std::string& module) {
        const Ref<LuaBehaviour> script = host->sceneObject()->AddComponent<LuaBehaviour>();
        script->InitLuaPath = module;
        return script;
    }
    static Ref<RectTransform> UsePrefab(Vector2 size) {
        const auto rect = New<SceneObject>("cell", SceneObject::AsTemplate())->AddComponent<RectTransform>();
        rect->sizeDelta(size);
        Script(rect, "cell");
        RunUi("prefab = ...", {rect->sceneObject()});
        return rect;
    }

    /// A scroll view with a content, on a scene object that is not active yet.
    template <class T>
    Ref<T> HiddenView(Rect area, const Ref<Component>& parent = nullptr) {
        const Ref<Image> box = Box(area, Color::white(), parent);
        box->sceneObject()->SetActive(false);
        const Ref<T> view = box->sceneObject()->template AddComponent<T>();
        view->content = Add({0, 0, area.width, area.height}, view);
        view->content->pivot(Vector2::up());
        view->content->Stretch(Vector2::up(), Vector2::up());
        return view;
    }

    /// "name@x,y" for each child of the content that is inside the view, in reading order, from its top left corner.
    template <class T>
    static std::string InView(const Ref<T>& view) {
        const Rect frame = OnScreen(view);
        std::multimap<std::pair<int, int>, std::string> found;
        for (const Ref<Transform>& child : view->content->Children()) {
            const Rect area = OnScreen(child);
            if (area.max().x > frame.x + 0.1f && area.x < frame.max().x - 0.1f && area.max().y > frame.y + 0.1f &&
                area.y < frame.max().y - 0.1f)
                found.emplace(std::pair(RoundToEven(frame.max().y - area.max().y), RoundToEven(area.x - frame.x)),
                              child->name());
        }
        std::string text;
        for (const auto& [at, name] : found)
            text += (text.empty() ? "" : " ") + name + "@" + std::to_string(at.second) + "," + std::to_string(at.first);
        return text;
    }

    /// Calls the methods and sets the fields at random, with odd numbers, between frames and from inside the global
    /// function `misuse`, which the list's callbacks are to call. Errors are expected; a crash or a hang is not.
    void Misuse(const Value& target, std::string_view methods, std::string_view fields) {
        RunUi(R"(
            local target, methods, fields = ...
            local function words(text)
                local found = {}
                for word in text:gmatch("%S+") do found[#found + 1] = word end
                return found
            end
            local function any(from) return from[math.random(#from)] end
            local numbers = {0, 1, 2, 3, 7, 20, 45, -1, -300, 0.5, 0 / 0, 2e9, -2e9}
            local function value() return any {any(numbers), true, false, CS.Engine.Vector2(any(numbers), any(numbers))} end
            math.randomseed(1)
            function misuse(chance)
                if math.random() > (chance or 0.05) then return end
                pcall(function() target[any(words(fields))] = value() end)
                local method = target[any(words(methods))]
                local first, second = any(numbers), any(numbers)
                local _ = pcall(method, target, first, second) or pcall(method, target, first) or pcall(method, target)
            end
        )",
              {target, std::string(methods), std::string(fields)});
        for (int round = 0; round < 300; ++round) {
            RunUi("misuse(1) misuse(1)");
            Drag({50, 100}, {0, round % 7 * 60.0f - 150});
        }
        RunUi("function misuse() end");
        expectedErrors = static_cast<int>(console.Errors().size());
    }

    /// Drags from the point. The content follows by `distance`, after the ten pixels that begin a drag.
    static void Drag(Vector2 from, Vector2 distance) {
        const Vector2 begin = from + distance.normalized() * 10.01f;
        Swipe({from, begin, begin + distance});
    }
};

}
