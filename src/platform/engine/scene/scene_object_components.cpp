/*
 * Adds components to a scene object, searches for them and delivers messages to them by method
 * name. Searches by type end in `Search`, which walks the scene object, its children or its
 * parents and hands the components it meets to a visitor that may stop it. Adding goes through
 * `Adopt`, which only makes the link; afterwards the component is told that it is attached, and
 * then it follows the activation state. A transform is not appended like the others but takes the
 * first slot from the old one.
 */
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

const Type& Required(const Type* type) {
    if (!type)
        throw ArgumentNullException("type");
    return *type;
}

// Tries the type and then its bases upwards; the null base above the topmost class ends the
// recursion with false.
bool IsCalled(const Type* type, std::string_view name) {
    return type && (type->Name() == name || type->FullName() == name || IsCalled(type->BaseType(), name));
}

/// The instance method of that name that takes one of the candidates, the earliest candidate first, or else one that
/// takes nothing; with the number of the candidate it takes.
std::pair<const Method*, size_t> FindReceiver(const Type& type, std::string_view name,
                                              std::span<const Value> candidates) {
    const Method* withoutArgument = nullptr;
    // The second part is also the number of candidates still worth trying, so a later method wins
    // only with a strictly earlier candidate. Once a method takes candidate 1, those after it are
    // tried with candidate 0 alone.
    std::pair<const Method*, size_t> best{nullptr, candidates.size()};
    for (const Method* method : type.AllMethods(Type::Access::Any)) {
        if (method->Name() != name || method->IsStatic())
            continue;
        const std::span<const Parameter> parameters = method->Parameters();
        if (parameters.size() == 1) {
            for (size_t candidate = 0; candidate < best.second; ++candidate)
                if (parameters[0].type->IsInstanceOfType(candidates[candidate])) {
                    best = {method, candidate};
                    break;
                }
        }
        if (parameters.empty() && !withoutArgument)
            withoutArgument = method;
    }
    // The number of candidates, used as an index, means that none was chosen; the caller then
    // passes no argument.
    return best.first ? best : std::pair{withoutArgument, candidates.size()};
}

}

Ref<Component> SceneObject::AddComponent(const Type* type) {
    // Checked before the construction, so that no component is created for a destroyed scene
    // object.
    RequireAlive();
    const Ref<Component> component = Construct(type);
    Attach(component);
    return component;
}

Ref<Component> SceneObject::GetComponent(const Type* type) const {
    // Passes true because an inactive scene object still answers for its own components; with
    // false, `Search` would skip them.
    return FirstOfType(type, Reach::Self, true);
}

Ref<Component> SceneObject::GetComponent(std::string_view typeName) const {
    RequireAlive();
    const auto found = std::ranges::find_if(
        components, [&](const Ref<Component>& component) { return IsCalled(component->GetType(), typeName); });
    return found == components.end() ? nullptr : *found;
}

Ref<Component> SceneObject::GetComponentInChildren(const Type* type, bool includeInactive) const {
    return FirstOfType(type, Reach::Children, includeInactive);
}

Ref<Component> SceneObject::GetComponentInParent(const Type* type, bool includeInactive) const {
    return FirstOfType(type, Reach::Parents, includeInactive);
}

Array<Ref<Component>> SceneObject::GetComponents(const Type* type) const {
    return AllOfType(type, Reach::Self, true);
}

Array<Ref<Component>> SceneObject::GetComponentsInChildren(const Type* type, bool includeInactive) const {
    return AllOfType(type, Reach::Children, includeInactive);
}

Array<Ref<Component>> SceneObject::GetComponentsInParent(const Type* type, bool includeInactive) const {
    return AllOfType(type, Reach::Parents, includeInactive);
}

bool SceneObject::SendMessage(std::string_view methodName, const Value& argument) {
    return SendMessageChoosing(methodName, std::span(&argument, 1));
}

bool SceneObject::SendMessageChoosing(std::string_view methodName, std::span<const Value> candidates) {
    RequireAlive();
    const RecursionGuard guard;
    bool wasReceived = false;
    // Goes over a copy, because a called method may add or remove components and so invalidate
    // iterators into the list.
    for (const Ref<Component>& component : std::vector(components)) {
        const auto [method, chosen] = component ? FindReceiver(*component->GetType(), methodName, candidates)
                                                : std::pair<const Method*, size_t>();
        if (!method)
            continue;
        // Set before the call, so a method that raises still counts as having received the
        // message.
        wasReceived = true;
        try {
            Value self = component;
            // Each receiver gets its own copy. The span below is as long as the method's parameter
            // list: 1 for a method that takes the candidate, 0 for one that takes nothing.
            Value copy = chosen < candidates.size() ? candidates[chosen] : Value();
            method->Invoke(self, std::span(&copy, method->Parameters().size()));
        } catch (const std::exception& error) {
            component->Report(error);
        }
    }
    return wasReceived;
}

