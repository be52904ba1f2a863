#include "support/uiworld_scripts.h"

#include "app/binding/lua_env.h"
#include "platform/engine/frame/application.h"
#include "platform/runtime/strings.h"
#include "support/process_setup.h"

namespace qx::Testing {

namespace {

// On one line, so that a chunk keeps its line numbers.
constexpr std::string_view checks =
    "local function same(actual, expected) if actual ~= expected then "
    "error(('expected %s, got %s'):format(tostring(expected), tostring(actual)), 2) end end "
    "local function fails(text, ...) local ok, message = pcall(...) "
    "if ok or not tostring(message):find(text, 1, true) then "
    "error(('expected an error with \"%s\", got %s'):format(text, ok and 'none' or tostring(message)), 2) end end ";

std::filesystem::path PathOf(std::string_view module) {
    return std::filesystem::path(Engine::Application::streamingAssetsPath()) / "spt" / "vesper" /
           (Strings::Replace(module, ".", "/") + ".lua");
}

// Each test places its own scripts, and starts with a world that has read none yet. The world's copy of the
// installation's identifier is read again from the preferences, which each test starts without.
[[maybe_unused]] const bool isPrepared = ProcessSetup::AddBeforeEachTest([] {
    Vesper::UiWorld::Forget();
    Vesper::LuaEnv::ReloadQrvID();
});

}

void PlaceScript(std::string_view module, std::string_view source) {
    WriteFile(PathOf(module), source);
}

Ref<Vesper::LuaEnv> UiEnv() {
    if (!Vesper::UiWorld::IsInitialized() && !std::filesystem::exists(PathOf("preinit")))
        PlaceScript("preinit", "");
    return Vesper::UiWorld::Env();
}

Value RunUi(std::string_view chunk, std::initializer_list<Value> args) {
    const Array<Value> results = UiEnv()->RunChunk(std::string(checks).append(chunk), "=test", args);
    return results ? results[0] : Value();
}

Ref<Vesper::LuaTable> UiTable(std::string_view constructor) {
    return RunUi("return " + std::string(constructor)).As<Ref<Vesper::LuaTable>>();
}

}
