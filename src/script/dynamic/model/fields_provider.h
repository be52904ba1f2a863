#pragma once

#include "script/dynamic/model/base_dynamic.h"

namespace qx {

struct FieldPair {
    Value key;
    Value value;
};

/// Walks the fields of a provider. Releasing it ends the walk.
class FieldEnumerator : public Object {
public:
    virtual bool MoveNext() = 0;
    virtual FieldPair Current() const = 0;
    /// Raises NotSupportedException unless overridden.
    virtual void Reset();
};

/// The fields of a value as a dictionary, in which null means that a key is absent. Its reader disposes it after use.
class IFieldsProvider : public IDisposable {
public:
    int Count() { return GetCountImp(); }
    bool IsReadOnly() const { return IsReadOnlyImp(); }
    bool IsSynchronized() const { return IsSynchronizedImp(); }
    Value SyncRoot() { return GetSyncRootImp(); }
    Array<Value> Keys() { return GetKeysImp(); }
    Array<Value> Values() { return GetValuesImp(); }
    Ref<FieldEnumerator> GetEnumerator() { return GetEnumeratorImp(); }

    Value Get(const Value& key) { return GetValueImp(key); }
    bool ContainsKey(const Value& key) { return !GetValueImp(key).IsNull(); }
    /// Whether the key holds that very object.
    bool Contains(const FieldPair& pair);
    /// True when the key is there; `value` is set only to a dynamic object, and is null otherwise.
    bool TryGetValue(const Value& key, Value& value);

    void Set(const Value& key, const Value& value) { SetValueImp(key, value); }
    /// The write of an untyped dictionary: any value but a dynamic object removes the key.
    void SetUntyped(const Value& key, const Value& value);
    bool Remove(const Value& key) { return !SetValueImp(key, nullptr).IsNull(); }
    void Clear() { ClearImp(); }
    /// Each pair from position `index` on goes into the slot of its own position.
    void CopyTo(std::span<FieldPair> array, int index) { CopyToImp(array, index); }

protected:
    virtual Ref<FieldEnumerator> GetEnumeratorImp() = 0;
    virtual int GetCountImp() = 0;
    virtual void CopyToImp(std::span<FieldPair> array, int index) = 0;
    virtual bool IsSynchronizedImp() const = 0;
    virtual Value GetSyncRootImp() = 0;
    virtual Value SetValueImp(const Value& key, const Value& value) = 0;
    virtual Value GetValueImp(const Value& key) = 0;
    virtual void ClearImp() = 0;
    virtual bool IsReadOnlyImp() const = 0;
    virtual Array<Value> GetKeysImp() = 0;
    virtual Array<Value> GetValuesImp() = 0;
};

/// A provider without fields. One that overrides the enumerator, the read and the write gets the rest from those.
class BaseFieldsProvider : public Object, public IFieldsProvider {
public:
    void Dispose() override {}

protected:
    Ref<FieldEnumerator> GetEnumeratorImp() override;
    int GetCountImp() override;
    void CopyToImp(std::span<FieldPair> array, int index) override;
    bool IsSynchronizedImp() const override { return false; }
    Value GetSyncRootImp() override { return this; }
    Value SetValueImp(const Value& key, const Value& value) override;
    Value GetValueImp(const Value& key) override;
    void ClearImp() override;
    bool IsReadOnlyImp() const override { return false; }
    Array<Value> GetKeysImp() override { return Collect(&FieldPair::key); }
    Array<Value> GetValuesImp() override { return Collect(&FieldPair::value); }

private:
    Array<Value> Collect(Value FieldPair::* side);
};

}
