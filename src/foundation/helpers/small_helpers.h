#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

class REFLECT VantelPath {
public:
    static constexpr char16_t DirectorySeparatorChar = u'\\';
    static constexpr char16_t AltDirectorySeparatorChar = u'/';
    static constexpr char16_t VolumeSeparatorChar = u':';

    /// Raises when either is none.
    static std::string Combine(const std::optional<std::string>& path1, const std::optional<std::string>& path2);
    /// Joins with "/"; a rooted second path stands alone.
    static std::string CombineNoChecks(const std::string& path1, const std::string& path2);
    static bool IsPathRooted(std::string_view path);
};

/// Texts that scripts keep for as long as the process runs.
class REFLECT CacheUtil {
public:
    /// An empty key is ignored.
    static void SetData(const std::string& key, const std::optional<std::string>& value);
    static std::optional<std::string> GetData(const std::string& key);
};

/// A 32-bit truth value: anything but 0 is true.
struct REFLECT BOOL {
    int val = 0;

    BOOL() = default;
    BOOL(bool value) : val(value) {}

    operator bool() const { return val != 0; }
    friend bool operator==(BOOL a, BOOL b) { return !a == !b; }
    friend bool operator==(BOOL a, bool b) { return !a == !b; }
    friend bool operator!=(BOOL a, BOOL b) { return !a != !b; }
    friend bool operator!=(BOOL a, bool b) { return !a != !b; }
    static BOOL op_Implicit(bool value) { return value; }

    bool Equals(const Value& other) const;
    int GetHashCode() const { return val != 0; }
    std::string ToString() const { return Value(val != 0).ToString(); }
};

class REFLECT IosShellPrefix {
public:
    /// The studio's word, with which its namespaces begin.
    static std::string GetIosShellPrefix() { return "Quarrix"; }
};

/// The events of an editor. The client is none, so subscribing and raising change nothing.
class REFLECT EditorBridge {
public:
    static void add_OnPlayModeChanged(const Action<>&) {}
    static void remove_OnPlayModeChanged(const Action<>&) {}
    static void add_PrePlayModeChange(const Action<>&) {}
    static void remove_PrePlayModeChange(const Action<>&) {}
    static void add_AfterPlayModeChange(const Action<>&) {}
    static void remove_AfterPlayModeChange(const Action<>&) {}
    static void add_OnDelayedCallOnce(const Action<>&) {}
    static void remove_OnDelayedCallOnce(const Action<>&) {}
    static void DoPlayModeChanged() {}
    static void DoDelayedCallOnce() {}
};

}
