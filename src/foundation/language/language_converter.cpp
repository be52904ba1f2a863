/*
 * Turns keys into localised texts from one JSON table shared by all threads. LookUp is the single
 * way into the table and loads it on demand; GetLangValue then fills the placeholders of the text
 * it found. IterateText sends the marked texts of scene components down the same path.
 */
#include "foundation/language/language_converter.h"

#include "foundation/connections.h"
#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/text_component.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx {

namespace {

using Table = std::unordered_map<std::string, std::string>;

/// Null until a pack has been loaded. It is replaced as a whole, so readers need no lock of their own.
Locked<std::shared_ptr<const Table>> langDict;

// A downloaded file wins whenever it exists. The packaged pack is read only on the main thread and
// with a loader connected; otherwise the result is empty, which InitData takes as no pack.
std::string ReadPack() {
    const std::string downloaded = Engine::Application::persistentDataPath() + "/languagePack.json";
    if (Files::Exists(downloaded))
        return DecodeText(Files::ReadAll(downloaded));
    const auto& loadTextAsset = Foundation::TheConnections().loadTextAsset;
    return loadTextAsset && MainThread::IsCurrent() ? loadTextAsset("Assets/QuarrixRes/Game/Config/languagePack.json")
                                                    : "";
}

std::optional<std::string> LookUp(const std::string& key) {
    if (!langDict.Get())
        LanguageConverter::InitData();
    // This pointer keeps the table alive during the search, even when another thread replaces it
    // meanwhile.
    const std::shared_ptr<const Table> table = langDict;
    if (table)
        if (const auto found = table->find(key); found != table->end())
            return found->second;
    return std::nullopt;
}

/// Whether the number is more than one, exactly as written: a double takes "1.0000000000000001" for one.
bool IsMoreThanOne(const std::string& argument) {
    const double number = Strings::ParseDouble(argument);
    const std::string_view text = Strings::Trim(argument);
    // With an exponent the double alone decides, because the check of the digits below understands
    // plain decimals only.
    if (number != 1 || text.find_first_of("eE") != std::string_view::npos)
        return number > 1;
    // Rounded to one, so the text is "1." or "0.9" and so on, after any plus sign and zeros.
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // "1.0000000000000001" has the whole part "1" and a fraction that is not all zeros, so it is
    // more than one. "0.99999999999999999" also parses as 1, but its whole part is only zeros. An
    // empty whole part, as in ".99999999999999999", fails the first test, so back() is not
    // reached.
    return whole.find_first_not_of("+0") != std::string_view::npos && whole.back() == '1' &&
           fraction.find_first_not_of('0') != std::string_view::npos;
}

// For "{1:goal|goals}" and the argument "2" the forms are "goal" and "goals", and the placeholder
// becomes "2goals"; a space between the two has to be part of the forms. With a single form the
// argument is not parsed, so it may be any text.
std::string FillPlural(const std::string& text, std::string_view pattern, int number, const std::string& argument) {
    const std::string opening = fmt::format("{{{}:", number);
    const size_t start = pattern.find(opening);
    // When the opening is missing, start is npos and this search gives npos as well, so one check
    // covers both cases.
    const size_t end = pattern.find('}', start);
    if (end == std::string_view::npos)
        return text;
    const std::string_view placeholder = pattern.substr(start, end + 1 - start);
    const std::vector<std::string> forms =
        Strings::Split(placeholder.substr(opening.size(), placeholder.size() - opening.size() - 1), "|");
    const bool isPlural = forms.size() > 1 && IsMoreThanOne(argument);
    return Strings::Replace(text, placeholder, argument + forms[isPlural]);
}

}

void LanguageConverter::InitData() {
    const std::string pack = ReadPack();
    if (pack.empty()) {
        // Null, unlike an empty table, makes the next look-up load again.
        langDict = nullptr;
        return;
    }
    const auto warn = [](const std::string& key) { Log::Warning("Dupliciate key in langDict: {}", key); };
    Table table;
    // A damaged pack counts as an empty one; raising here would fail every view that shows a text.
    Log::Failures([&] {
        for (const auto& [key, text] : Json::Parse(pack, warn).As<Json::Map>())
            table.emplace(key, text.ToString());
    });
    // Set even after a failure, so a damaged pack is not parsed again at each look-up.
    langDict = std::make_shared<const Table>(std::move(table));
}

bool LanguageConverter::ContainsKey(const std::string& key) {
    return LookUp(key).has_value();
}

std::string LanguageConverter::GetLangValue(const std::string& key, const Array<std::string>& args) {
    // An unknown key serves as its own pattern, so placeholders inside it are filled too.
    const std::string pattern = LookUp(key).value_or(key);
    std::string text = pattern;
    for (int i = 0; args && i < args.Length(); ++i) {
        const std::string simple = fmt::format("{{{}}}", i + 1);
        // The untouched pattern decides which form is used, not the text that earlier arguments
        // have already changed. When a number has both forms, only the simple one is filled.
        text = Strings::Contains(pattern, simple) ? Strings::Replace(text, simple, args[i])
                                                  : FillPlural(text, pattern, i + 1, args[i]);
    }
    return text;
}

void LanguageConverter::IterateText(const Ref<Engine::Transform>& root) {
    for (const Ref<Engine::ITextComponent>& component : root->GetComponentsInChildren<Engine::ITextComponent>(true)) {
        const std::string text = component->text();
        // Everything after the first "@" is the key, up to the end of the text: "Lv @hero" looks
        // up "hero" and keeps "Lv ". The mark is gone afterwards, so a later run cannot recover
        // the key from the component.
        if (const size_t mark = text.find('@'); mark != std::string::npos)
            component->text(text.substr(0, mark) + GetLangValue(text.substr(mark + 1)));
    }
}

}
