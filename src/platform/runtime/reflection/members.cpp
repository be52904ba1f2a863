/*
 * Builds the member lists of a type and calls its members through function pointers.
 * MemberList::Add turns a registration into a Method, files it under constructors or methods and
 * lets NoteAccessor pair special names into properties and events, while Import adds what an
 * interface offers. Calls come in through Method::Invoke, Field::Get and Field::Set, which check
 * the receiver before they hand over to the thunk, getter or setter.
 */
#include "platform/runtime/reflection/members.h"

#include "platform/runtime/reflection/implicit_constructor_patches.h"
#include "platform/runtime/reflection/type.h"

#include <fmt/format.h>

#include <algorithm>

namespace qx {

namespace {

// The null test runs only once the type test has failed, so the usual call pays for a single
// check, and a missing receiver still raises a different error from one of the wrong type.
void CheckReceiver(const Value& self, const Type* declaringType) {
    if (declaringType->IsAssignableFrom(self.GetType())) [[likely]]
        return;
    if (self.IsNull())
        ThrowNullReference();
    self.ThrowIsNot(declaringType);
}

template <class Member>
Member& Named(std::vector<Member>& members, std::string_view name) {
    // Both accessors of a pair land in one entry, whichever is added first. The reference holds
    // only until the next new name, since emplace_back may move the elements.
    const auto found = std::ranges::find(members, name, &Member::name);
    return found != members.end() ? *found : members.emplace_back(Member{std::string(name)});
}

}

Method::Method(const Type* declaringType, std::string name, const Type* returnType, std::vector<Parameter> parameters,
               uint16_t flags, Thunk thunk)
    : Object(Permanent{}), declaringType(declaringType), name(std::move(name)), returnType(returnType),
      parameters(std::move(parameters)), flags(flags), thunk(thunk) {
    // The index of the first optional parameter: 1 for (a, b = 1, c = 2), or the full count when
    // none is optional. `this->` matters, because the constructor's own `parameters` has been
    // moved from by now.
    requiredCount = std::ranges::find_if(this->parameters, &Parameter::IsOptional) - this->parameters.begin();
}

const Method* Method::MakeGeneric(std::span<const Type* const> arguments) const {
    const auto found = std::ranges::find_if(
        instantiations, [&](const Method* closed) { return std::ranges::equal(closed->genericArguments, arguments); });
    return found == instantiations.end() ? nullptr : *found;
}

Value Method::Invoke(Value& self, std::span<Value> args) const {
    if (args.size() < requiredCount || args.size() > parameters.size()) [[unlikely]]
        throw ArgumentException(fmt::format("{} cannot take {} arguments.", ToString(), args.size()));
    // Null for an open generic method, and for any method whose declaring type has open type
    // parameters (see MemberList::Add).
    if (!thunk) [[unlikely]]
        throw InvalidOperationException(fmt::format("{} still has open type parameters.", ToString()));
    // The caller's `self` is not looked at here, so InvokeStatic serves constructors as well as
    // static methods.
    if (IsConstructor()) {
        Value type = declaringType;
        return thunk(type, args);
    }
    if (!IsStatic())
        CheckReceiver(self, declaringType);
    return thunk(self, args);
}

Value Method::InvokeStatic(std::span<Value> args) const {
    Value none;
    return Invoke(none, args);
}

std::string Method::ToString() const {
    std::vector<std::string_view> names;
    names.reserve(parameters.size());
    for (const Parameter& parameter : parameters)
        names.push_back(parameter.type->Name());
    return fmt::format("{} {}({})", returnType && !IsConstructor() ? returnType->Name() : "Void", name,
                       fmt::join(names, ", "));
}

Value Field::Get(Value& self) const {
    if (!IsStatic())
        CheckReceiver(self, declaringType);
    return getter(self);
}

void Field::Set(Value& self, const Value& value) const {
    if (IsReadOnly())
        throw InvalidOperationException(fmt::format("{}.{} is read-only.", declaringType->FullName(), name));
    if (!IsStatic())
        CheckReceiver(self, declaringType);
    setter(self, value);
}

void MemberList::Add(std::string name, const Type* returnType, std::vector<Parameter> parameters, uint16_t flags,
                     Thunk thunk, std::vector<const Type*> genericArguments) {
    auto* method = new Method(owner, std::move(name), returnType, std::move(parameters), flags,
                              owner->ContainsGenericParameters() ? nullptr : thunk);
    method->genericArguments = std::move(genericArguments);
    // A closed form is reachable only through MakeGeneric of its open method. `lastDeclared` stays
    // as it is, so several closed forms in a row join the same method; the open one must therefore
    // be added directly before them.
    if (flags & MemberFlags::Instantiation) {
        lastDeclared->instantiations.push_back(method);
        return;
    }
    std::vector<const Method*>& list = method->IsConstructor() ? constructors : methods;
    if (method->Slot()) {
        // Counted before the method joins the list, so overloads number from zero in order of
        // declaration: two named Init become "__Hotfix0_Init" and "__Hotfix1_Init". Adding them in
        // another order would change the slot names.
        const auto overload = std::ranges::count(list, method->name, &Method::name);
        method->slotName = method->IsConstructor() ? fmt::format("_c__Hotfix{}_ctor", overload)
                                                   : fmt::format("__Hotfix{}_{}", overload, method->name);
        if (method->IsConstructor() && method->parameters.empty())
            ImplicitConstructorPatches::Note(*method);
    }
    list.push_back(lastDeclared = method);
    NoteAccessor(method);
}

void MemberList::Import(const MemberList& interface) {
    // A copy from before the loop: tested against the growing list, the first imported overload of
    // a name would keep out the interface's other overloads of it.
    const std::vector<const Method*> own = methods;
    for (const Method* method : interface.methods) {
        // Only the name counts, not the parameters, and a method that is not public does not take
        // it. The imported Method is shared and keeps the interface as its declaring type.
        if (std::ranges::none_of(own, [&](const Method* m) { return m->IsPublic() && m->name == method->name; })) {
            methods.push_back(method);
            NoteAccessor(method);
        }
    }
}

void MemberList::NoteAccessor(const Method* method) {
    if (!method->IsSpecialName())
        return;
    const std::string_view name = method->name;
    const std::string_view subject = name.substr(name.find('_') + 1);
    // A getter with parameters belongs to an indexer and stays a plain method; likewise a setter
    // counts only with exactly one parameter.
    if (name.starts_with("get_") && method->parameters.empty()) {
        Property& property = Named(properties, subject);
        property.type = method->returnType;
        property.getter = method;
        property.isSerialized = method->flags & MemberFlags::Serialized;
        // A class may override the getter alone.
        const Property* inherited = owner->BaseType() ? owner->BaseType()->FindProperty(subject) : nullptr;
        // Looks at the base, so the owner's base has to be known when its accessors are added. The
        // class's own setter wins in either order: one added earlier stops this, one added later
        // replaces it.
        if (!property.setter && inherited && inherited->type == property.type)
            property.setter = inherited->setter;
    } else if (name.starts_with("set_") && method->parameters.size() == 1) {
        Named(properties, subject).setter = method;
    } else if (name.starts_with("add_")) {
        EventInfo& event = Named(events, subject);
        event.handlerType = method->parameters.at(0).type;
        event.add = method;
    } else if (name.starts_with("remove_")) {
        Named(events, subject).remove = method;
    }
}

}
