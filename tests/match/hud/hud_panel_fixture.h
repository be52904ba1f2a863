#pragma once

#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/reflection/registry.h"
#include "support/frames.h"
#include "support/match_models.h"

#include <string>
#include <vector>

namespace qx::Testing {

/// Records, in order, which patched methods ran in place of their bodies.
struct RecordingPatch final : Object, IPatch {
    Value RunPatch(const Method& method, std::span<Value>) override {
        calls.push_back(method.Name());
        return method.ReturnType() ? method.ReturnType()->DefaultValue() : Value();
    }
    std::vector<std::string> calls;
};

/// A match model built from the sample's description as the chunk changes it (`description`, `Sample`), a hub, a
/// facade and the match clock; the panels under test are made by each test. Slots patched through Record are
/// emptied again at the end.
struct HudPanels : testing::Test {
    HudPanels() {
        TimeLine::Destroy();
        Describe("");
        hub = New<Engine::SceneObject>("GameHub")->AddComponent<GameHub>();
        facade = New<Engine::SceneObject>("MatchUI")->AddComponent<CoreGame::UI::Views::MatchUI>();
    }
    ~HudPanels() override {
        for (const Method* method : patched)
            method->Slot()->Set(nullptr);
        Engine::EngineObject::Destroy(facade->sceneObject());
        Engine::EngineObject::Destroy(hub->sceneObject());
        for (const auto& object : made)
            Engine::EngineObject::Destroy(object);
        RunFrames();
        TimeLine::Destroy();
        Engine::Time::timeScale(1);
    }

    /// Builds the model again from the sample's description as the chunk changes it.
    static void Describe(std::string_view chunk) { RunMatch(std::string(chunk) + " build()"); }

    /// Has the patch run in place of each method of that name of the type.
    void Record(const Type* type, std::string_view name) {
        for (const Method* method : type->Members().methods)
            if (method->Name() == name) {
                method->Slot()->Set(calls);
                patched.push_back(method);
            }
    }

    /// A scene object, destroyed with the fixture unless it has a parent.
    Ref<Engine::SceneObject> Make(const std::string& name, const Ref<Engine::SceneObject>& parent = nullptr) {
        const auto object = New<Engine::SceneObject>(name);
        if (parent)
            object->transform()->SetParent(parent->transform(), false);
        else
            made.push_back(object);
        return object;
    }

    template <class T>
    Ref<T> MakeWith(const std::string& name, const Ref<Engine::SceneObject>& parent = nullptr) {
        return Make(name, parent)->AddComponent<T>();
    }

    Ref<GameHub> hub;
    Ref<CoreGame::UI::Views::MatchUI> facade;
    Ref<RecordingPatch> calls = New<RecordingPatch>();
    std::vector<const Method*> patched;
    std::vector<Ref<Engine::SceneObject>> made;
};

}
