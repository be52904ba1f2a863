/*
 * Finds or builds the core of a type and fills its member tables. The constructor lists members by
 * kind into two tables keyed by name: one for access through an object, and one with what a null
 * target may see. Since an existing entry is not replaced, the order of the listing calls settles
 * name clashes. Calling a core constructs through its public constructors.
 */
#include "script/dynamic/types/type_core.h"

#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/types/generic_types.h"

#include <map>

namespace qx {

namespace {

using MethodsByName = std::map<std::string_view, std::vector<const Method*>>;

// `List<T>` still has an open parameter and gets the generic core, while `List<int>` gets the
// plain one with members.
Ref<IClrTypeCore> BuildCore(const Type* type) {
    if (type->IsGenericType() && type->ContainsGenericParameters())
        return New<ClrGenericTypeCore>(type);
    return New<ClrTypeCore>(type);
}

}

IClrTypeCore* ClrTypeCore::GetTypeCore(const Type* type) {
    // Allocated and not deleted, so the cores outlive static destruction and the raw pointers in
    // `recent` stay valid.
    static auto& _TypeCoreCache = *new SharedCache<const Type*, Ref<IClrTypeCore>>;
    // Every wrapped object comes through here, so each thread keeps its latest answers out of the lock's way.
    constinit thread_local std::array<IClrTypeCore*, 64> recent{};
    if (!type)
        return nullptr;
    // Types can share a slot: hashes 6 and 70 both give 6. The core's own type is therefore
    // compared, and a mismatch just refills the slot.
    IClrTypeCore*& core = recent[type->GetHashCode() % recent.size()];
    if (!core || core->BindingType() != type)
        core = _TypeCoreCache.FindOrMake(type, [&] { return BuildCore(type); }).Get();
    return core;
}

ClrTypeCore::ClrTypeCore(const Type* type) : type(type) {
    std::vector<const Method*> publicConstructors;
    std::ranges::copy_if(type->Members().constructors, std::back_inserter(publicConstructors), &Method::IsPublic);
    _ConstructorCallable = CallableHelper::CreateCallableCore(publicConstructors);

    // Of several members with one name, the first listed stays.
    ListNestedTypes();
    ListMethods();
    ListNamed(&MemberList::properties);
    ListNamed(&MemberList::fields);
    ListNamed(&MemberList::events);
    // Enumerators go into both tables, so they can be read from the type as well as from one of
    // its values.
    for (const Enumerator& enumerator : type->Enumerators()) {
        _ExpandedFields.try_emplace(enumerator.name, &enumerator);
        _StaticFields.try_emplace(enumerator.name, &enumerator);
    }
}

void ClrTypeCore::ListNestedTypes() {
    for (const Type* outer = type; outer; outer = outer->BaseType())
        std::ranges::copy_if(outer->NestedTypes(), std::back_inserter(nestedTypes), &NestedType::isPublic);
    // The keys are views of the names in nestedTypes, so this loop starts only once that vector is
    // complete. Growing it later could move the names and leave the keys dangling.
    for (const NestedType& nested : nestedTypes) {
        _ExpandedFields.try_emplace(nested.name, nested.type);
        _StaticFields.try_emplace(nested.name, nested.type);
    }
}

void ClrTypeCore::ListMethods() {
    MethodsByName all;
    MethodsByName statics;
    for (const Method* method : type->AllMethods()) {
        // Overloads are gathered by name to become one callable. `all` holds static ones too, so a
        // call on an object can reach both kinds.
        all[method->Name()].push_back(method);
        if (method->IsStatic())
            statics[method->Name()].push_back(method);
    }
    for (const auto& [name, methods] : all)
        _ExpandedFields.try_emplace(name, CallableHelper::CreateCallableCore(methods));
    for (const auto& [name, methods] : statics)
        _StaticFields.try_emplace(name, CallableHelper::CreateCallableCore(methods));
}

template <class Descriptor>
void ClrTypeCore::ListNamed(std::vector<Descriptor> MemberList::* list) {
    for (const Type* owner = type; owner; owner = owner->BaseType()) {
        for (const Descriptor& member : owner->Members().*list) {
            // Instance members of base types are listed, but static ones only when this type
            // declares them itself.
            if (!member.IsPublic() || (member.IsStatic() && owner != type))
                continue;
            // A static member enters the second table only if it won its name in the first. A
            // method of that name, even an instance one, thus keeps it out of both.
            if (_ExpandedFields.try_emplace(member.name, &member).second && member.IsStatic())
                _StaticFields.try_emplace(member.name, &member);
        }
    }
}

CallResults ClrTypeCore::Call(Value& target, Arguments args) {
    // A value type can be made without arguments even if it declares no constructor, so this comes
    // before the constructors are asked.
    if (args.empty() && type->IsValueType())
        return OneResult(type->DefaultValue());
    return _ConstructorCallable ? _ConstructorCallable->Call(target, args) : std::nullopt;
}

Ref<BaseDynamic> ClrTypeCore::CreateOverloadSelector(const Value& target) {
    return _ConstructorCallable ? _ConstructorCallable->CreateOverloadSelector(target) : nullptr;
}

}
