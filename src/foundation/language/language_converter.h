#pragma once

#include "platform/engine/scene/transform.h"

namespace qx {

/// The table of localised texts. Any thread may look texts up; only the main thread loads the packaged pack.
class REFLECT LanguageConverter {
public:
    /// Loads "languagePack.json" of the persistent data folder, or else the packaged pack. While there is neither,
    /// every look-up tries again.
    static void InitData();
    static bool ContainsKey(const std::string& key);
    /// The key's text, or the key itself, with "{1}" and "{1:goal|goals}" filled from the first argument, and so on.
    /// A plural placeholder with several forms raises when its argument is not a number.
    static std::string GetLangValue(const std::string& key, VARIADIC const Array<std::string>& args = {});
    /// In every text on and below the root, replaces the first "@" and the key after it by the key's text.
    static void IterateText(const Ref<Engine::Transform>& root);
};

}
