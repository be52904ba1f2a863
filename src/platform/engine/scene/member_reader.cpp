/*
 * Builds typed values from JSON by recursive descent. Read picks a reader by the wanted type, and
 * the readers for structs, sequences, dictionaries and objects call Read again for what they hold.
 * On the way down `place` grows, as in "doors[2].key", so that an error tells where it arose.
 * References end in ReadReference, which looks "#" ids up among those given to Identify, so an
 * object has to be identified before anything that refers to it is read.
 */
#include "platform/engine/scene/member_reader.h"

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/serialized_members.h"
#include "platform/runtime/convert.h"

#include <fmt/format.h>

namespace qx::Engine {

Json::Map MemberReader::Parse() const {
    return Expect<Json::Map>(At("", [&] { return Json::Parse(file.text); }), "an object", "");
}

Value MemberReader::Read(const Value& json, const Type* type, const std::string& place) const {
    // Each level of nesting in the JSON passes through here again, so this is where the depth is
    // guarded.
    const RecursionGuard guard;
    // Null is settled before the type is looked at, so it is accepted for scalars and structs as
    // well as for objects.
    if (json.IsNull())
        return type->DefaultValue();
    if (type->Kind() == TypeKind::Nullable)
        return Read(json, type->GetElementType(), place);
    if (Convert::IsConvertible(type))
        return ReadScalar(json, type, place);
    if (type->Kind() == TypeKind::Struct)
        return ReadStruct(json, type, place);
    // An abstract list type cannot be created, so it goes on to ReadObject, where a "type" key can
    // name a concrete one. The same holds for dictionaries below.
    if (TypeOf<IList>()->IsAssignableFrom(type) && !type->IsAbstract())
        return ReadSequence(json, type, place);
    if (TypeOf<IDictionary>()->IsAssignableFrom(type) && !type->IsAbstract())
        return ReadDictionary(json, type, place);
    return ReadObject(json, type, place);
}

void MemberReader::ReadMembers(const Json::Map& json, Value& target, const std::string& place) const {
    const std::vector<SerializedMember>& members = SerializedMembersOf(target.GetType());
    // An object's name goes first wherever the file has it, so that what its other members report names it.
    const auto read = [&](const std::string& key, const Value& value) {
        // "$type" is the way to write a member that is itself called "type".
        const std::string_view name = std::string_view(key).substr(key.starts_with('$'));
        const std::string memberPlace = place.empty() ? key : fmt::format("{}.{}", place, key);
        // The search runs from the back, so where two members share a name the later one in the
        // list is set.
        const auto member = std::ranges::find(members.rbegin(), members.rend(), name, &SerializedMember::name);
        if (member == members.rend())
            Fail(memberPlace, fmt::format("{} has no such member", target.GetType()->FullName()));
        // Set runs inside At too, so an error it raises gets this member's place. A
        // ContentException from a deeper Read passes through unchanged and keeps its more exact
        // place.
        At(memberPlace, [&] { member->Set(target, Read(value, member->type, memberPlace)); });
    };
    if (json.ContainsKey("name"))
        read("name", json["name"]);
    // The raw key is compared, so "$type" is not skipped here and reaches the member called
    // "type".
    for (const auto& [key, value] : json)
        if (key != "type" && key != "name")
            read(key, value);
}

const Type* MemberReader::NamedType(const Json::Map& json, const std::string& place) const {
    // A missing key becomes null, which fails the check for text, so absent and malformed types
    // give the same error.
    const auto name = Expect<std::string>(json.GetOr("type", nullptr), "a \"type\"", place);
    const Type* type = Type::GetType(name);
    if (!type)
        Fail(place, fmt::format("there is no type {}", name));
    return type;
}

void MemberReader::Fail(const std::string& place, const std::string& reason) const {
    throw ContentException(fmt::format("{}: {}{}{}", file.path, place, place.empty() ? "" : ": ", reason));
}

Value MemberReader::ReadScalar(const Value& json, const Type* type, const std::string& place) const {
    const TypeCode code = type->Code();
    // The JSON kind is checked before converting, so that the converter gets no chance to be
    // lenient: the text "12" is refused for an integer member. Only an enum takes either an
    // integer or a text. String and Char must be tested before the comparison with Single, which
    // lets any number through.
    const bool fits = code == TypeCode::Boolean                            ? json.Is<bool>()
                      : code == TypeCode::String || code == TypeCode::Char ? json.IsString()
                      : code >= TypeCode::Single                           ? json.IsNumber()
                                                 : json.IsInteger() || (type->IsEnum() && json.IsString());
    if (!fits)
        Fail(place, "expected a " + type->FullName());
    return At(place, [&] { return Convert::ChangeType(json, type); });
}

// An object sets just the members it names and leaves the rest at their defaults. An array is
// positional and has to give a value for each member, in the order of SerializedMembersOf.
Value MemberReader::ReadStruct(const Value& json, const Type* type, const std::string& place) const {
    Value result = type->DefaultValue();
    if (json.Is<Json::Map>()) {
        ReadMembers(json.As<Json::Map>(), result, place);
        return result;
    }
    const auto items = Expect<Json::Items>(json, "an array or an object", place);
    // Three values are taken as Euler angles, and are read as a Vector3 from the same JSON. This
    // has to come before the count check below, which compares with the quaternion's own members.
    if (type == TypeOf<Quaternion>() && items.Count() == 3)
        return Quaternion::Euler(ReadStruct(json, TypeOf<Vector3>(), place).As<Vector3>());
    const std::vector<SerializedMember>& members = SerializedMembersOf(type);
    if (items.Count() != std::ssize(members))
        Fail(place, fmt::format("a {} has {} values", type->FullName(), members.size()));
    for (int i = 0; i < items.Count(); ++i)
        members[i].Set(result, Read(items[i], members[i].type, fmt::format("{}[{}]", place, i)));
    return result;
}

Value MemberReader::ReadSequence(const Value& json, const Type* type, const std::string& place) const {
    const auto items = Expect<Json::Items>(json, "an array", place);
    const Type* element = type->IsArray() ? type->GetElementType() : type->GenericArguments()[0];
    // The sequence is made at its full length, because the elements are then stored by index and
    // not appended.
    const Ref<SequenceBase> list = NewSequence(type, items.Count());
    for (int i = 0; i < items.Count(); ++i)
        list->set_Item(i, Read(items[i], element, fmt::format("{}[{}]", place, i)));
    return list;
}

Value MemberReader::ReadDictionary(const Value& json, const Type* type, const std::string& place) const {
    // JSON keys are text, so each is converted to the first generic argument; the second one types
    // the values.
    const Ref<IDictionary> dictionary = type->CreateInstance().As<Ref<IDictionary>>();
    for (const auto& [key, value] : Expect<Json::Map>(json, "an object", place))
        dictionary->set_Item(Convert::ChangeType(key, type->GenericArguments()[0]),
                             Read(value, type->GenericArguments()[1], fmt::format("{}.{}", place, key)));
    return dictionary;
}

Value MemberReader::ReadObject(const Value& json, const Type* type, const std::string& place) const {
    // A member that can hold anything keeps plain JSON as it is. This has to precede the string
    // test, or a text in such a member would be taken for a reference.
    if (type == TypeOf<Value>() && !json.Is<Json::Map>())
        return json;
    if (json.IsString())
        return ReadReference(json.AsString(), type, place);

    const auto map = Expect<Json::Map>(json, "a reference or an object", place);
    // A "type" key may narrow the declared type but not leave it, which the check below ensures.
    const Type* actual = map.ContainsKey("type") ? NamedType(map, place) : type;
    if (!type->IsAssignableFrom(actual))
        Fail(place, fmt::format("a {} is not a {}", actual->FullName(), type->FullName()));
    // With "ref" the object is looked up and not created, and a "type" beside it narrows what the
    // reference has to be.
    if (const Value* name = map.Find("ref"))
        return ReadReference(Expect<std::string>(*name, "a text", place + ".ref"), actual, place);
    const bool isData = actual->IsSerialized() || actual->IsSubclassOf(TypeOf<EngineObject>());
    if (!isData && actual == type)
        Fail(place, fmt::format("a {} is not data", type->FullName()));
    // A named type that is not data has its value wrapped, as in {"type": ..., "value": 5}.
    // Without a "value" the result is that type's default. The check above stops a map that names
    // no other type from getting here.
    if (!isData)
        return Read(map.GetOr("value", nullptr), actual, place + ".value");
    if (actual == TypeOf<SceneObject>() || actual->IsSubclassOf(TypeOf<Component>()))
        Fail(place, "expected a reference");
    Value object = At(place, [&] { return actual->CreateInstance(); });
    ReadMembers(map, object, place);
    return object;
}

Value MemberReader::ReadReference(const std::string& name, const Type* type, const std::string& place) const {
    // Files name scene objects, not components. When a component or an interface is wanted, the
    // scene object is found first and then asked for it.
    const bool wantsComponent = type->IsInterface() || TypeOf<Component>()->IsAssignableFrom(type);
    Ref<EngineObject> found;
    // "#door" looks up the id "door"; a name without the "#" goes to the file's asset resolver, if
    // it has one.
    if (!name.starts_with('#'))
        found = file.resolveAsset ? file.resolveAsset(name, wantsComponent ? TypeOf<SceneObject>() : type) : nullptr;
    else if (const auto entry = identified.find(name.substr(1)); entry != identified.end())
        found = entry->second;
    if (const Ref<SceneObject> object = TryCast<SceneObject>(found); object && wantsComponent)
        found = object->GetComponent(type);
    if (!type->IsInstanceOfType(found))
        Fail(place, fmt::format("\"{}\" names no {}", name, type->FullName()));
    return found;
}

}
