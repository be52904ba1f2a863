#include "platform/runtime/patch.h"

#include "platform/runtime/reflection/implicit_constructor_patches.h"
#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <unordered_map>
#include <unordered_set>

namespace qx {

namespace {

struct Patches {
    std::mutex mutex;
    std::unordered_map<const PatchSlot*, Ref<IPatch>> bySlot;
    /// The slots of the constructors without parameters: those that no PATCHABLE line consults are implicit.
    std::unordered_set<const PatchSlot*> bareConstructors;
    /// The constructors whose PATCHABLE line has run once.
    std::unordered_set<const Method*> consultedInBody;
};

Patches& ThePatches() {
    static auto& patches = *new Patches;
    return patches;
}

struct WaitingPatch {
    const Object* object;
    const PatchSite* site;
    std::vector<Value> args;
    /// Set in place of the site and its arguments when the constructor has failed.
    std::exception_ptr failure;
};

thread_local std::vector<WaitingPatch> waitingPatches;

void Enqueue(WaitingPatch entry, bool& isObjectWaiting) {
    // An entry for this address is left over from a constructor that raised.
    if (!std::exchange(isObjectWaiting, true))
        std::erase_if(waitingPatches, [&](const WaitingPatch& waiting) { return waiting.object == entry.object; });
    waitingPatches.push_back(std::move(entry));
}

/// How many classes stand above it.
int InheritanceDepth(const Type* type) {
    int depth = 0;
    for (; type->BaseType(); type = type->BaseType())
        ++depth;
    return depth;
}

/// A patch that runs once the object is whole: that of a constructor whose PATCHABLE line ran in its body, or that of
/// a constructor which the compiler wrote.
struct ConstructorPatch {
    int depth;
    std::function<void()> run;
};

/// The set slots of the object's class and its bases whose one constructor no PATCHABLE line consults.
void AddImplicitPatches(Object& object, std::vector<ConstructorPatch>& patchesToRun) {
    // Outside the lock: the first look at a type's members registers them.
    std::vector<const Method*> set;
    for (const Type* type = object.GetType(); type; type = type->BaseType()) {
        if (!type->IsPatchable())
            continue;
        const auto& constructors = type->Members().constructors;
        if (constructors.size() == 1 && constructors[0]->Slot() && constructors[0]->Slot()->IsSet())
            set.push_back(constructors[0]);
    }
    Patches& patches = ThePatches();
    const std::lock_guard lock(patches.mutex);
    for (const Method* constructor : set) {
        const auto patch = patches.bySlot.find(constructor->Slot());
        if (!patches.bareConstructors.contains(constructor->Slot()) || patches.consultedInBody.contains(constructor) ||
            patch == patches.bySlot.end() || !patch->second)
            continue;
        patchesToRun.push_back(
            {InheritanceDepth(constructor->DeclaringType()), [&object, constructor, run = patch->second] {
                 const RecursionGuard guard;
                 std::array<Value, 1> receiver{&object};
                 run->RunPatch(*constructor, receiver);
             }});
    }
}

/// "qx::Space::Class::Method", from a function's full signature.
std::string_view QualifiedName(std::string_view signature) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        depth += (c == '<') - (c == '>');
        if (depth == 0 && c == '(')
            return signature.substr(start, i - start);
        if (depth == 0 && (c == ' ' || c == '*' || c == '&'))
            start = i + 1;
    }
    return {};
}

const Method* FindMethodAt(std::string_view signature, std::span<const TypeGetter> parameterTypes) {
    const std::string path = Strings::Replace(QualifiedName(signature).substr(std::size("qx:")), "::", ".");
    const size_t lastDot = path.rfind('.');
    const Type* type = Registry::Find(path.substr(0, lastDot));
    if (!type)
        return nullptr;
    const std::string name = path.substr(lastDot + 1);
    const auto matches = [&](const Method* method) {
        const bool isNamed = method->IsConstructor() || method->Name() == name || method->Name() == "get_" + name ||
                             method->Name() == "set_" + name;
        return isNamed && method->Slot() &&
               std::ranges::equal(method->Parameters(), parameterTypes, {}, &Parameter::type,
                                  [](TypeGetter getter) { return getter(); });
    };
    const auto& candidates = name == type->Name() ? type->Members().constructors : type->Members().methods;
    const auto found = std::ranges::find_if(candidates, matches);
    return found == candidates.end() ? nullptr : *found;
}

}

