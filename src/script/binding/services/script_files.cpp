#include "script/binding/services/script_files.h"

#include "foundation/logging/log.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/lua_framework.h"

namespace qx::ScriptFiles {
namespace {

constexpr int lastAttempt = 9;

bool ExtractOnce(const std::string& file) {
    const Ref<ZipArchive> archive = Script::TheConnections().apkArchive();
    if (!archive)
        throw IOException("Apk Archive Cannot be read.");
    const std::optional<ZipEntry> entry = archive->Find("assets/spt/" + file);
    if (!entry)
        return false;
    const std::string content = archive->Open(*entry)->ReadToEnd();

    // Two states may want the same module at once.
    static std::mutex writing;
    const std::lock_guard lock(writing);
    Files::WriteAtomically(UpdatePathOf(file), content);
    return true;
}

}

std::string FileOfModule(std::string_view moduleName) {
    return Strings::Replace(moduleName, ".", "/") + ".lua";
}

std::string FolderOfFlag(std::string_view flag) {
    return fmt::format("distribute/{}/", flag);
}

std::string UpdatePathOf(std::string_view file) {
    return fmt::format("{}/spt/{}", LuaFramework::AppUpdatePath(), file);
}

std::string UpdatePattern(std::string_view folder) {
    return UpdatePathOf(folder) + "?.lua";
}

std::string UpdateAndStreamingPatterns(std::string_view folder) {
    return fmt::format("{};{}/spt/{}?.lua", UpdatePattern(folder), LuaFramework::AppStreamingAssetsPath(), folder);
}

bool Extract(const std::string& file) {
    if (!Files::StaysInside(file) || file.find('\0') != std::string::npos)
        return false;
    for (int attempt = 0;; ++attempt) {
        try {
            return ExtractOnce(file);
        } catch (const std::exception& error) {
            if (attempt == lastAttempt) {
                Log::Exception(error);
                throw;
            }
            Log::Exception("{}\nNeed Retry {}", FullText(error), attempt);
        }
    }
}

}
