/*
 * Sets up logging from an optional switch file, and offers helpers for background work, type
 * queries and a hook of the UI toolkit. Init applies the file line by line through
 * SetGLogProperty, or sets quieter defaults, and then makes sure that GLog has started.
 */
#include "foundation/platform/plat_dependant.h"

#include "foundation/connections.h"
#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Quarrix::PlatExt {

namespace {

// Files may also hold "IsOpenIosNSLog", which means nothing here.
constexpr std::pair<std::string_view, void (*)(bool)> logSwitches[] = {
    {"IsAllLogEnabled", GLog::SetAllLogEnabled},       {"IsLogStackTraceEnabled", GLog::SetLogStackTraceEnabled},
    {"IsLogInfoEnabled", GLog::SetLogInfoEnabled},     {"IsLogWarningEnabled", GLog::SetLogWarningEnabled},
    {"IsLogErrorEnabled", GLog::SetLogErrorEnabled},   {"IsLogToConsoleEnabled", GLog::SetLogToConsoleEnabled},
    {"IsLogToFileEnabled", GLog::SetLogToFileEnabled},
};

// A line such as "IsLogInfoEnabled|1" turns one switch; lines with fewer than two fields are
// skipped. The result tells whether a file was read, not whether any line in it matched.
bool ReadSwitchFile() {
    const std::string path = Engine::Application::persistentDataPath() + "/GlogCtrl.txt";
    if (!PlatDependant::IsFileExist(path))
        return false;
    const Ref<StreamReader> reader = New<StreamReader>(New<FileStream>(path, FileMode::Read));
    while (const std::optional<std::string> line = reader->ReadLine())
        if (const std::vector<std::string> fields = Strings::Split(*line, "|"); fields.size() >= 2)
            PlatDependant::SetGLogProperty(fields[0], fields[1]);
    return true;
}

}

void PlatDependant::Init() {
    static std::atomic<bool> isInit = false;
    // Only the first caller goes on. A later one returns at once, even while the first is still at
    // work.
    if (isInit.exchange(true))
        return;
    // Failures gives false when reading raises, so an unreadable file leads to the same defaults
    // as an absent one.
    if (!Log::Failures(ReadSwitchFile)) {
        // Logged before info lines are turned off below, or it would be dropped itself.
        Log::Info("Glog 编译设置");
        GLog::SetCallLogBack(nullptr);
        GLog::SetLogToConsoleEnabled(false);
        GLog::SetLogInfoEnabled(false);
        GLog::SetLogStackTraceEnabled(false);
    }
    // Needed when the file held no usable line, since then no switch has started GLog yet.
    GLog::Init();
}

// Names must match exactly, and unknown ones are ignored. "1" turns a switch on, an empty value
// leaves it alone, and any other text, even "true", turns it off.
void PlatDependant::SetGLogProperty(std::string_view key, std::string_view value) {
    for (const auto& [name, turn] : logSwitches)
        if (name == key && !value.empty())
            turn(value == "1");
}

Ref<PlatDependant::TaskProgress> PlatDependant::RunBackground(const Action<Ref<TaskProgress>>& work) {
    const Ref<TaskProgress> progress = New<TaskProgress>();
    // The task holds its own reference to the progress, so the caller may drop the returned one.
    ThreadPool::Queue([work, progress] {
        try {
            work(progress);
        } catch (const std::exception& error) {
            Log::Exception(error);
            progress->Error = error.what();
        }
        // Set after a caught failure too, so a caller polling it does not wait for ever, and after
        // Error, so the message is stored first.
        progress->Done = true;
    });
    return progress;
}

bool PlatDependant::IsTypeIConvertible(const Type* type) {
    return Convert::IsConvertible(type);
}

Array<const Type*> PlatDependant::GetAllNestedTypes(const Type* type) {
    const Array<const Type*> found;
    // Goes from the type up through its bases, so its own nested types come before inherited ones.
    // A null type gives an empty array.
    for (; type; type = type->BaseType())
        for (const NestedType& nested : type->NestedTypes())
            if (nested.isPublic && !found.Contains(nested.type))
                found.Items().push_back(nested.type);
    return found;
}

void PlatDependant::SetVestBagQuarrixImage(bool vestBag, const Array<std::string>& keyList,
                                           const Array<std::string>& valueList) {
    Foundation::Connected(&Foundation::Connections::setVestBag, "The UI toolkit")(vestBag, keyList, valueList);
}

}