Ref<IPatch> PatchSlot::Get() const {
    Patches& patches = ThePatches();
    const std::lock_guard lock(patches.mutex);
    const auto found = patches.bySlot.find(this);
    return found == patches.bySlot.end() ? nullptr : found->second;
}

void PatchSlot::Set(Ref<IPatch> replacement) {
    Patches& patches = ThePatches();
    const std::lock_guard lock(patches.mutex);
    const bool wasSet = isSet.exchange(static_cast<bool>(replacement));
    if (wasSet != IsSet() && patches.bareConstructors.contains(this))
        ImplicitConstructorPatches::setCount += IsSet() ? 1 : -1;
    std::swap(patches.bySlot[this], replacement);
}

void PatchSlot::ClearAll() {
    Patches& patches = ThePatches();
    decltype(patches.bySlot) released;
    const std::lock_guard lock(patches.mutex);
    released.swap(patches.bySlot);
    for (const auto& [slot, patch] : released)
        const_cast<PatchSlot*>(slot)->isSet = false;
    ImplicitConstructorPatches::setCount = 0;
}

void ImplicitConstructorPatches::Note(const Method& constructor) {
    Patches& patches = ThePatches();
    const std::lock_guard lock(patches.mutex);
    patches.bareConstructors.insert(constructor.Slot());
}

bool PatchSite::Resolve(std::span<const TypeGetter> parameterTypes) {
    if (slot == &unresolved) {
        const Method* found = FindMethodAt(signature, parameterTypes);
        if (!found)
            throw InvalidOperationException(fmt::format("The registry has no patch slot for {}.", signature));
        method = found;
        slot = found->Slot();
        if (found->IsConstructor()) {
            Patches& patches = ThePatches();
            const std::lock_guard lock(patches.mutex);
            patches.consultedInBody.insert(found);
        }
    }
    return slot.load()->IsSet();
}

Value PatchSite::RunBoxed(std::span<Value> receiverAndArgs) const {
    const RecursionGuard guard;
    const Method& patched = *method.load();
    return patched.Slot()->Get()->RunPatch(patched, receiverAndArgs.subspan(patched.IsStatic() ? 1 : 0));
}

void PatchSite::RunAfterConstruction(Object& object, std::vector<Value> args) const {
    Enqueue({&object, this, std::move(args)}, object.awaitsConstructorPatch);
}

void PatchSite::Construct(Object& object, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception&) {
        Enqueue({.object = &object, .failure = std::current_exception()}, object.awaitsConstructorPatch);
    }
}

void PatchSite::RunWaitingPatches(Object& object) {
    const auto isOther = [&](const WaitingPatch& waiting) { return waiting.object != &object; };
    const auto own = std::ranges::stable_partition(waitingPatches, isOther);
    std::vector<WaitingPatch> due(own.begin(), own.end());
    waitingPatches.erase(own.begin(), own.end());
    for (const WaitingPatch& waiting : due)
        if (waiting.failure)
            std::rethrow_exception(waiting.failure);
    std::vector<ConstructorPatch> patchesToRun;
    for (WaitingPatch& waiting : due) {
        waiting.args.insert(waiting.args.begin(), &object);
        patchesToRun.push_back({InheritanceDepth(waiting.site->method.load()->DeclaringType()),
                                [&waiting] { waiting.site->RunBoxed(waiting.args); }});
    }
    if (ImplicitConstructorPatches::AnySet())
        AddImplicitPatches(object, patchesToRun);
    // In the order of the constructors: the bases' first.
    std::ranges::stable_sort(patchesToRun, {}, &ConstructorPatch::depth);
    for (const ConstructorPatch& patch : patchesToRun)
        patch.run();
}

}
