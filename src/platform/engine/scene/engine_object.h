#pragma once

#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx::Engine {

class Transform;

/// The base of scene objects, components and assets: things that can be destroyed while references to them remain.
/// A destroyed one tests false; its fields stay readable, and those that hold references are emptied a frame later.
/// Scene objects and components belong to the main thread, and changing the scene from another one raises.
class REFLECT WRAPPED EngineObject : public Object {
public:
    ~EngineObject() override;

    PROPERTY virtual std::string name() const { return objectName; }
    virtual void name(std::string value) { objectName = std::move(value); }
    int GetInstanceID() const { return instanceId; }

    /// Destroys the object at the end of the frame in which `delay` scaled seconds have passed.
    /// An empty or destroyed target is ignored, here and in DestroyImmediate.
    static void Destroy(const Ref<EngineObject>& target, float delay = 0);
    static void DestroyImmediate(const Ref<EngineObject>& target);
    /// Keeps the root scene object of a scene object or component across scene loads.
    static void DontDestroyOnLoad(const Ref<EngineObject>& target);

    /// Copies a scene object with everything below it (for a component, its scene object), or an asset. References
    /// among the copied things name the copies. The name gets "(Clone)", and the copy is awake on return if active.
    static Ref<EngineObject> Instantiate(const Ref<EngineObject>& original);
    static Ref<EngineObject> Instantiate(const Ref<EngineObject>& original, const Ref<Transform>& parent,
                                         bool worldPositionStays = false);
    static Ref<EngineObject> Instantiate(const Ref<EngineObject>& original, Vector3 position, Quaternion rotation);

    /// In the order of creation. These two skip templates and what is on inactive scene objects.
    static Array<Ref<EngineObject>> FindObjectsOfType(const Type* type);
    static Ref<EngineObject> FindObjectOfType(const Type* type);
    /// Everything of the type that is in memory and not destroyed.
    static Array<Ref<EngineObject>> FindObjectsOfTypeAll(const Type* type);

    /// "<name> (<type>)", or "null" once destroyed.
    std::string ToString() const override;
    /// A destroyed object equals null.
    bool Equals(const Value& other) const override;
    int GetHashCode() const override { return instanceId; }

protected:
    explicit EngineObject(std::string name = {});

    /// Runs once, when the object is destroyed and still tests true. An asset frees its memory here.
    virtual void TearDown() {}
    /// False for things that FindObjectsOfType skips.
    virtual bool IsInPlay() const { return true; }
    /// A new asset with this one's serialized members. An asset with other content adds that.
    virtual Ref<EngineObject> CopyAsset() const;

    /// True from the start of TearDown on.
    bool IsBeingDestroyed() const { return isBeingDestroyed; }
    void DestroyNow();

private:
    friend class Cloner;
    friend class Destruction;
    friend class SceneObject;

    std::string objectName;
    int instanceId;
    bool isBeingDestroyed = false;
};

/// EngineObject::Instantiate that keeps the static type.
template <class T, class... Placement>
Ref<T> Clone(const Ref<T>& original, const Placement&... placement) {
    return Cast<T>(EngineObject::Instantiate(original, placement...));
}

/// The base of assets that are nothing but fields, loaded from a content file.
class REFLECT DataAsset : public EngineObject {
public:
    /// Runs once the fields have been loaded or copied. An error in it fails the load.
    HIDDEN virtual void OnAfterDeserialize() {}

protected:
    /// Runs before the fields are copied.
    virtual void OnBeforeSerialize() {}

private:
    Ref<EngineObject> CopyAsset() const override;
};

}
