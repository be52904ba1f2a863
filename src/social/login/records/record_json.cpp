/*
 * Converts between JSON text and reflected records, in both directions. FromJson walks a type
 * alongside the parsed value and recurses through ReadList and ReadRecord, while Write does the
 * reverse through ToJson. Nothing is caught here, so one misfit deep in a record abandons the
 * whole read.
 */
#include "social/login/records/record_json.h"

#include "foundation/logging/log.h"

namespace qx::RecordJson {

namespace {

bool IsOfKind(const Value& parsed, ValueKind wanted) {
    switch (wanted) {
    case ValueKind::String:
        // Null passes as a text only; for a number or a bool it is a misfit and raises.
        return parsed.IsString() || parsed.IsNull();
    case ValueKind::Double:
        return parsed.IsNumber();
    case ValueKind::Int32:
        // Range is checked before the value is accepted: 2147483647 passes, while 2147483648 is
        // refused instead of wrapping to a negative number.
        return parsed.Kind() == ValueKind::Int64 && std::in_range<int>(parsed.AsInteger());
    default:
        return parsed.Kind() == wanted;
    }
}

// Elements are read under the list's own name, so an error names the list but not the position.
Value ReadList(const Json::Items& items, const Type* type, std::string_view memberName) {
    const Ref<SequenceBase> list = NewSequence(type, 0);
    for (const Value& item : items)
        list->Insert(list->Count(), FromJson(item, type->GenericArguments()[0], memberName));
    return list;
}

Value ReadRecord(const Json::Map& members, const Type* type) {
    Value record = type->CreateInstance();
    // Driven by the JSON's members, so a field the text does not mention keeps the default from
    // CreateInstance.
    for (const auto& [name, member] : members)
        if (const Field* field = type->FindField(name); field && !field->IsStatic())
            field->Set(record, FromJson(member, field->type, name));
    return record;
}

Value ToJson(Value value) {
    // Lists come first, because a list is an object too and would otherwise be written field by
    // field.
    if (const Ref<IList> list = TryCast<IList>(value)) {
        const Json::Items items;
        for (int i = 0; i < list->Count(); ++i)
            items.Add(ToJson(list->get_Item(i)));
        return items;
    }
    if (!value.AsObject())
        return value;
    const Json::Map members;
    // Climbs to the base types so that inherited fields, such as the type tag of a TypeInfoLink,
    // are written as well.
    for (const Type* type = value.GetType(); type; type = type->BaseType())
        for (const Field& field : type->Members().fields)
            if (field.IsPublic() && !field.IsStatic())
                members.Set(field.name, ToJson(field.Get(value)));
    return members;
}

}

Json::Map ParseObject(std::string_view json) {
    const Value parsed = Json::Parse(json);
    if (!parsed.Is<Json::Map>())
        throw FormatException("The JSON text is not an object.");
    return parsed.As<Json::Map>();
}

Value FromJson(const Value& parsed, const Type* type, std::string_view memberName) {
    if (type->PrimitiveKind() != ValueKind::Null) {
        if (IsOfKind(parsed, type->PrimitiveKind()))
            return parsed;
    } else if (type->IsGenericType()) {
        if (parsed.IsNull() || parsed.Is<Json::Items>())
            return ReadList(parsed.IsNull() ? Json::Items() : parsed.As<Json::Items>(), type, memberName);
    } else if (parsed.IsNull()) {
        return nullptr;
    } else if (parsed.Is<Json::Map>()) {
        return ReadRecord(parsed.As<Json::Map>(), type);
    }
    throw FormatException(fmt::format("The member '{}' cannot be read as {}.", memberName, type->Name()));
}

void LogUnreadable(const std::exception& error) {
    Log::Info("errro:{}\n{}", error.what(), TraceOf(error));
}

std::string Write(const Ref<Object>& record) {
    return Json::Write(ToJson(record));
}

}
