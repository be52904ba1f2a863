/*
 * Passes a component's questions on to the scene object that owns it. The lookups use the owner
 * without testing it, while the name, the tear-down and the in-play check also cope with having
 * none. An error raised by a hook ends as a console report, so whoever sent the notice carries on.
 */
#include "platform/engine/scene/component.h"

#include "platform/engine/scene/transform.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx::Engine {

Ref<Transform> Component::transform() const {
    return owner->ownTransform;
}

// AsObject asks only whether there is an owner, so a destroyed one still gives its name. Without
// an owner the name is empty, which lets Report describe such a component too.
std::string Component::name() const {
    return owner.AsObject() ? owner->name() : "";
}

void Component::name(std::string value) {
    owner->name(std::move(value));
}

Ref<Component> Component::GetComponentInChildren(const Type* type, bool includeInactive) const {
    return owner->GetComponentInChildren(type, includeInactive);
}

Ref<Component> Component::GetComponentInParent(const Type* type, bool includeInactive) const {
    return owner->GetComponentInParent(type, includeInactive);
}

Array<Ref<Component>> Component::GetComponents(const Type* type) const {
    return owner->GetComponents(type);
}

Array<Ref<Component>> Component::GetComponentsInChildren(const Type* type, bool includeInactive) const {
    return owner->GetComponentsInChildren(type, includeInactive);
}

Array<Ref<Component>> Component::GetComponentsInParent(const Type* type, bool includeInactive) const {
    return owner->GetComponentsInParent(type, includeInactive);
}

void Component::Notify(void (Component::*hook)()) {
    try {
        const RecursionGuard guard;
        (this->*hook)();
    } catch (const std::exception& error) {
        Report(error);
    }
}

void Component::Report(const std::exception& error) const {
    Console::Report(error, fmt::format("{} on \"{}\"", GetType()->FullName(), name()));
}

void Component::TearDown() {
    if (owner.AsObject()) {
        std::erase(owner->components, this);
        Transform::NoteHierarchyChange();
    }
}

// A destroyed scene object tests false here, so activeInHierarchy is not asked of it.
bool Component::IsInPlay() const {
    return owner && owner->activeInHierarchy();
}

}
