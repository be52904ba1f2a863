/*
 * Stores a component's extra values under keys, in lists that run side by side. Entry i has its
 * key, its type code and its place at index i of three lists, and the value itself lies at that
 * place in the list for its type. Adding a value finds its type and appends to all four lists.
 * Deleting one must close the gap in the places as well, or later entries would point at the wrong
 * values.
 */
#include "script/binding/hosts/script_bound_behaviour.h"

#include "platform/runtime/strings.h"

namespace qx {
namespace {

// The order must match the array in ValuesOfType, because the codes index it.
enum ExValType { BoolType, IntType, DoubleType, StringType, ObjectType, TypeCount };

bool IsNothingToAdd(const Value& value) {
    // For an object only its destruction counts; the tests for null and empty text are for the
    // other values.
    if (const Object* object = value.AsObject())
        return object->IsDestroyed();
    return value.IsNull() || (value.IsString() && value.AsString().empty());
}

}

// Markers are equal when they stand for the same entry index.
bool ScriptBoundBehaviour::NotAvailableExVal::Equals(const Value& other) const {
    const auto marker = TryCast<NotAvailableExVal>(other);
    return marker && marker->_Index == _Index;
}

Value ScriptBoundBehaviour::ParseExVal(const Value& val, int& type) {
    const auto typed = [&](ExValType code, Value value) {
        type = code;
        return value;
    };
    if (val.IsNull() || val.Is<Engine::EngineObject>())
        return typed(ObjectType, val);
    // Everything else is judged by its text, so the string "12" becomes an integer just like the
    // number 12. AddExValStr keeps such text as it is.
    const std::string text = val.ToString();
    // Integers are tried before doubles, which would take them too: "12" becomes an integer, "1.5"
    // a double and "abc" stays text.
    if (const auto integer = Strings::TryParseInt(text))
        return typed(IntType, *integer);
    if (const auto flag = Strings::TryParseBool(text))
        return typed(BoolType, *flag);
    if (const auto number = Strings::TryParseDouble(text))
        return typed(DoubleType, *number);
    return typed(StringType, text);
}

Value ScriptBoundBehaviour::ParseExVal(int index) const {
    if (index < 0 || index >= ExFieldIndices.Count() || index >= ExFieldTypes.Count())
        return nullptr;
    const int place = ExFieldIndices[index];
    const Ref<IList> values = ValuesOfType(ExFieldTypes[index]);
    if (!values || place < 0 || place >= values->Count())
        return nullptr;
    // An entry whose object is gone gives a marker, so it can be told from an index without an
    // entry, which gives null.
    if (ExFieldTypes[index] == ObjectType && !ExFieldValsObj[place])
        return New<NotAvailableExVal>(index);
    return values->get_Item(place);
}

Dictionary<std::string, Value> ScriptBoundBehaviour::ExpandExVal() const {
    Dictionary<std::string, Value> values;
    // AddExVal does not look for a key that is already there. When a key occurs twice, the later
    // entry wins here.
    for (int i = 0; i < ExFieldKeys.Count(); ++i)
        values.Set(ExFieldKeys[i], ParseExVal(i));
    return values;
}

void ScriptBoundBehaviour::AddExVal(const std::string& key, const Value& val) {
    if (key.empty() || IsNothingToAdd(val))
        return;
    int type = 0;
    const Value parsed = ParseExVal(val, type);
    Append(key, type, parsed);
}

void ScriptBoundBehaviour::AddExValStr(const std::string& key, const std::string& val) {
    Append(key, StringType, val);
}

void ScriptBoundBehaviour::ClearExVal() {
    // A list that is null is passed over.
    const auto clear = [](const auto&... lists) { ((lists ? lists.Clear() : void()), ...); };
    clear(ExFieldKeys, ExFieldTypes, ExFieldIndices, ExFieldValsBool, ExFieldValsInt, ExFieldValsDouble,
          ExFieldValsString, ExFieldValsObj);
}

int ScriptBoundBehaviour::DeleteExKey(const std::string& key) {
    const int index = ExFieldKeys.IndexOf(key);
    if (index < 0)
        return -1;
    // Both are read before the removals below, which shift the entries.
    const int type = ExFieldTypes[index];
    const int place = ExFieldIndices[index];
    ExFieldKeys.RemoveAt(index);
    ExFieldTypes.RemoveAt(index);
    ExFieldIndices.RemoveAt(index);
    // Removing a value moves those behind it in its list down by one. With types int, string, int
    // at places 0, 0, 1, deleting the first entry leaves string, int at places 0, 0.
    for (int i = 0; i < std::min(ExFieldTypes.Count(), ExFieldIndices.Count()); ++i)
        if (ExFieldTypes[i] == type && ExFieldIndices[i] > place)
            --ExFieldIndices[i];
    if (const Ref<IList> values = ValuesOfType(type); values && place >= 0 && place < values->Count())
        values->RemoveAt(place);
    return index;
}

void ScriptBoundBehaviour::ChangeExKey(int index, const std::optional<std::string>& newKey) {
    if (index < 0 || index >= ExFieldKeys.Count() || !newKey || ExFieldKeys[index] == *newKey)
        return;
    // Another entry that has the new key is deleted to make way. With keys a, b, c, renaming index
    // 2 to "a" removes index 0, so c now lies at index 1 and the keys become b, a.
    const int removed = DeleteExKey(*newKey);
    ExFieldKeys[removed >= 0 && removed < index ? index - 1 : index] = *newKey;
}

Ref<IList> ScriptBoundBehaviour::ValuesOfType(int type) const {
    const std::array<Object*, TypeCount> lists{ExFieldValsBool.AsObject(), ExFieldValsInt.AsObject(),
                                               ExFieldValsDouble.AsObject(), ExFieldValsString.AsObject(),
                                               ExFieldValsObj.AsObject()};
    // A code outside the enumeration gives null, which the readers check for. Append does not, so
    // its callers must pass a valid one.
    return Ref<IList>::Unchecked(type >= 0 && type < TypeCount ? lists[type] : nullptr);
}

void ScriptBoundBehaviour::Append(const std::string& key, int type, const Value& value) {
    const Ref<IList> values = ValuesOfType(type);
    // The count before the value is added is the place that the value will get.
    ExFieldIndices.Add(values->Count());
    ExFieldTypes.Add(type);
    ExFieldKeys.Add(key);
    values->Add(value);
}

}