// Returns true as soon as a visitor does, which ends the walk on all levels of the recursion. It
// iterates over the live lists, so a visitor must not change components or the hierarchy.
bool SceneObject::Search(Reach reach, bool includeInactive, const Visitor& visit) const {
    RequireAlive();
    // In a template nothing is active in the hierarchy, so there the objects' own flags decide.
    if (includeInactive || isActiveInHierarchy || (isActiveSelf && IsTemplate())) {
        if (std::ranges::any_of(components, [&](const Ref<Component>& component) { return visit(*component); }))
            return true;
    } else if (reach == Reach::Children) {
        // Below an inactive scene object nothing is active, so the whole branch is left out. A
        // search through parents goes on instead, since a parent can be active while its child is
        // not.
        return false;
    }
    const auto searchIn = [&](const Ref<Transform>& next) {
        return next && next->owner->Search(reach, includeInactive, visit);
    };
    if (reach == Reach::Parents)
        return searchIn(ownTransform->parentTransform);
    return reach == Reach::Children && std::ranges::any_of(ownTransform->children, searchIn);
}

Ref<Component> SceneObject::FirstOfType(const Type* type, Reach reach, bool includeInactive) const {
    Ref<Component> found;
    // The capture is evaluated before `Search` is entered, so a null type raises even where there
    // would be nothing to visit.
    Search(reach, includeInactive, [&, &wanted = Required(type)](Object& candidate) {
        if (wanted.IsAssignableFrom(candidate.GetType()))
            found = Ref<Component>::Unchecked(&candidate);
        return static_cast<bool>(found);
    });
    return found;
}

Array<Ref<Component>> SceneObject::AllOfType(const Type* type, Reach reach, bool includeInactive) const {
    const Array<Ref<Component>> found;
    Search(reach, includeInactive, [&, &wanted = Required(type)](Object& candidate) {
        if (wanted.IsAssignableFrom(candidate.GetType()))
            found.Items().push_back(Ref<Component>::Unchecked(&candidate));
        return false;
    });
    return found;
}

Ref<Component> SceneObject::Construct(const Type* type) {
    if (!Required(type).IsSubclassOf(TypeOf<Component>()))
        throw ArgumentException(fmt::format("{} is not a component.", type->FullName()));
    return type->CreateInstance().As<Ref<Component>>();
}

void SceneObject::Adopt(const Ref<Component>& component) {
    RequireAlive();
    if (IsBeingDestroyed())
        throw InvalidOperationException("A scene object that is being destroyed takes no more components.");
    // Any transform, derived or plain, replaces the present one instead of being appended, so that
    // there is one transform and it stays at the front of the list.
    if (const Ref<Transform> replacement = TryCast<Transform>(component)) {
        ReplaceTransform(replacement);
    } else {
        component->owner = this;
        components.push_back(component);
    }
    Transform::NoteHierarchyChange();
}

void SceneObject::AdoptAll(const std::vector<Ref<Component>>& added) {
    for (const Ref<Component>& component : added)
        Adopt(component);
    // A second pass, so that a component looking for another one it needs finds those adopted with
    // it and does not add a duplicate.
    for (const Ref<Component>& component : added)
        if (component)
            component->OnAttached();
}

void SceneObject::Attach(const Ref<Component>& component) {
    AdoptAll({component});
    // Comes last: the component may wake here, and by then it has its owner and whatever its
    // attachment added.
    component->FollowActivation();
}

void SceneObject::ReplaceTransform(const Ref<Transform>& replacement) {
    // Only the plain transform gives way, and the check comes before any change, so a refusal
    // leaves the scene object as it was.
    if (ownTransform->GetType() != TypeOf<Transform>())
        throw InvalidOperationException(
            fmt::format("\"{}\" has a {} already.", name(), ownTransform->GetType()->Name()));
    const Ref<Transform> old = std::exchange(ownTransform, replacement);
    replacement->owner = this;
    components.front() = replacement;
    // The old transform hands over its parent and children before it is destroyed, so its
    // destruction finds no links to them.
    replacement->TakeOver(*old);
    old->DestroyNow();
}

void SceneObject::NotifyComponents(void (Component::*hook)()) const {
    // The flag and the size are read anew at each step, because a hook may deactivate the scene
    // object or add components; one added meanwhile gets the notice too. The extra `Ref` keeps the
    // component alive while its hook runs, even if it leaves the list.
    for (size_t i = 0; isActiveInHierarchy && i < components.size(); ++i)
        Ref(components[i])->Notify(hook);
}

}
