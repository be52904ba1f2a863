#include "support/startup_sample.h"

#include "app/startup/package.h"
#include "app/startup/wiring.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/scene/scene_manager.h"
#include "support/frames.h"
#include "support/testing.h"

#include <gtest/gtest.h>

namespace qx::Testing {

using namespace Engine;

void BootPackage(const std::filesystem::path& file) {
    const Startup::Package package(file.string());
    ApplicationSettings settings = Application::Settings();
    package.Describe(settings);
    Application::Configure(settings);
    Startup::ConnectLayers();
    SceneManager::LoadSceneNow("boot", package.FirstScene(), LoadSceneMode::Single);
}

void BootSample() {
    BootPackage(QX_BUILD_DIR "/sample.zip");
}

void WriteInfoLines() {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogStackTraceEnabled|0");
}

bool RunUntilShown(const char* name) {
    return RunUntil([&] { return bool(SceneObject::Find(name)); });
}

void ClickOnceShown(const char* button) {
    ASSERT_TRUE(RunUntilShown(button)) << button;
    SceneObject::Find(button)->GetComponent<UI::Button>()->onClick->Invoke();
}

}
