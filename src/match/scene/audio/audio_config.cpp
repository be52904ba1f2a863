/*
 * Copies five tables from a Lua module into kept storage and answers later lookups from that copy.
 * Init fills the shared Tables, and the property getters hand out its members. The typed lookups
 * below go through Entry, which turns a missing key into a warning and an empty optional, so
 * callers must test the result.
 */
#include "match/scene/audio/audio_config.h"

#include "app/binding/lua_table_utils.h"
#include "foundation/logging/log.h"
#include "platform/runtime/threads/kept.h"

namespace qx {

namespace {

// Each table is null until Init. Read replaces one that it could not get with a default-built
// table.
struct Tables {
    bool isInit = false;
    Dictionary<std::string, float> audioVolume = nullptr;
    Dictionary<std::string, std::string> paths = nullptr;
    List<List<std::string>> scoreCommentaryTable = nullptr;
    Dictionary<std::string, int> commentaryPriority = nullptr;
    Dictionary<std::string, float> otherConstants = nullptr;
};

template <class Table>
void Read(const Ref<Vesper::LuaTable>& module, const char* key, Table& table) {
    // Without a module, or when Get fails, the table keeps its initial null, so the check below
    // also covers those cases and names the table in the log.
    if (module)
        Log::Failures([&] { table = module->Get<Table>(key); });
    if (!table) {
        Log::Warning("coregame.AudioConfig has no table {}", key);
        table = Table();
    }
}

template <class V>
std::optional<V> Entry(const Dictionary<std::string, V>& table, const char* name, const std::string& key) {
    // The null check lets a lookup before Init end as a missing entry. A stored 0 is still found,
    // so it differs from no entry.
    if (const V* found = table ? table.Find(key) : nullptr)
        return *found;
    Log::Warning("coregame.AudioConfig has no entry {} in {}", key, name);
    return std::nullopt;
}

}

void AudioConfig::Init() {
    Tables& tables = Kept<Tables>();
    // The flag is set before the reading, so a failed read is not tried again: isInit then stays
    // true over empty tables.
    if (std::exchange(tables.isInit, true))
        return;
    const auto module = Log::Failures([] { return LuaTableUtils::GetVesperTable("coregame.AudioConfig"); });
    Read(module, "AudioVolume", tables.audioVolume);
    Read(module, "Paths", tables.paths);
    Read(module, "ScoreCommentaryTable", tables.scoreCommentaryTable);
    Read(module, "CommentaryPriority", tables.commentaryPriority);
    Read(module, "OtherConstants", tables.otherConstants);
}

Dictionary<std::string, float> AudioConfig::audioVolume() {
    return Kept<Tables>().audioVolume;
}

Dictionary<std::string, std::string> AudioConfig::paths() {
    return Kept<Tables>().paths;
}

List<List<std::string>> AudioConfig::scoreCommentaryTable() {
    return Kept<Tables>().scoreCommentaryTable;
}

Dictionary<std::string, int> AudioConfig::commentaryPriority() {
    return Kept<Tables>().commentaryPriority;
}

Dictionary<std::string, float> AudioConfig::otherConstants() {
    return Kept<Tables>().otherConstants;
}

bool AudioConfig::isInit() {
    return Kept<Tables>().isInit;
}

}

namespace qx {

std::optional<float> AudioConfig::Volume(const std::string& kind) {
    return Entry(audioVolume(), "AudioVolume", kind);
}

std::optional<std::string> AudioConfig::Path(const std::string& key) {
    return Entry(paths(), "Paths", key);
}

std::optional<int> AudioConfig::Priority(const std::string& kind) {
    return Entry(commentaryPriority(), "CommentaryPriority", kind);
}

std::optional<float> AudioConfig::OtherConstant(const std::string& key) {
    return Entry(otherConstants(), "OtherConstants", key);
}

}
