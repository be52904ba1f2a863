#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// Small values that outlast the process, in "preferences.json" of the persistent data folder. They are written by
/// Save and when the program ends. A key that holds another kind of value reads as missing. Any thread may call it.
class REFLECT WRAPPED Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Raises when the file cannot be written, and then leaves the old one.
    static void Save();
};

}
