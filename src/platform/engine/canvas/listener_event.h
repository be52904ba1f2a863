#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/scene_object.h"

namespace qx::Engine::UI {

/// A listener that a content file gives: a method of the components of `target`, as for SceneObject::SendMessage.
class REFLECT SERIALIZED PersistentCall final : public Object {
public:
    Ref<SceneObject> target;
    std::string methodName;
};

/// Calls its persistent calls and then its listeners, in order. An error in one is reported and the rest still run.
/// Listeners added or removed meanwhile count from the next time on. Cloning copies only the persistent calls.
class REFLECT WRAPPED ListenerEventBase : public Object {
public:
    List<Ref<PersistentCall>> persistentCalls;

    /// The persistent calls stay.
    void RemoveAllListeners();

protected:
    ListenerEventBase() = default;

    /// These take the object of a delegate, and ignore none. Removing takes out every equal listener.
    void Add(Object* listener);
    void Remove(Object* listener);
    void Raise(std::optional<Value> argument);

private:
    std::vector<Ref<DelegateObject>> listeners;
    int nesting = 0;
};

class REFLECT WRAPPED SERIALIZED ListenerEvent : public ListenerEventBase {
public:
    void AddListener(const Action<>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<>& listener) { Remove(listener.AsObject()); }
    void Invoke() { Raise(std::nullopt); }
};

class REFLECT WRAPPED SERIALIZED BoolEvent : public ListenerEventBase {
public:
    void AddListener(const Action<bool>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<bool>& listener) { Remove(listener.AsObject()); }
    void Invoke(bool value) { Raise(Value::From(value)); }
};

class REFLECT WRAPPED SERIALIZED IntEvent : public ListenerEventBase {
public:
    void AddListener(const Action<int>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<int>& listener) { Remove(listener.AsObject()); }
    void Invoke(int value) { Raise(Value::From(value)); }
};

class REFLECT WRAPPED SERIALIZED FloatEvent : public ListenerEventBase {
public:
    void AddListener(const Action<float>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<float>& listener) { Remove(listener.AsObject()); }
    void Invoke(float value) { Raise(Value::From(value)); }
};

class REFLECT WRAPPED SERIALIZED StringEvent : public ListenerEventBase {
public:
    void AddListener(const Action<std::string>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<std::string>& listener) { Remove(listener.AsObject()); }
    void Invoke(const std::string& value) { Raise(Value::From(value)); }
};

class REFLECT WRAPPED SERIALIZED Vector2Event : public ListenerEventBase {
public:
    void AddListener(const Action<Vector2>& listener) { Add(listener.AsObject()); }
    void RemoveListener(const Action<Vector2>& listener) { Remove(listener.AsObject()); }
    void Invoke(Vector2 value) { Raise(Value::From(value)); }
};

}
