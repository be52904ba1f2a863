/*
 * Registers the collection types with the reflection registry and lists their members as small
 * functions that unpack Values and forward to the type-erased bases, such as SequenceBase and
 * DictionaryBase. DefineCollectionTypes has to run first, because it fills the definition pointers
 * that the rest of the code closes over element types. A constructor receives the closed type in
 * place of an instance and builds the object through Create; the other instance members receive
 * the collection itself as `self`. Arrays and lists share one sequence implementation, and so most
 * of their accessors.
 */
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/collections/hash_set.h"
#include "platform/runtime/reflection/built_in.h"
#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/runtime.h"

// The members that scripts see on arrays, lists, dictionaries, sets and queues, whatever their element types.
namespace qx {

namespace {

using BuiltIn::Args;
using BuiltIn::Takes;

constexpr uint16_t isConstructor = MemberFlags::Constructor;
constexpr uint16_t isAccessor = MemberFlags::Special;

// Null until DefineCollectionTypes sets them, and not changed after that. CollectionType,
// HashSetType, DescribeArray and the dictionary enumerator depend on them.
constinit const Type* arrayBase = nullptr;
constinit const Type* listDefinition = nullptr;
constinit const Type* dictionaryDefinition = nullptr;
constinit const Type* pairDefinition = nullptr;
constinit const Type* queueDefinition = nullptr;
constinit const Type* setDefinition = nullptr;

// The cast is unchecked, so a member may use it only if the instances of its type derive from
// Store. Create keeps this true by returning a Base on both of its paths.
template <class Store>
Store& As(Value& self) {
    return static_cast<Store&>(*self.AsObject());
}

/// A collection of that type: the C++ class made for it, or else a store of Values.
template <class Base, class Fallback>
Ref<Base> Create(const Type* type) {
    // The factory gives null for a type that has no C++ class of its own; the fallback then
    // carries `type`, so that it still reports the closed type that was asked for.
    const Ref<Object> native = CollectionFactory::Create(type);
    return native ? Cast<Base>(native) : Ref<Base>(New<Fallback>(type));
}

// Serves arrays as well as lists: the type passed in is what tells them apart.
constexpr auto CreateSequence = Create<SequenceBase, SequenceStore<Value>>;

// One C++ class stands for every closed pair type, so each instance carries its type and reports
// it through FindOwnType. The fields are const, which makes a pair a snapshot that later changes
// to the dictionary's entries do not replace.
class KeyValuePair final : public Object {
public:
    KeyValuePair(const Type* type, Value key, Value value) : key(std::move(key)), value(std::move(value)), type(type) {}

    std::string ToString() const override {
        // Must be in place before the nested calls, since a value can be a collection or pair that
        // leads back here.
        const RecursionGuard guard;
        return "[" + key.ToString() + ", " + value.ToString() + "]";
    }

    const Value key;
    const Value value;

private:
    const Type* FindOwnType() const override { return type; }

    const Type* type;
};

class DictionaryEnumerator final : public Object, public IDictionaryEnumerator {
public:
    // The parameter has already been moved from when pairType is computed, so the type arguments
    // are read through the field. That needs `dictionary` to stay declared before `pairType`, as
    // fields are initialised in the order of declaration.
    explicit DictionaryEnumerator(Ref<DictionaryBase> dictionary)
        : dictionary(std::move(dictionary)),
          pairType(pairDefinition->MakeGeneric(this->dictionary->GetType()->GenericArguments())) {}

