/*
 * Boots a packaged game inside the test process and looks at what it then shows. The sample and
 * other packages go through the same boot; after it, the helpers run frames until a named object
 * is there, click buttons, and search the texts for language keys or cut-off characters. Anything
 * the boot reads from disk has to be written before it.
 */
#include "support/startup_sample.h"

#include "app/startup/package.h"
#include "app/startup/wiring.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/scene_manager.h"
#include "support/frames.h"
#include "support/testing.h"

#include "platform/runtime/json.h"
#include "platform/runtime/strings.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace qx::Testing {

using namespace Engine;

void BootPackage(const std::filesystem::path& file) {
    const Startup::Package package(file.string());
    // Starts from the current settings, so what the package does not describe stays as it is.
    ApplicationSettings settings = Application::Settings();
    package.Describe(settings);
    Application::Configure(settings);
    Startup::ConnectLayers();
    SceneManager::LoadSceneNow("boot", package.FirstScene(), LoadSceneMode::Single);
}

void BootSample() {
    BootPackage(QX_BUILD_DIR "/sample.zip");
}

// The file lies in the scratch folder, which is emptied after each test, so each test that wants
// it calls this again.
void WriteInfoLines() {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogStackTraceEnabled|0");
}

bool RunUntilShown(const char* name) {
    return RunUntil([&] { return bool(SceneObject::Find(name)); });
}

void ClickOnceShown(const char* button) {
    // A failed assertion returns from this function alone; the caller goes on.
    ASSERT_TRUE(RunUntilShown(button)) << button;
    SceneObject::Find(button)->GetComponent<UI::Button>()->onClick->Invoke();
}

bool IsLanguageKey(const std::string& text) {
    static const std::set<std::string> keys = [] {
        std::set<std::string> pack;
        const auto map =
            Json::Parse(ReadFile(QX_SOURCE_DIR "/sample/bundled/Game/Config/languagePack.json")).As<Json::Map>();
        for (const auto& [key, value] : map)
            pack.insert(key);
        return pack;
    }();
    // The whole text must fit one of the two shapes: "goal_1" and "goalKick" do, "goal" and "Goal
    // kick" do not.
    static const std::regex shape("[a-z][A-Za-z0-9]*_[A-Za-z0-9_]+|[a-z]+[A-Z][A-Za-z0-9]*");
    return keys.contains(text) || std::regex_match(text, shape);
}

testing::AssertionResult ShowsWhole(const Ref<UI::Text>& text) {
    // Compared in UTF-16 units, as UTF-8 bytes would count "é" twice.
    const int shown = text->cachedTextGenerator()->characterCountVisible();
    if (shown == static_cast<int>(Strings::ToUtf16(text->text()).size()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text->text() << "\" shows " << shown << " characters";
}

std::vector<std::string> LanguageKeysShown() {
    std::vector<std::string> shown;
    for (const Ref<EngineObject>& object : EngineObject::FindObjectsOfType(TypeOf<UI::Text>()))
        if (const Ref<UI::Text> text = Cast<UI::Text>(object); text && IsLanguageKey(text->text()))
            shown.push_back(text->text());
    return shown;
}

}
