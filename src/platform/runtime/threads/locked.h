#pragma once

#include <mutex>
#include <utility>

namespace qx {

/// A value that any thread may read and replace. The registry shows it to scripts as a plain field.
template <class T>
class Locked {
public:
    Locked() = default;
    explicit Locked(T value) : value(std::move(value)) {}

    T Get() const {
        const std::lock_guard lock(mutex);
        return value;
    }
    operator T() const { return Get(); }

    /// Gives the earlier value, which is so released outside the lock.
    T Exchange(T replacement) {
        const std::lock_guard lock(mutex);
        return std::exchange(value, std::move(replacement));
    }
    void operator=(T replacement) { Exchange(std::move(replacement)); }

    /// Changes the value in one step.
    template <class Change>
    void Update(const Change& change) {
        const std::lock_guard lock(mutex);
        change(value);
    }

private:
    mutable std::mutex mutex;
    T value{};
};

}
