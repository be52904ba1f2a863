/*
 * Carries out the life of counted objects: construction, lazy type lookup, deletion and weak
 * references. When the last reference goes, the object is deleted at once or, deep inside other
 * deletions, put on a list of its thread. The weak references to an object share one WeakLink,
 * whose spin lock orders Lock against the object's destructor.
 */
#include "platform/runtime/object.h"

#include "platform/runtime/demangle.h"
#include "platform/runtime/patch.h"
#include "platform/runtime/reflection/implicit_constructor_patches.h"
#include "platform/runtime/reflection/registry.h"

#include <fmt/format.h>

#include <thread>

namespace qx {

namespace {

constinit std::atomic<int64_t> liveCount = 0;

// Deleting one object may release the next, without limit. Past a certain depth the outermost deletion takes over.
constexpr int maxDeletionDepth = 64;
constinit thread_local int deletionDepth = 0;
constinit thread_local std::vector<const Object*>* postponedDeletions = nullptr;

class SpinLock {
public:
    explicit SpinLock(std::atomic_flag& flag) : flag(flag) {
        while (flag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~SpinLock() { flag.clear(std::memory_order_release); }

private:
    std::atomic_flag& flag;
};

void Delete(const Object* object) {
    ++deletionDepth;
    delete object;
    --deletionDepth;
}

}

Object::Object() {
    liveCount.fetch_add(1, std::memory_order_relaxed);
}

// Leaves liveCount alone, although ~Object lowers it, so this suits only objects that are never
// deleted.
Object::Object(Permanent) : isConstructed(true) {}

Object::~Object() {
    liveCount.fetch_sub(1, std::memory_order_relaxed);
    if (WeakLink* link = weakLink.load(std::memory_order_acquire)) {
        {
            const SpinLock lock(link->busy);
            link->target = nullptr;
        }
        // Gives back the reference that WeakLink::Of took for this object. The lock must be gone
        // by then, as this may delete the link and its flag.
        link->Unretain();
    }
}

std::string Object::ToString() const {
    return GetType()->FullName();
}

bool Object::Equals(const Value& other) const {
    return other.AsObject() == this;
}

int Object::GetHashCode() const {
    // Drops the low four bits, which alignment tends to make equal, and the sign bit: address
    // 0x1230 gives 0x123.
    return static_cast<int>(reinterpret_cast<uintptr_t>(this) >> 4 & 0x7FFFFFFF);
}

int64_t Object::LiveCount() {
    return liveCount.load();
}

const Type* Object::FindOwnType() const {
    return Registry::OfClass(typeid(*this));
}

const Type* Object::LookUpType() const {
    const Type* type = FindOwnType();
    // Under construction, the object may still become something more derived.
    if (isConstructed.load(std::memory_order_relaxed))
        knownType.store(type, std::memory_order_release);
    return type;
}

// In a chain of 1000 objects that each hold the next, 64 deletions nest and the 65th object is
// postponed. The outermost call then deletes it from depth 0, which takes the next 64, and so on,
// so the stack stays bounded.
void Object::DeleteUnreferenced() const {
    if (deletionDepth >= maxDeletionDepth) {
        postponedDeletions->push_back(this);
    } else if (deletionDepth > 0) {
        Delete(this);
    } else {
        std::vector<const Object*> postponed;
        postponedDeletions = &postponed;
        Delete(this);
        while (!postponed.empty()) {
            // Taken off the list first, because deleting it may add others.
            const Object* next = postponed.back();
            postponed.pop_back();
            Delete(next);
        }
        postponedDeletions = nullptr;
    }
}

void Object::FinishConstruction() {
    // Set before the patches run, so that they find the object constructed and its final type can
    // be cached.
    isConstructed.store(true, std::memory_order_release);
    if (awaitsConstructorPatch || ImplicitConstructorPatches::AnySet()) [[unlikely]]
        PatchSite::RunWaitingPatches(*this);
}

void ThrowBadCast(const Object& object, const std::type_info& wanted) {
    throw InvalidCastException(fmt::format("A {} is not a {}.", object.GetType()->FullName(), Demangle(wanted.name())));
}

Ref<WeakLink> WeakLink::Of(const Object* target) {
    if (!target)
        return nullptr;
    WeakLink* link = target->weakLink.load(std::memory_order_acquire);
    if (link)
        return link;
    Ref<WeakLink> fresh = New<WeakLink>();
    fresh->target = const_cast<Object*>(target);
    // When another thread has set a link first, the failed exchange puts that one in link, and the
    // fresh one is dropped.
    if (!target->weakLink.compare_exchange_strong(link, fresh.Get()))
        return link;
    // This second reference belongs to the target's weakLink pointer and is given back in ~Object.
    fresh->Retain();
    return fresh;
}

Ref<Object> WeakLink::Lock() const {
    Object* found = nullptr;
    {
        const SpinLock lock(busy);
        int count = target ? target->referenceCount.load() : 0;
        // Raises the count only from above zero, since at zero the deletion has already begun. The
        // target's memory stays while the lock is held, because ~Object needs the lock to clear
        // target.
        while (count > 0 && !target->referenceCount.compare_exchange_weak(count, count + 1)) {
        }
        if (count == 0)
            return nullptr;
        found = target;
    }
    Ref<Object> result = found;
    // The Ref has counted itself, so the count taken under the lock is returned: 2 goes to 3, 4
    // and back to 3.
    found->Unretain();
    return result;
}

}
