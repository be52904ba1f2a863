#include "app/binding/wrap/member_collector.h"

#include "app/binding/wrap/member_wraps.h"
#include "platform/runtime/reflection/registry.h"

#include <map>

namespace qx::Vesper {

namespace {

constexpr std::pair<std::string_view, std::string_view> operators[] = {
    {"op_Addition", "__add"},    {"op_Subtraction", "__sub"},     {"op_Multiply", "__mul"},
    {"op_Division", "__div"},    {"op_Equality", "__eq"},         {"op_UnaryNegation", "__unm"},
    {"op_LessThan", "__lt"},     {"op_LessThanOrEqual", "__le"},  {"op_Modulus", "__mod"},
    {"op_BitwiseAnd", "__band"}, {"op_BitwiseOr", "__bor"},       {"op_ExclusiveOr", "__bxor"},
    {"op_LeftShift", "__shl"},   {"op_OnesComplement", "__bnot"}, {"op_RightShift", "__shr"},
};

/// "" for a method that is no operator of scripts.
std::string_view MetamethodOf(const Method& method) {
    for (const auto& [name, metamethod] : operators)
        if (method.IsStatic() && method.Name() == name)
            return metamethod;
    return {};
}

/// Accessors of properties, events and indexers are reached in other ways.
bool IsCalledByName(const Method& method) {
    if (!method.IsSpecialName())
        return true;
    const std::string& name = method.Name();
    const size_t count = method.Parameters().size();
    return !name.starts_with("add_") && !name.starts_with("remove_") && !(name.starts_with("get_") && count == 0) &&
           !(name.starts_with("set_") && count == 1) && !MemberWraps::IsIndexer(method);
}

bool IsConstant(const Field& field) {
    return field.IsStatic() && field.IsConstant();
}

}

MemberCollector::MemberCollector(ObjectTranslator& translator, lua_State* L, const Type& type, MemberTables tables,
                                 Visibility visibility)
    : rules(translator, visibility == Visibility::Public && HasWrapper(type)), L(L), type(type), tables(tables),
      visibility(visibility) {}

void MemberCollector::AddFunctions() const {
    AddFields();
    AddProperties();
    AddEvents();
    AddMethods();
    if (IsWanted(!HasWrapper(type)))
        AddPatchSlots();
}

void MemberCollector::AddConstants() const {
    for (const Field& field : type.Members().fields) {
        if (IsConstant(field) && IsWanted(field.IsPublic())) {
            Value none;
            rules.translator.PushAny(L, field.Get(none));
            StoreTop(tables.classFields, field.name);
        }
    }
    if (type.IsEnum() && visibility == Visibility::Public) {
        for (const Enumerator& enumerator : type.Enumerators()) {
            rules.translator.Push(L, Value::FromInteger(&type, enumerator.value));
            StoreTop(tables.classFields, enumerator.name);
        }
        StoreFunction(tables.classFields, "__CastFrom", MemberWraps::EnumCast(rules, type));
    }
}

void MemberCollector::AddFields() const {
    for (const Field& field : type.Members().fields) {
        if (IsConstant(field) || !IsWanted(field.IsPublic()))
            continue;
        const std::vector<EventInfo>& events = type.Members().events;
        const std::string name = (std::ranges::count(events, field.name, &EventInfo::name) ? "&" : "") + field.name;
        StoreAccessor(field.IsStatic() ? tables.classGetters : tables.members, name,
                      MemberWraps::FieldGetter(rules, field));
        if (!field.IsReadOnly())
            StoreAccessor(field.IsStatic() ? tables.classSetters : tables.setters, name,
                          MemberWraps::FieldSetter(rules, field));
    }
}

void MemberCollector::AddProperties() const {
    for (const Property& property : type.Members().properties) {
        if (const Method* getter = property.getter; getter && IsWanted(getter->IsPublic()))
            StoreAccessor(getter->IsStatic() ? tables.classGetters : tables.members, property.name,
                          MemberWraps::PropertyGetter(rules, *getter));
        if (const Method* setter = property.setter; setter && IsWanted(setter->IsPublic()))
            StoreAccessor(setter->IsStatic() ? tables.classSetters : tables.setters, property.name,
                          MemberWraps::PropertySetter(rules, *setter));
    }
}

void MemberCollector::AddEvents() const {
    for (const EventInfo& event : type.Members().events)
        if (event.add && IsWanted(event.IsPublic()))
            StoreFunction(event.IsStatic() ? tables.classFields : tables.members, event.name,
                          MemberWraps::GetEventWrap(rules, type, event));
}

void MemberCollector::AddMethods() const {
    // By name, and by whether the class table holds them.
    std::map<std::pair<std::string_view, bool>, std::vector<const Method*>> groups;
    for (const Method* method : type.Members().methods)
        if (IsCalledByName(*method) && (method->IsPublic() || visibility == Visibility::NonPublic))
            groups[{method->Name(), method->IsStatic()}].push_back(method);
    for (const Method* extension : Registry::ExtensionMethods(&type))
        groups[{extension->Name(), false}].push_back(extension);

    for (const auto& [key, group] : groups) {
        if (!IsWanted(std::ranges::all_of(group, &Method::IsPublic)))
            continue;
        const auto& [name, isStatic] = key;
        const MethodWrap wrap(rules.translator, type, group, rules.isWrapped);
        const std::string label = fmt::format("{}.{}", type.DottedName(), name);
        const std::string_view metamethod = MetamethodOf(*group.front());
        if (metamethod.empty()) {
            // Scripts call methods more than anything else of a class: their closures call them directly.
            const auto& guarded = rules.translator.GuardDirect(label, wrap);
            Lua::PushDirectFunction(L, guarded);
            StoreTop(isStatic ? tables.classFields : tables.members, name);
            // The class offers an operation of its instances too, called with the instance first, unless a static
            // method has its name.
            if (!isStatic && !groups.contains({name, true})) {
                Lua::PushDirectFunction(L, guarded);
                StoreTop(tables.classFields, name);
            }
            continue;
        }
        // Lua passes the operand of a unary operator twice.
        const int operands = static_cast<int>(group.front()->Parameters().size());
        StoreFunction(tables.metatable, metamethod, rules.translator.Guard(label, [wrap, operands](lua_State* L) {
            lua_settop(L, operands);
            return wrap(L);
        }));
    }
}

void MemberCollector::AddPatchSlots() const {
    ObjectTranslator& translator = rules.translator;
    for (const auto* methods : {&type.Members().constructors, &type.Members().methods}) {
        for (const Method* method : *methods) {
            PatchSlot* slot = method->Slot();
            if (!slot)
                continue;
            const std::string& name = method->SlotName();
            StoreAccessor(tables.classGetters, name, translator.Guard(name, [&translator, slot](lua_State* L) {
                MemberWraps::PushPatch(translator, L, *slot);
                return 1;
            }));
            StoreAccessor(tables.classSetters, name, translator.Guard(name, [&translator, slot](lua_State* L) {
                MemberWraps::StorePatch(translator, L, 3, *slot);
                return 0;
            }));
        }
    }
}

void MemberCollector::StoreTop(int table, std::string_view name) const {
    Lua::PushText(L, name);
    lua_insert(L, -2);
    lua_rawset(L, table);
}

void MemberCollector::StoreFunction(int table, std::string_view name, const Lua::NativeFunction& function) const {
    Lua::PushFunction(L, function);
    StoreTop(table, name);
}

void MemberCollector::StoreAccessor(int table, std::string_view name, const Lua::NativeFunction& accessor) const {
    Lua::PushAccessor(L, accessor);
    StoreTop(table, name);
}

}
