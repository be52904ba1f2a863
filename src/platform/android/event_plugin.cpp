/*
 * Holds the Library in use for the whole process and works out the folder of the app's native
 * libraries. Current shares ownership, so a Library still in use survives its replacement by
 * Install.
 */
#include "platform/android/event_plugin.h"

#include "platform/engine/frame/application.h"
#include "platform/runtime/threads/locked.h"

#include <filesystem>

namespace qx::EventPlugin {

namespace {

using Engine::Application;

Locked<std::shared_ptr<Library>>& Installed() {
    // Never deleted, so it can still be used while static objects are being destroyed at exit.
    static auto& library = *new Locked<std::shared_ptr<Library>>(std::make_shared<Library>());
    return library;
}

// The folder above the storage path names the package: "/data/data/com.example/files" gives
// "com.example".
std::string PackageName() {
    for (const std::filesystem::path folder : {Application::persistentDataPath(), Application::temporaryCachePath()})
        if (const std::filesystem::path name = folder.parent_path().filename(); !name.empty())
            return name;
    // The installer numbers the package files: "com.example-2.apk".
    const std::string file = std::filesystem::path(Application::dataPath()).stem();
    // In "com.example-2" the last character that is no digit is the dash, so the name is cut
    // there; "game2" has none and stays whole.
    const size_t dash = file.find_last_not_of("0123456789");
    return dash != std::string::npos && file[dash] == '-' && dash + 1 < file.size() ? file.substr(0, dash) : file;
}

}

std::shared_ptr<Library> Current() {
    return Installed().Get();
}

void Install(std::shared_ptr<Library> library) {
    Installed() = std::move(library);
}

std::string LibraryPath() {
    return "/data/data/" + PackageName() + "/lib/";
}

}