    // NextEntry keeps its place in `position` and fills both fields, so Key, Value and Current
    // give the same entry until the next call.
    bool MoveNext() override { return dictionary->NextEntry(position, key, value); }
    // The method named Value hides the type inside this class, hence the qualified name. A new
    // pair is made on each call, and null is given when the pair type could not be closed.
    qx::Value Current() const override { return pairType ? New<KeyValuePair>(pairType, key, value) : nullptr; }
    // Only the position goes back; `key` and `value` keep the last entry until MoveNext is called
    // again.
    void Reset() override { position = 0; }
    qx::Value Key() const override { return key; }
    qx::Value Value() const override { return value; }

private:
    Ref<DictionaryBase> dictionary;
    const Type* pairType;
    size_t position = 0;
    qx::Value key;
    qx::Value value;
};

// Used for arrays, lists, dictionaries and sets, whose definitions declare IEnumerable. Queues and
// pairs do not, and so get no GetEnumerator.
void AddEnumeration(MemberList& members) {
    members.Add("GetEnumerator", TypeOf<IEnumerator>(), {}, 0,
                [](Value& self, Args) -> Value { return self.As<Ref<IEnumerable>>()->GetEnumerator(); });
}

Value CountOfSequence(Value& self, Args) {
    return As<SequenceBase>(self).Count();
}

Value GetElement(Value& self, Args args) {
    return As<SequenceBase>(self).get_Item(args[0].As<int>());
}

// Expects the index first and the value second, the order of a list's set_Item.
Value SetElement(Value& self, Args args) {
    As<SequenceBase>(self).set_Item(args[0].As<int>(), args[1]);
    return nullptr;
}

// Listed once, on System.Array. Concrete array types inherit these through the base that
// DescribeArray gives them, and add just their constructor.
void ListArrayBaseMembers(const Type& type, MemberList& members) {
    members.Add("get_Length", TypeOf<int>(), {}, isAccessor, CountOfSequence);
    members.Add("GetValue", TypeOf<Value>(), {Takes<int>("index")}, 0, GetElement);
    members.Add("SetValue", nullptr, {Takes<Value>("value"), Takes<int>("index")}, 0, [](Value& self, Args args) {
        // Scripts pass the value first here: SetValue("a", 3) arrives as {"a", 3} and is turned
        // into {3, "a"} for SetElement.
        std::array swapped{args[1], args[0]};
        return SetElement(self, swapped);
    });
    members.Add("CreateInstance", &type, {Takes<Type>("elementType"), Takes<int>("length")}, MemberFlags::Static,
                [](Value&, Args args) -> Value { return NewArray(args[0].As<const Type*>(), args[1].As<int>()); });
    AddEnumeration(members);
}

// `type` is the type of the copy, not of the source: a list's constructor passes its own closed
// type and an array, while ToArray passes an array type and the list.
Value CopyOfSequence(const Type* type, const Value& source) {
    const Ref<SequenceBase> copy = CreateSequence(type);
    copy->CopyFrom(*Ref<Object>(source.As<Ref<IList>>()));
    return copy;
}

void ListListMembers(const Type& type, MemberList& members) {
    const Type* element = type.GenericArguments()[0];
    const Parameter item{"item", element};
    const Parameter index = Takes<int>("index");
    // The functions capture nothing, so a constructor learns the closed type from its first
    // argument and an instance member from `self`.
    members.Add(".ctor", &type, {}, isConstructor,
                [](Value& closed, Args) -> Value { return CreateSequence(closed.As<const Type*>()); });
    // An element type without an array type leaves the list without the copying constructor and
    // ToArray; the other members do not depend on it.
    if (const Type* array = element->MakeArrayType()) {
        members.Add(".ctor", &type, {{"items", array}}, isConstructor,
                    [](Value& closed, Args args) { return CopyOfSequence(closed.As<const Type*>(), args[0]); });
        members.Add("ToArray", array, {}, 0, [](Value& self, Args) {
            return CopyOfSequence(self.GetType()->GenericArguments()[0]->MakeArrayType(), self);
        });
    }
    members.Add("get_Count", TypeOf<int>(), {}, isAccessor, CountOfSequence);
    members.Add("get_Item", element, {index}, isAccessor, GetElement);
    members.Add("set_Item", nullptr, {index, item}, isAccessor, SetElement);
    // The comma expression runs a call that has no result and then returns an empty Value, as the
    // common signature requires. The other members without a result do the same.
    members.Add("Add", nullptr, {item}, 0,
                [](Value& self, Args args) { return As<SequenceBase>(self).Add(args[0]), Value(); });
    members.Add("Insert", nullptr, {index, item}, 0, [](Value& self, Args args) {
        return As<SequenceBase>(self).Insert(args[0].As<int>(), args[1]), Value();
    });
    members.Add("Remove", TypeOf<bool>(), {item}, 0,
                [](Value& self, Args args) -> Value { return As<SequenceBase>(self).Remove(args[0]); });
    members.Add("RemoveAt", nullptr, {index}, 0,
                [](Value& self, Args args) { return As<SequenceBase>(self).RemoveAt(args[0].As<int>()), Value(); });
    members.Add("Clear", nullptr, {}, 0, [](Value& self, Args) { return As<SequenceBase>(self).Clear(), Value(); });
    members.Add("Contains", TypeOf<bool>(), {item}, 0,
                [](Value& self, Args args) -> Value { return As<SequenceBase>(self).Contains(args[0]); });
    members.Add("IndexOf", TypeOf<int>(), {item}, 0,
                [](Value& self, Args args) -> Value { return As<SequenceBase>(self).IndexOf(args[0]); });
    AddEnumeration(members);
}

/// A new list of the keys (side 0) or of the values (side 1).
template <size_t Side>
Value SideOfDictionary(Value& self, Args) {
    // The new list is typed by the chosen argument: for a dictionary from string to int, side 0
    // gives a list of string and side 1 a list of int.
    const Ref<SequenceBase> list =
        CreateSequence(CollectionType(CollectionKind::List, self.GetType()->GenericArguments()[Side]));
    std::array<Value, 2> entry;
    // NextEntry fills key and value together, so both slots are needed although one is kept. It
    // moves `position` on by itself and ends the loop by returning false.
    for (size_t position = 0; As<DictionaryBase>(self).NextEntry(position, entry[0], entry[1]);)
        list->Add(entry[Side]);
    return list;
}

void ListDictionaryMembers(const Type& type, MemberList& members) {
    const Parameter key{"key", type.GenericArguments()[0]};
    const Parameter value{"value", type.GenericArguments()[1]};
    members.Add(".ctor", &type, {}, isConstructor, [](Value& closed, Args) -> Value {
        return Create<DictionaryBase, DictionaryStore<Value, Value>>(closed.As<const Type*>());
    });
    members.Add("get_Count", TypeOf<int>(), {}, isAccessor,
                [](Value& self, Args) -> Value { return As<DictionaryBase>(self).Count(); });
    // A property read copies the whole side, so its cost grows with the dictionary, and adding to
    // the returned list leaves the dictionary as it was.
    members.Add("get_Keys", CollectionType(CollectionKind::List, key.type), {}, isAccessor, SideOfDictionary<0>);
    members.Add("get_Values", CollectionType(CollectionKind::List, value.type), {}, isAccessor, SideOfDictionary<1>);
    members.Add("get_Item", value.type, {key}, isAccessor,
                [](Value& self, Args args) { return As<DictionaryBase>(self).get_Item(args[0]); });
    members.Add("set_Item", nullptr, {key, value}, isAccessor,
                [](Value& self, Args args) { return As<DictionaryBase>(self).set_Item(args[0], args[1]), Value(); });
    members.Add("Add", nullptr, {key, value}, 0,
                [](Value& self, Args args) { return As<DictionaryBase>(self).Add(args[0], args[1]), Value(); });
    members.Add("ContainsKey", TypeOf<bool>(), {key}, 0,
                [](Value& self, Args args) -> Value { return As<DictionaryBase>(self).Contains(args[0]); });
    // The second parameter is an output: the lookup gets args[1] itself to write to, and the
    // returned bool tells whether the key was found.
    members.Add("TryGetValue", TypeOf<bool>(), {key, {"value", value.type, Parameter::Out}}, 0,
                [](Value& self, Args args) -> Value { return As<DictionaryBase>(self).TryGetValue(args[0], args[1]); });
    members.Add("Remove", TypeOf<bool>(), {key}, 0,
                [](Value& self, Args args) -> Value { return As<DictionaryBase>(self).Remove(args[0]); });
    members.Add("Clear", nullptr, {}, 0, [](Value& self, Args) { return As<DictionaryBase>(self).Clear(), Value(); });
    AddEnumeration(members);
}

void ListPairMembers(const Type& type, MemberList& members) {
    const Parameter key{"key", type.GenericArguments()[0]};
    const Parameter value{"value", type.GenericArguments()[1]};
    members.Add(".ctor", &type, {key, value}, isConstructor, [](Value& self, Args args) -> Value {
        const Type* closed = self.As<const Type*>();
        // Script arguments go through AsElement with the pair's own type arguments before they are
        // stored, because the const fields cannot be adjusted later. DictionaryEnumerator skips
        // this step and passes on what NextEntry gave.
        return New<KeyValuePair>(closed, AsElement(args[0], closed->GenericArguments()[0]),
                                 AsElement(args[1], closed->GenericArguments()[1]));
    });
    members.Add("get_Key", key.type, {}, isAccessor, [](Value& self, Args) { return As<KeyValuePair>(self).key; });
    members.Add("get_Value", value.type, {}, isAccessor,
                [](Value& self, Args) { return As<KeyValuePair>(self).value; });
}

void ListQueueMembers(const Type& type, MemberList& members) {
    const Type* element = type.GenericArguments()[0];
    const Parameter result{"result", element, Parameter::Out};
    members.Add(".ctor", &type, {}, isConstructor, [](Value& closed, Args) -> Value {
        return Create<QueueBase, QueueStore<Value>>(closed.As<const Type*>());
    });
    members.Add("get_Count", TypeOf<int>(), {}, isAccessor,
                [](Value& self, Args) -> Value { return As<QueueBase>(self).Count(); });
    members.Add("Enqueue", nullptr, {{"item", element}}, 0,
                [](Value& self, Args args) { return As<QueueBase>(self).EnqueueValue(args[0]), Value(); });
    // TryDequeue and TryPeek share ReadValue, which writes the item to the output argument; the
    // flag decides whether the item also leaves the queue.
    members.Add("TryDequeue", TypeOf<bool>(), {result}, 0,
                [](Value& self, Args args) -> Value { return As<QueueBase>(self).ReadValue(args[0], true); });
    members.Add("TryPeek", TypeOf<bool>(), {result}, 0,
                [](Value& self, Args args) -> Value { return As<QueueBase>(self).ReadValue(args[0], false); });
}

void ListSetMembers(const Type& type, MemberList& members) {
    const Parameter item{"item", type.GenericArguments()[0]};
    members.Add(".ctor", &type, {}, isConstructor, [](Value& closed, Args) -> Value {
        return Create<SetBase, SetStore<Value>>(closed.As<const Type*>());
    });
    members.Add("get_Count", TypeOf<int>(), {}, isAccessor,
                [](Value& self, Args) -> Value { return As<SetBase>(self).Count(); });
    // Unlike a list's Add, this one passes on the bool from AddValue.
    members.Add("Add", TypeOf<bool>(), {item}, 0,
                [](Value& self, Args args) -> Value { return As<SetBase>(self).AddValue(args[0]); });
    members.Add("Remove", TypeOf<bool>(), {item}, 0,
                [](Value& self, Args args) -> Value { return As<SetBase>(self).RemoveValue(args[0]); });
    members.Add("Contains", TypeOf<bool>(), {item}, 0,
                [](Value& self, Args args) -> Value { return As<SetBase>(self).ContainsValue(args[0]); });
    members.Add("Clear", nullptr, {}, 0, [](Value& self, Args) { return As<SetBase>(self).Clear(), Value(); });
    AddEnumeration(members);
}

// Has the signature that DefineGeneric takes as a callback, with the member function and
// interfaces fixed as template arguments. System.Array has no type parameters, so its definition
// is filled by a direct call.
template <void (*List)(const Type&, MemberList&), class... Interfaces>
void Describe(TypeDefinition& closed) {
    closed.base = TypeOf<Object>();
    closed.interfaces = {TypeOf<Interfaces>()...};
    closed.listMembers = List;
}

}

void BuiltIn::DefineCollectionTypes() {
    TypeDefinition array{.fullName = "System.Array", .isAbstract = true};
    Describe<ListArrayBaseMembers, IList, IEnumerable>(array);
    arrayBase = Registry::Define(std::move(array));
    // The number is the count of type parameters. It has to cover the positions that the listing
    // function reads: ListDictionaryMembers uses arguments 0 and 1, so the dictionary is defined
    // with 2.
    listDefinition =
        Registry::DefineGeneric("System.Collections.Generic.List", 1, Describe<ListListMembers, IList, IEnumerable>);
    dictionaryDefinition = Registry::DefineGeneric("System.Collections.Generic.Dictionary", 2,
                                                   Describe<ListDictionaryMembers, IDictionary, IEnumerable>);
    pairDefinition = Registry::DefineGeneric("System.Collections.Generic.KeyValuePair", 2, Describe<ListPairMembers>);
    queueDefinition =
        Registry::DefineGeneric("System.Collections.Concurrent.ConcurrentQueue", 1, Describe<ListQueueMembers>);
    setDefinition =
        Registry::DefineGeneric("System.Collections.Generic.HashSet", 1, Describe<ListSetMembers, IEnumerable>);
}

// Completes the definition of one concrete array type. It needs arrayBase, so System.Array must be
// defined before.
void BuiltIn::DescribeArray(TypeDefinition& array) {
    array.base = arrayBase;
    array.interfaces = {TypeOf<IList>(), TypeOf<IEnumerable>()};
    array.listMembers = [](const Type& type, MemberList& members) {
        members.Add(".ctor", &type, {Takes<int>("length")}, isConstructor, [](Value& self, Args args) -> Value {
            return NewArray(self.As<const Type*>()->GetElementType(), args[0].As<int>());
        });
    };
}

// `second` matters for dictionaries alone. A kind other than array, dictionary or list is closed
// as a queue.
const Type* CollectionType(CollectionKind kind, const Type* first, const Type* second) {
    const std::array arguments{first, second};
    if (kind == CollectionKind::Array)
        return Registry::ArrayType(first);
    if (kind == CollectionKind::Dictionary)
        return Registry::Close(dictionaryDefinition, arguments);
    // Both remaining definitions have one parameter, so the span is cut to `first`: a list of int
    // is closed over {int}, whatever `second` holds.
    return Registry::Close(kind == CollectionKind::List ? listDefinition : queueDefinition,
                           std::span(arguments).first(1));
}

const Type* HashSetType(const Type* element) {
    // The span covers the parameter itself as a sequence of one, which lives until this call
    // returns.
    return Registry::Close(setDefinition, std::span(&element, 1));
}

Ref<IList> NewArray(const Type* elementType, int length) {
    const Type* type = Registry::ArrayType(elementType);
    // Refuses an element type that has no array type, and one that still has open type parameters,
    // since no instance could be made of it.
    if (!type || type->ContainsGenericParameters())
        throw ArgumentException("There are no arrays of that type.");
    return NewSequence(type, length);
}

// Takes the type of the sequence, not of its elements, and leaves checking it to the caller, as
// NewArray does. Resize then gives the empty sequence its `length` elements.
Ref<SequenceBase> NewSequence(const Type* type, int length) {
    const Ref<SequenceBase> sequence = CreateSequence(type);
    sequence->Resize(length);
    return sequence;
}

// Defined here because the enumerator class is local to this code. Each call starts a separate
// walk at position 0, and the enumerator's reference keeps the dictionary alive for as long as the
// walk is held.
Ref<IEnumerator> DictionaryBase::GetEnumerator() {
    return New<DictionaryEnumerator>(this);
}

}
