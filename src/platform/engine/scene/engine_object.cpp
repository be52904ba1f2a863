#include "platform/engine/scene/engine_object.h"

#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/cloner.h"
#include "platform/engine/scene/destruction.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace qx::Engine {

namespace {

/// Everything that is not destroyed, by instance number, which only grows: the list stays in that order without
/// sorting. It names the objects without holding them, and an object takes itself out before its memory goes. It is
/// one block, as each object's own node or weak link would be freed on destruction and leave a small hole between
/// what is still in memory, thousands of them after a large model. A struck-off entry is emptied, and the list
/// closes up once half of it is empty. Assets may come and go on any thread.
struct Census {
    std::mutex mutex;
    std::vector<std::pair<int, EngineObject*>> entries;
    size_t emptied = 0;
    int lastId = 0;
};

Census& TheCensus() {
    static auto& census = *new Census;
    return census;
}

int Enrol(EngineObject* object) {
    Census& census = TheCensus();
    const std::lock_guard lock(census.mutex);
    census.entries.emplace_back(++census.lastId, object);
    return census.lastId;
}

void StrikeOff(int instanceId) {
    Census& census = TheCensus();
    const std::lock_guard lock(census.mutex);
    const auto entry = std::ranges::lower_bound(census.entries, instanceId, {}, &std::pair<int, EngineObject*>::first);
    if (entry == census.entries.end() || entry->first != instanceId || !entry->second)
        return;
    entry->second = nullptr;
    if (++census.emptied > census.entries.size() / 2) {
        std::erase_if(census.entries, [](const std::pair<int, EngineObject*>& each) { return !each.second; });
        census.emptied = 0;
    }
}

/// What is enrolled, but for an object whose last reference has gone and whose destructor has not yet struck it off,
/// and one that another thread is still constructing: it enrols in its base's constructor, before its own members are
/// made.
std::vector<Ref<EngineObject>> Enrolled() {
    std::vector<Ref<EngineObject>> objects;
    Census& census = TheCensus();
    const std::lock_guard lock(census.mutex);
    objects.reserve(census.entries.size() - census.emptied);
    for (const auto& [id, object] : census.entries)
        if (object && object->IsConstructed() && object->TryRetain()) {
            objects.emplace_back(object);
            object->Unretain();
        }
    return objects;
}

struct DestroyRequest {
    Ref<EngineObject> target;
    double dueTime;
};

std::vector<DestroyRequest> requests;
/// What was destroyed, kept until its reference fields are emptied. In blocks, not one array: a frame that destroys
/// many objects would move the array again and again as it grew, each time freeing the old one in the midst of what
/// the frame has made, for the next objects to take in place of fresh memory. The lists change places at the end of
/// a frame, so that a frame that destroys nothing allocates nothing.
using Dead = std::deque<Ref<EngineObject>>;
Dead destroyedThisFrame;
Dead destroyedLastFrame;
Dead dropping;

void DropReferencesOfEarlierDead() {
    dropping.swap(destroyedLastFrame);
    destroyedLastFrame.swap(destroyedThisFrame);
    for (const Ref<EngineObject>& object : dropping)
        object->GetType()->DropReferences(*object);
    dropping.clear();
}

}

EngineObject::EngineObject(std::string name) : objectName(std::move(name)), instanceId(Enrol(this)) {}

EngineObject::~EngineObject() {
    StrikeOff(instanceId);
}

void EngineObject::Destroy(const Ref<EngineObject>& target, float delay) {
    MainThread::Require("Destroy");
    if (target)
        requests.push_back({target, Time::ExactTime() + (delay > 0 ? delay : 0)});
}

void EngineObject::DestroyImmediate(const Ref<EngineObject>& target) {
    MainThread::Require("DestroyImmediate");
    if (!target)
        return;
    if (TryCast<Transform>(target))
        Console::Error(fmt::format("The transform of \"{}\" goes only with its scene object.", target->name()));
    else
        target->DestroyNow();
}

void EngineObject::DontDestroyOnLoad(const Ref<EngineObject>& target) {
    MainThread::Require("DontDestroyOnLoad");
    const Ref<Component> component = TryCast<Component>(target);
    const Ref<SceneObject> object = component ? component->sceneObject() : TryCast<SceneObject>(target);
    if (object && !object->IsTemplate())
        object->transform()->root()->sceneObject()->MoveToScene(SceneManager::KeptScene());
}

