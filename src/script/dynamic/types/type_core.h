#pragma once

#include "script/dynamic/callables/callable_core.h"

#include <unordered_map>
#include <variant>

namespace qx {

/// Answers for the members of a type; calling it constructs. A null target sees only static members.
class IClrTypeCore : public ICallableCore {
public:
    /// Null when the core stands for several types of one name.
    virtual const Type* BindingType() const = 0;
    /// The first of the types that the core stands for.
    virtual const Type* MajorType() const { return BindingType(); }
    /// Null for an unknown key. A getter's error passes on.
    virtual Value GetFieldFor(Value& target, const Value& key) = 0;
    /// Whether the write was dealt with, which a write to a read-only property or an event also is.
    virtual bool SetFieldFor(Value& target, const Value& key, const Value& value) = 0;
};

/// The public members of one closed type. It never changes once built, so reading it takes no lock.
class ClrTypeCore final : public IClrTypeCore {
public:
    using Member = std::variant<Ref<ICallableCore>, const Type*, const Property*, const Field*, const EventInfo*,
                                const Enumerator*>;

    /// The one core of that type, which lasts as long as the process; null for no type.
    static IClrTypeCore* GetTypeCore(const Type* type);

    explicit ClrTypeCore(const Type* type);

    const Type* BindingType() const override { return type; }
    Value GetFieldFor(Value& target, const Value& key) override;
    bool SetFieldFor(Value& target, const Value& key, const Value& value) override;
    CallResults Call(Value& target, Arguments args) override;
    Ref<BaseDynamic> CreateOverloadSelector(const Value& target) override;

    /// The member that the name gives on that target, static ones for a null target; null when there is none. It
    /// lasts as long as the core.
    const Member* GetFieldDescFor(const Value& target, std::string_view name) const;
    /// What GetFieldFor gives for the member.
    Value ReadMember(const Member& member, Value& target) const;

private:
    using MemberTable = std::unordered_map<std::string_view, Member>;

    void ListMethods();
    void ListNestedTypes();
    template <class Descriptor>
    void ListNamed(std::vector<Descriptor> MemberList::* list);

    Value ReadIndexed(Value& target, const Value& key) const;
    bool WriteIndexed(Value& target, const Value& key, const Value& value) const;

    const Type* const type;
    Ref<ICallableCore> _ConstructorCallable;
    /// Owns the names of the nested types.
    std::vector<NestedType> nestedTypes;
    MemberTable _ExpandedFields;
    MemberTable _StaticFields;
};

}
