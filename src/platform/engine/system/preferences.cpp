/*
 * Keeps the preferences in one map in memory that the first call loads from the file. Getters take
 * a value out through Read and check its kind, setters and deletions go through Change, which
 * marks the map as changed, and Save writes the map out if it is marked. One mutex guards the map
 * and the mark.
 */
#include "platform/engine/system/preferences.h"

#include "platform/engine/frame/application.h"
#include "platform/runtime/console.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

struct Store {
    Store() {
        // A file that cannot be read or parsed is reported, and the store starts out empty. A
        // missing file gives null, which leaves the map empty too.
        Guarded(path, [this] {
            if (const Value saved = Files::Exists(path) ? Json::Parse(Files::ReadAll(path)) : nullptr; !saved.IsNull())
                values = saved.As<Json::Map>();
        });
        Shutdown::At(Shutdown::Stage::Last, Preferences::Save);
    }

    const std::string path = Application::persistentDataPath() + "/preferences.json";
    std::mutex mutex;
    /// Whole numbers are 64-bit integers and the others doubles, as JSON gives them back.
    Json::Map values;
    // Loading leaves it false, so a program that only reads does not rewrite the file.
    bool hasChanged = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

Value Read(const std::string& key) {
    const std::lock_guard lock(TheStore().mutex);
    return TheStore().values.GetOr(key, nullptr);
}

// The change runs under a mutex that is not recursive, so it must not call Read, Change or Save
// itself.
void Change(const std::function<void(const Json::Map&)>& change) {
    const std::lock_guard lock(TheStore().mutex);
    change(TheStore().values);
    TheStore().hasChanged = true;
}

}

// The kind must match exactly: after SetFloat("a", 2) this gives the default for "a", not 2.
int Preferences::GetInt(const std::string& key, int defaultValue) {
    const Value value = Read(key);
    return value.IsInteger() ? value.As<int>() : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const Value value = Read(key);
    return value.IsFloating() ? value.As<float>() : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const Value value = Read(key);
    return value.IsString() ? value.AsString() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Change([&](const Json::Map& values) { values.Set(key, int64_t{value}); });
}

void Preferences::SetFloat(const std::string& key, float value) {
    Change([&](const Json::Map& values) { values.Set(key, double{value}); });
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Change([&](const Json::Map& values) { values.Set(key, value); });
}

bool Preferences::HasKey(const std::string& key) {
    return !Read(key).IsNull();
}

void Preferences::DeleteKey(const std::string& key) {
    Change([&](const Json::Map& values) { values.Remove(key); });
}

void Preferences::DeleteAll() {
    Change([](const Json::Map& values) { values.Clear(); });
}

void Preferences::Save() {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    if (store.hasChanged)
        Files::WriteAtomically(store.path, Json::Write(store.values));
    // Reached only if the write did not raise, so a failed Save keeps the mark and the next one
    // tries again.
    store.hasChanged = false;
}

}