Ref<EngineObject> EngineObject::Instantiate(const Ref<EngineObject>& original) {
    return Instantiate(original, nullptr);
}

Ref<EngineObject> EngineObject::Instantiate(const Ref<EngineObject>& original, const Ref<Transform>& parent,
                                            bool worldPositionStays) {
    return Cloner::Instantiate(original, parent, [&](Transform& copy, const Transform& source) {
        if (worldPositionStays) {
            copy.position(source.position());
            copy.rotation(source.rotation());
        }
    });
}

Ref<EngineObject> EngineObject::Instantiate(const Ref<EngineObject>& original, Vector3 position, Quaternion rotation) {
    return Cloner::Instantiate(original, nullptr, [&](Transform& copy, const Transform&) {
        copy.position(position);
        copy.rotation(rotation);
    });
}

Array<Ref<EngineObject>> EngineObject::FindObjectsOfType(const Type* type) {
    const Array<Ref<EngineObject>> found = FindObjectsOfTypeAll(type);
    std::erase_if(found.Items(), [](const Ref<EngineObject>& object) { return !object->IsInPlay(); });
    return found;
}

Ref<EngineObject> EngineObject::FindObjectOfType(const Type* type) {
    const Array<Ref<EngineObject>> found = FindObjectsOfType(type);
    return found.IsEmpty() ? nullptr : found[0];
}

Array<Ref<EngineObject>> EngineObject::FindObjectsOfTypeAll(const Type* type) {
    MainThread::Require("FindObjectsOfType");
    if (!type)
        throw ArgumentNullException("type");
    std::vector<Ref<EngineObject>> found = Enrolled();
    std::erase_if(found, [&](const Ref<EngineObject>& object) { return !object || !type->IsInstanceOfType(object); });
    return Array<Ref<EngineObject>>(std::move(found));
}

std::string EngineObject::ToString() const {
    return IsDestroyed() ? "null" : fmt::format("{} ({})", name(), GetType()->FullName());
}

bool EngineObject::Equals(const Value& other) const {
    return other.AsObject() == this || (other.IsNull() && IsDestroyed());
}

Ref<EngineObject> EngineObject::CopyAsset() const {
    return Cloner::CopyMembersOf(const_cast<EngineObject*>(this));
}

void EngineObject::DestroyNow() {
    if (isBeingDestroyed)
        return;
    const RecursionGuard guard;
    isBeingDestroyed = true;
    destroyedThisFrame.emplace_back(this);
    Guarded("destroying an object", [this] { TearDown(); });
    MarkDestroyed();
    Transform::NoteDestruction();
    StrikeOff(instanceId);
}

void Destruction::EndFrame() {
    // Destroying may ask for more; that waits a frame, so that a chain of requests cannot hold the frame up.
    const auto isLater = [](const DestroyRequest& request) { return IsBefore(Time::ExactTime(), request.dueTime); };
    const auto due = std::ranges::stable_partition(requests, isLater);
    const std::vector<DestroyRequest> taken(due.begin(), due.end());
    requests.erase(due.begin(), due.end());
    for (const DestroyRequest& request : taken)
        EngineObject::DestroyImmediate(request.target);
    DropReferencesOfEarlierDead();
}

void Destruction::DestroyAll() {
    // Scene objects go first, as their components may still use assets; a second round takes what they made.
    for (int round = 0; round < 2; ++round) {
        for (const Ref<EngineObject>& object : Enrolled())
            if (const Ref<SceneObject> found = TryCast<SceneObject>(object); found && !found->transform()->parent())
                object->DestroyNow();
        for (const Ref<EngineObject>& object : Enrolled())
            if (object && !TryCast<SceneObject>(object) && !TryCast<Component>(object))
                object->DestroyNow();
    }
    requests.clear();
    DropReferencesOfEarlierDead();
    DropReferencesOfEarlierDead();
}

Ref<EngineObject> DataAsset::CopyAsset() const {
    const_cast<DataAsset*>(this)->OnBeforeSerialize();
    const Ref<DataAsset> copy = Cast<DataAsset>(EngineObject::CopyAsset());
    copy->OnAfterDeserialize();
    return copy;
}

}
