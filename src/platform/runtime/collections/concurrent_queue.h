#pragma once

#include "platform/runtime/collections/handle.h"

#include <deque>
#include <mutex>

namespace qx {

/// What queues of every element type share.
class QueueBase : public CollectionStore {
public:
    using CollectionStore::CollectionStore;

    virtual int Count() const = 0;
    virtual void EnqueueValue(const Value& value) = 0;
    /// The first element; when there is none, false and the element type's default.
    virtual bool ReadValue(Value& value, bool remove) = 0;
    /// A copy would not be shared between threads, so this raises.
    void CopyFrom(Object& other);
};

template <class T>
class QueueStore final : public QueueBase {
public:
    explicit QueueStore(TypeGetter describe) : QueueBase(describe) {}
    explicit QueueStore(const Type* type) : QueueBase(type) {}

    int Count() const override {
        const std::lock_guard lock(mutex);
        return static_cast<int>(items.size());
    }
    void EnqueueValue(const Value& value) override { Enqueue(Unboxed<T>(value, 0)); }
    bool ReadValue(Value& value, bool remove) override {
        const std::optional<T> first = Read(remove);
        value = Value::From(first ? *first : Unboxed<T>(nullptr, 0));
        return first.has_value();
    }

    void Enqueue(T item) {
        const std::lock_guard lock(mutex);
        items.push_back(std::move(item));
    }
    std::optional<T> Read(bool remove) {
        const std::lock_guard lock(mutex);
        if (items.empty())
            return std::nullopt;
        if (!remove)
            return items.front();
        std::optional<T> first = std::move(items.front());
        items.pop_front();
        return first;
    }
    std::deque<T> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(items, {});
    }
    std::deque<T> Snapshot() const {
        const std::lock_guard lock(mutex);
        return items;
    }

private:
    mutable std::mutex mutex;
    std::deque<T> items;
};

/// A first-in first-out queue for any number of threads, shared by reference with scripts.
template <class T>
class ConcurrentQueue : public Handle<ConcurrentQueue<T>, QueueStore<T>> {
public:
    ConcurrentQueue() = default;
    ConcurrentQueue(std::nullptr_t) : Handle<ConcurrentQueue, QueueStore<T>>(nullptr) {}

    int Count() const { return this->store->Count(); }
    void Enqueue(T item) const { this->store->Enqueue(std::move(item)); }
    std::optional<T> TryDequeue() const { return this->store->Read(true); }
    std::optional<T> TryPeek() const { return this->store->Read(false); }
    /// Empties the queue in one step.
    std::deque<T> TakeAll() const { return this->store->TakeAll(); }
    /// A copy of what is queued.
    std::deque<T> Snapshot() const { return this->store->Snapshot(); }

    static const Type* MakeType() { return CollectionType(CollectionKind::Queue, TypeOf<T>()); }
};

}
