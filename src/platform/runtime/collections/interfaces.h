#pragma once

#include "platform/runtime/value.h"

namespace qx::System::Collections {

class REFLECT WRAPPED IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    PROPERTY virtual Value Current() const = 0;
    virtual void Reset() = 0;
};

class REFLECT IEnumerable {
public:
    virtual ~IEnumerable() = default;
    virtual Ref<IEnumerator> GetEnumerator() = 0;
};

/// A list or an array of any element type. An array raises when its size would change.
class REFLECT IList : public IEnumerable {
public:
    PROPERTY virtual int Count() const = 0;
    virtual Value get_Item(int index) const = 0;
    virtual void set_Item(int index, const Value& value) = 0;
    virtual void Insert(int index, const Value& value) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    void Add(const Value& value) { Insert(Count(), value); }
    int IndexOf(const Value& value) const;
    bool Contains(const Value& value) const { return IndexOf(value) >= 0; }
    bool Remove(const Value& value);
};

/// Its current element is a KeyValuePair.
class REFLECT IDictionaryEnumerator : public IEnumerator {
public:
    PROPERTY virtual qx::Value Key() const = 0;
    PROPERTY virtual qx::Value Value() const = 0;
};

/// A dictionary of any key and value types. Its enumerators are IDictionaryEnumerators, and can be reset.
class REFLECT IDictionary : public IEnumerable {
public:
    PROPERTY virtual int Count() const = 0;
    /// Raises for a missing key.
    Value get_Item(const Value& key) const;
    virtual void set_Item(const Value& key, const Value& value) = 0;
    virtual bool TryGetValue(const Value& key, OUT Value& value) const = 0;
    virtual bool Remove(const Value& key) = 0;
    virtual void Clear() = 0;
    /// Raises for a key that is there already.
    void Add(const Value& key, const Value& value);
    bool Contains(const Value& key) const;
};

}

namespace qx {
using System::Collections::IDictionary;
using System::Collections::IDictionaryEnumerator;
using System::Collections::IEnumerable;
using System::Collections::IEnumerator;
using System::Collections::IList;
}
