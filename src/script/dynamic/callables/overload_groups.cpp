#include "foundation/logging/log.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/callables/overloads.h"

#include <map>

namespace qx {

namespace {

std::nullopt_t NoneFits() {
    Log::Info("Cann't find method with appropriate params.");
    return std::nullopt;
}

Ref<ICallableCore> CoreOf(std::vector<Ref<UniqueCallableCore>> overloads) {
    if (overloads.size() == 1)
        return overloads[0];
    SortByComparison(overloads,
                     [](const auto& a, const auto& b) { return Types::Compare(a->ParamTypes(), b->ParamTypes()); });
    return New<GroupCallableCore>(std::move(overloads));
}

class GroupCallableOverloadSelector final : public Selector<GroupCallableCore> {
public:
    using Selector::Selector;

    CallResults Call(Arguments args) override {
        const Types types = Types::NamedBy(args);
        if (types.Contains(nullptr))
            return std::nullopt;
        UniqueCallableCore* chosen = _Core->FindAppropriate(types);
        return chosen ? CallableHelper::Selected(chosen, Target) : NoneFits();
    }
};

class PackedCallableOverloadSelector final : public Selector<PackedCallableCore> {
public:
    using Selector::Selector;

    CallResults Call(Arguments args) override {
        const Types types = Types::NamedBy(args);
        if (types.Contains(nullptr))
            return std::nullopt;
        ICallableCore* group = _Core->GroupFor(types);
        return group ? group->CreateOverloadSelector(Target)->Call(args) : NoneFits();
    }
};

}

UniqueCallableCore* GroupCallableCore::Choose(const Types& types) const {
    UniqueCallableCore* chosen = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const Ref<UniqueCallableCore>& overload : _SeqCache) {
        const int score = overload->CanCall(types);
        if (score == 0)
            return overload.Get();
        if (score != UniqueCallableCore::unfit && score <= best) {
            chosen = overload.Get();
            best = score;
        }
    }
    return chosen;
}

UniqueCallableCore* GroupCallableCore::FindAppropriate(const Types& types) {
    return _TypedCache.FindOrMake(types, [&] { return Choose(types); });
}

CallResults GroupCallableCore::Call(Value& target, Arguments args) {
    UniqueCallableCore* chosen = FindAppropriate(Types::OfValues(args));
    return chosen ? chosen->Call(target, args) : NoneFits();
}

Ref<BaseDynamic> GroupCallableCore::CreateOverloadSelector(const Value& target) {
    return New<GroupCallableOverloadSelector>(this, target);
}

Ref<ICallableCore> PackedCallableCore::Create(std::span<const Method* const> methods) {
    std::map<uint32_t, std::vector<Ref<UniqueCallableCore>>> byCode;
    for (const Method* method : methods) {
        const Ref<UniqueCallableCore> overload = New<UniqueCallableCore>(method);
        byCode[GetParamsCode(overload->ParamTypes())].push_back(overload);
    }
    Groups groups;
    for (auto& [code, overloads] : byCode)
        groups.emplace_back(code, CoreOf(std::move(overloads)));
    if (groups.size() > 1)
        return New<PackedCallableCore>(std::move(groups));
    return groups.empty() ? nullptr : groups[0].second;
}

uint32_t PackedCallableCore::GetParamsCode(const Types& types) {
    uint32_t code = 0;
    for (int i = 0; i < types.Count(); ++i)
        if (types[i] && types[i]->IsValueType())
            code += 1U << i % 32;
    return code;
}

ICallableCore* PackedCallableCore::GroupFor(const Types& types) const {
    const auto found = std::ranges::find(_CallableGroups, GetParamsCode(types), &Groups::value_type::first);
    return found == _CallableGroups.end() ? nullptr : found->second.Get();
}

CallResults PackedCallableCore::Call(Value& target, Arguments args) {
    ICallableCore* group = GroupFor(Types::OfValues(args));
    return group ? group->Call(target, args) : std::nullopt;
}

Ref<BaseDynamic> PackedCallableCore::CreateOverloadSelector(const Value& target) {
    return New<PackedCallableOverloadSelector>(this, target);
}

}
