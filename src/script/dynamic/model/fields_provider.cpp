/*
 * Builds the dictionary operations of a field provider from three overridable ones: the
 * enumerator, the read and the write. Counting, copying, collecting and clearing each walk a new
 * enumerator, so their cost grows with the number of fields. Without overrides the provider is
 * empty, and its operations log instead of raising.
 */
#include "script/dynamic/model/fields_provider.h"

#include "foundation/logging/log.h"

namespace qx {

namespace {

class NoFields final : public FieldEnumerator {
public:
    bool MoveNext() override {
        // Logs only on the first step of a walk.
        if (!std::exchange(hasStarted, true))
            Log::Info("no enum on fields provider");
        return false;
    }
    FieldPair Current() const override { return {}; }

private:
    bool hasStarted = false;
};

}

void FieldEnumerator::Reset() {
    throw NotSupportedException();
}

bool IFieldsProvider::Contains(const FieldPair& pair) {
    const Value held = GetValueImp(pair.key);
    // Compares identity, so a held value that is not an object never matches. A pair with a null
    // value matches an absent key.
    return held.IsNull() ? pair.value.IsNull() : held.AsObject() && held.AsObject() == pair.value.AsObject();
}

bool IFieldsProvider::TryGetValue(const Value& key, Value& value) {
    const Value held = GetValueImp(key);
    value = BaseDynamic::Of(held);
    return !held.IsNull();
}

void IFieldsProvider::SetUntyped(const Value& key, const Value& value) {
    SetValueImp(key, BaseDynamic::Of(value));
}

Ref<FieldEnumerator> BaseFieldsProvider::GetEnumeratorImp() {
    return New<NoFields>();
}

int BaseFieldsProvider::GetCountImp() {
    int count = 0;
    for (const Ref<FieldEnumerator> fields = GetEnumeratorImp(); fields->MoveNext();)
        ++count;
    return count;
}

void BaseFieldsProvider::CopyToImp(std::span<FieldPair> array, int index) {
    const Ref<FieldEnumerator> fields = GetEnumeratorImp();
    for (int position = 0; fields->MoveNext(); ++position)
        if (position >= index && position < std::ssize(array))
            array[position] = fields->Current();
}

Value BaseFieldsProvider::SetValueImp(const Value&, const Value&) {
    Log::Info("no setter on fields provider");
    return nullptr;
}

Value BaseFieldsProvider::GetValueImp(const Value&) {
    Log::Info("no getter on fields provider");
    return nullptr;
}

void BaseFieldsProvider::ClearImp() {
    // All keys first: nothing may be written while the walk runs.
    for (const Value& key : Collect(&FieldPair::key))
        SetValueImp(key, nullptr);
}

// The member pointer picks keys or values, so both lists come out in the enumerator's order.
Array<Value> BaseFieldsProvider::Collect(Value FieldPair::* side) {
    std::vector<Value> collected;
    for (const Ref<FieldEnumerator> fields = GetEnumeratorImp(); fields->MoveNext();)
        collected.push_back(fields->Current().*side);
    return Array<Value>(std::move(collected));
}

}
