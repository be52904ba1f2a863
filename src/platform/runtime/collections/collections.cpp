/*
 * Holds the type-independent half of the collections, working on boxed Values so that one body
 * serves stores of every element type. Interface methods such as Add and Remove are built from the
 * virtual calls that each store supplies. The CopyFrom functions carry contents between stores
 * whose C++ types differ, boxing and unboxing element by element. Collection types are matched to
 * C++ classes through a linked chain of factories that register themselves on construction.
 */
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/collections/dictionary.h"
#include "platform/runtime/collections/hash_set.h"
#include "platform/runtime/collections/list.h"
#include "platform/runtime/reflection/type.h"

#include <fmt/format.h>

namespace qx {

namespace {

constexpr size_t maxSequenceBytes = size_t{1} << 30;

// Constant initialization puts the null here before any factory's constructor runs, whatever order
// the translation units start in.
constinit const CollectionFactory* newestFactory = nullptr;

class SequenceEnumerator final : public Object, public IEnumerator {
public:
    explicit SequenceEnumerator(Ref<IList> list) : list(std::move(list)) {}

    bool MoveNext() override {
        // Count is read afresh on each call, so elements appended during a loop are visited.
        // Removing element 0 just after reading it moves element 1 into its place, and next,
        // already 1, passes over it.
        const bool hasNext = next < list->Count();
        current = hasNext ? list->get_Item(next++) : Value();
        return hasNext;
    }
    Value Current() const override { return current; }
    void Reset() override {
        next = 0;
        current = nullptr;
    }

private:
    Ref<IList> list;
    int next = 0;
    Value current;
};

class SetEnumerator final : public Object, public IEnumerator {
public:
    explicit SetEnumerator(Ref<SetBase> set) : set(std::move(set)) {}

    bool MoveNext() override {
        const bool hasNext = set->NextElement(position, current);
        if (!hasNext)
            current = nullptr;
        return hasNext;
    }
    Value Current() const override { return current; }
    void Reset() override {
        position = 0;
        current = nullptr;
    }

private:
    Ref<SetBase> set;
    size_t position = 0;
    Value current;
};

}

int IList::IndexOf(const Value& value) const {
    for (int i = 0; i < Count(); ++i)
        if (get_Item(i) == value)
            return i;
    return -1;
}

// Removes the first equal element only. RemoveAt is reached only on a match, so an array raises
// when the value is present and returns false when it is not.
bool IList::Remove(const Value& value) {
    const int index = IndexOf(value);
    if (index >= 0)
        RemoveAt(index);
    return index >= 0;
}

Value IDictionary::get_Item(const Value& key) const {
    Value value;
    if (!TryGetValue(key, value))
        DictionaryBase::ThrowMissingKey(key);
    return value;
}

// The check has to come first, because set_Item silently replaces the value of an existing key.
void IDictionary::Add(const Value& key, const Value& value) {
    if (Contains(key))
        DictionaryBase::ThrowRepeatedKey();
    set_Item(key, value);
}

bool IDictionary::Contains(const Value& key) const {
    Value ignored;
    return TryGetValue(key, ignored);
}

// Puts itself at the head of the chain. The chain keeps the bare address, so a factory must stay
// where it was constructed.
CollectionFactory::CollectionFactory(TypeGetter type, Ref<Object> (*create)())
    : type(type), create(create), next(std::exchange(newestFactory, this)) {}

Ref<Object> CollectionFactory::Create(const Type* type) {
    // The type getters run here and not at registration, so no type has to exist during static
    // initialization. Null means that no registered class serves the type.
    for (const CollectionFactory* factory = newestFactory; factory; factory = factory->next)
        if (factory->type() == type)
            return factory->create();
    return nullptr;
}

Value AsElement(const Value& value, const Type* elementType) {
    if (value.IsNull())
        return elementType->DefaultValue();
    if (elementType->IsInstanceOfType(value))
        return value;
    // This relies on the order of TypeCode: everything from Char to Decimal, both included, counts
    // as numeric.
    const bool takesNumbers = elementType->Code() >= TypeCode::Char && elementType->Code() <= TypeCode::Decimal;
    if (!takesNumbers || !value.IsNumber())
        value.ThrowIsNot(elementType);
    return Value::FromNumber(elementType, value.AsNumber());
}

// A type given at construction wins. Otherwise the getter is asked, and when it has none the base
// class decides.
const Type* CollectionStore::FindOwnType() const {
    const Type* type = madeType ? madeType : describe();
    return type ? type : Object::FindOwnType();
}

const Type* CollectionStore::ArgumentType(size_t position) const {
    // An array has an element type in place of generic arguments, so position matters only for the
    // others: in a dictionary, 0 is the key and 1 the value.
    return GetType()->IsArray() ? GetType()->GetElementType() : GetType()->GenericArguments()[position];
}

Ref<IEnumerator> SequenceBase::GetEnumerator() {
    return New<SequenceEnumerator>(Ref<SequenceBase>(this));
}

void SequenceBase::CopyFrom(Object& other) {
    const auto& source = dynamic_cast<const IList&>(other);
    // Resize works on arrays too, where Insert and Clear would raise.
    Resize(source.Count());
    for (int i = 0; i < source.Count(); ++i)
        set_Item(i, source.get_Item(i));
}

void SequenceBase::RequireResizable() const {
    if (GetType()->IsArray())
        throw NotSupportedException("An array has a fixed size.");
}

size_t SequenceBase::CheckedSize(int count, size_t elementSize) {
    // This must precede the cast, which would turn -1 into an enormous unsigned number.
    if (count < 0)
        throw OverflowException("A length cannot be negative.");
    // Exactly the limit still passes: with 4-byte elements, 268435456 are accepted and one more
    // raises.
    if (static_cast<size_t>(count) * elementSize > maxSequenceBytes)
        throw OutOfMemoryException();
    return static_cast<size_t>(count);
}

Bytes ToBytes(std::string_view data) {
    return Bytes(std::vector<uint8_t>(data.begin(), data.end()));
}

std::string_view ViewOf(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.Items().data()), bytes.Items().size()};
}

void DictionaryBase::CopyFrom(Object& other) {
    Value key;
    Value value;
    // Entries are added to what is already here. Keys that become equal in this store's key type
    // collapse into one entry, which keeps the last value.
    for (size_t position = 0; dynamic_cast<const DictionaryBase&>(other).NextEntry(position, key, value);)
        set_Item(key, value);
}

void DictionaryBase::ThrowMissingKey(const Value& key) {
    throw KeyNotFoundException(fmt::format("The key \"{}\" is not in the dictionary.", key.ToString()));
}

void DictionaryBase::ThrowRepeatedKey() {
    throw ArgumentException("An element with the same key already exists in the dictionary.");
}

Ref<IEnumerator> SetBase::GetEnumerator() {
    return New<SetEnumerator>(Ref<SetBase>(this));
}

void SetBase::CopyFrom(Object& other) {
    Value element;
    for (size_t position = 0; dynamic_cast<const SetBase&>(other).NextElement(position, element);)
        AddValue(element);
}

void QueueBase::CopyFrom(Object&) {
    throw InvalidCastException("The queue keeps its elements in another form.");
}

}
