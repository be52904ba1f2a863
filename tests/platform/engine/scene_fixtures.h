#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Fixtures {

/// Notes each call that it gets as "<name>.<call>", and then runs `react`.
class REFLECT Witness : public Engine::Behaviour {
public:
    HIDDEN static inline std::vector<std::string> calls;
    HIDDEN std::function<void(std::string_view call)> react;

    void Ping() { Note("Ping"); }

private:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(std::string_view call) {
        calls.push_back(name() + "." + std::string(call));
        if (react)
            react(call);
    }
};

class REFLECT SERIALIZED Badge final : public Object {
public:
    std::string text;
    Ref<Engine::SceneObject> wearer;
};

class REFLECT Linked final : public Engine::Behaviour {
public:
    enum class Side { Home, Away };

    int number = 0;
    Side side = Side::Home;
    Ref<Linked> partner;
    List<Ref<Engine::Transform>> marks;
    Ref<Badge> badge;
    Dictionary<std::string, Value> extras;

    float Speed() const { return speed; }
    /// Makes a cycle that only dropping references can break.
    void Entangle() {
        onIdle = [self = Ref(this)] {};
    }

private:
    SERIALIZED float speed = 0;
    std::function<void()> onIdle;
};

}
