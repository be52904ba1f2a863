/*
 * Reads and writes through the member tables of ClrTypeCore. A key is first looked up as a member
 * name, in the table that suits the target; if it names none, it goes to the type's indexer, or to
 * a list element when there is no indexer. Values are converted to the member's type before they
 * are stored. Errors from properties and fields are logged and passed on, while those from list
 * elements turn into a plain failure.
 */
#include "foundation/logging/log.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/types/event_wrapper.h"
#include "script/dynamic/types/type_core.h"

namespace qx {

using DynamicHelper::ConvertType;
using DynamicHelper::UnwrapDynamic;

namespace {

Value ReadProperty(const Property& property, Value& target) {
    try {
        return property.getter->Invoke(target, {});
    } catch (const std::exception&) {
        Log::Error("Unable to get property: {}", property.name);
        throw;
    }
}

/// What goes into a member of that type; none when the value is of the wrong kind.
std::optional<Value> Storable(const Value& value, const Type* type) {
    // A dynamic value is let through for a delegate type even when the raw check refuses it, so
    // that a script function can be stored there.
    if (DynamicHelper::CanConvertRawObj(value, type) || (type->IsDelegate() && BaseDynamic::Of(value)))
        return ConvertType(value, type);
    return std::nullopt;
}

bool WriteProperty(const Property& property, Value& target, const Value& value) {
    // True keeps ClrTypeWrapper::SetFieldImp from passing the write on to the type object.
    if (!property.setter || !property.setter->IsPublic())
        return true;
    try {
        std::optional<Value> converted = Storable(value, property.type);
        if (converted)
            property.setter->Invoke(target, std::span(&*converted, 1));
        // False here means that the value was of the wrong kind and the setter was not invoked.
        return converted.has_value();
    } catch (const std::exception& error) {
        Log::Info("Unable to set property: {}\n{}", property.name, FullText(error));
        throw;
    }
}

void WriteField(const Field& field, Value& target, const Value& value) {
    try {
        // A value of the wrong kind leaves the field as it was, and SetFieldFor still reports the
        // write as dealt with, unlike for a property.
        if (const std::optional<Value> converted = Storable(value, field.type))
            field.Set(target, *converted);
    } catch (const std::exception&) {
        Log::Info("Unable to set field: {}", field.name);
        throw;
    }
}

/// Runs `access` on the list that the target is, at the position that the key names. False when either is something
/// else, or when the access fails.
template <class Access>
bool AccessElement(const Value& target, const Value& key, const Access& access) {
    auto* list = dynamic_cast<IList*>(target.AsObject());
    if (!list)
        return false;
    try {
        const Value index = ConvertType(key, TypeOf<int>());
        // In a list of 3, the keys 0 to 2 reach `access`, while -1 and 3 give false.
        if (index.IsNull() || index.As<int>() < 0 || index.As<int>() >= list->Count())
            return false;
        access(*list, index.As<int>());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}

const ClrTypeCore::Member* ClrTypeCore::GetFieldDescFor(const Value& target, std::string_view name) const {
    const MemberTable& members = target.IsNull() ? _StaticFields : _ExpandedFields;
    const auto found = members.find(name);
    return found == members.end() ? nullptr : &found->second;
}

Value ClrTypeCore::GetFieldFor(Value& target, const Value& key) {
    // A plain string is tried before any unwrapping, which spares the common case that work.
    if (key.IsString())
        if (const Member* member = GetFieldDescFor(target, key.AsString()))
            return ReadMember(*member, target);
    const Value unwrapped = UnwrapDynamic(key);
    // A wrapped string goes round once more as a plain one, and then cannot recurse again. A plain
    // string that names no member ends in ReadIndexed, so "hp" on a dictionary becomes
    // get_Item("hp").
    return unwrapped.IsString() && !key.IsString() ? GetFieldFor(target, unwrapped) : ReadIndexed(target, unwrapped);
}

Value ClrTypeCore::ReadMember(const Member& member, Value& target) const {
    if (const auto* field = std::get_if<const Field*>(&member))
        return (*field)->Get(target);
    if (const auto* property = std::get_if<const Property*>(&member))
        return ReadProperty(**property, target);
    // The callable takes the target along, so a script can fetch a method first and call it later.
    if (const auto* methods = std::get_if<Ref<ICallableCore>>(&member))
        return New<ClrCallable>(*methods, target);
    if (const auto* event = std::get_if<const EventInfo*>(&member))
        return New<ClrEventWrapper>(**event, target);
    if (const auto* enumerator = std::get_if<const Enumerator*>(&member))
        return Value::FromInteger(type, (*enumerator)->value);
    // The nested type is the one alternative left. A kind added to Member needs its own branch
    // above, or this std::get throws.
    return std::get<const Type*>(member);
}

Value ClrTypeCore::ReadIndexed(Value& target, const Value& key) const {
    // std::get_if accepts the null that stands for a missing member and gives null, so a type
    // without the indexer falls through to the list.
    if (const auto* indexer = std::get_if<Ref<ICallableCore>>(GetFieldDescFor(target, "get_Item")))
        return FirstResult((*indexer)->Call(target, std::span(&key, 1)));
    Value element;
    AccessElement(target, key, [&](IList& list, int index) { element = list.get_Item(index); });
    // Still null if the target is no list, the index is out of range or the access failed.
    return element;
}

bool ClrTypeCore::SetFieldFor(Value& target, const Value& wrappedKey, const Value& wrappedValue) {
    const Value key = UnwrapDynamic(wrappedKey);
    const Value value = UnwrapDynamic(wrappedValue);
    const Member* member = key.IsString() ? GetFieldDescFor(target, key.AsString()) : nullptr;
    if (!member)
        return WriteIndexed(target, key, value);
    if (const auto* property = std::get_if<const Property*>(member))
        return WriteProperty(**property, target, value);
    if (const auto* field = std::get_if<const Field*>(member)) {
        WriteField(**field, target, value);
        return true;
    }
    // Writes to methods and nested types are refused with false.
    return std::holds_alternative<const EventInfo*>(*member) || std::holds_alternative<const Enumerator*>(*member);
}

bool ClrTypeCore::WriteIndexed(Value& target, const Value& key, const Value& value) const {
    // Only has_value is tested, because a setter may succeed and yet give an empty list of
    // results.
    if (const auto* indexer = std::get_if<Ref<ICallableCore>>(GetFieldDescFor(target, "set_Item")))
        return (*indexer)->Call(target, std::array{key, value}).has_value();
    return AccessElement(target, key, [&](IList& list, int index) {
        // An array element needs a value of the array's element type. A type without one takes the
        // value as it is. The conversion runs before the store, so if it throws, the element is
        // unchanged and the result is false.
        const Type* elementType = target.GetType()->GetElementType();
        list.set_Item(index, elementType ? ConvertType(value, elementType) : value);
    });
}

}
