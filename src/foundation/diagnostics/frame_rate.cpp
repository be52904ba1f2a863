/*
 * Measures frame rates and sends them to a log file or a label. FrameRateMeter does the counting
 * for both components. FpsCtrl keeps its state in statics: SetIsActive must come first, Open then
 * creates the component on demand, and its Update writes a line for each finished interval while a
 * span is open. The static entry points insist on the main thread, which is why the shared state
 * has no lock.
 */
#include "foundation/diagnostics/frame_rate.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/runtime/threads/threads.h"

#include <filesystem>

namespace qx {

using namespace Engine;

namespace {

constexpr int mostLogFiles = 20;

void ClearIfFull(const std::filesystem::path& folder) {
    if (!is_directory(folder))
        return;
    const auto isFile = [](const auto& entry) { return !entry.is_directory(); };
    // Only files directly in the folder count. With 20 of them the folder stays and the new log
    // makes 21, so the next start removes everything, subfolders included.
    if (std::ranges::count_if(std::filesystem::directory_iterator(folder), isFile) > mostLogFiles)
        remove_all(folder);
}

/// A diagnostic file is not worth an error of its own.
void Quietly(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception&) {
        return;
    }
}

}

void FrameRateMeter::Restart() {
    lastInterval = Clock::Now();
    frames = 0;
}

bool FrameRateMeter::Count(float interval) {
    ++frames;
    const double elapsed = Clock::Now() - lastInterval;
    // Clamping the interval to 0 and asking for strictly more keeps the divisor below above zero.
    // 30 frames in 1.2 seconds give a rate of 25.
    if (!(elapsed > std::max(interval, 0.0f)))
        return false;
    fps = static_cast<float>(frames / elapsed);
    Restart();
    return true;
}

std::string FrameRateMeter::Rate() const {
    return fmt::format("{:.2f}", fps);
}

void FpsCtrl::SetIsActive(bool active, float defaultUpdateInterval) {
    MainThread::Require("FpsCtrl");
    _isActive = active;
    if (defaultUpdateInterval >= 0)
        _updateInterval = _defaultUpdateInterval = defaultUpdateInterval;
}

void FpsCtrl::Open(const std::optional<std::string>& flag, float updateInterval) {
    MainThread::Require("FpsCtrl");
    if (!_isActive)
        return;
    if (!_currFpsCtrlObj)
        KeepAcrossScenes(New<SceneObject>("FpsCtrl")->AddComponent<FpsCtrl>()->sceneObject());
    _updateInterval = updateInterval < 0 ? _defaultUpdateInterval : updateInterval;
    // The flag is set before the line is written, because WriteLine drops text while there is
    // none; Close writes before it resets for the same reason. A missing flag becomes an empty
    // one, which still counts as an open span.
    _currFlag = flag.value_or("");
    WriteLine("Open =================> " + *_currFlag);
}

void FpsCtrl::Close(const std::optional<std::string>& flag) {
    MainThread::Require("FpsCtrl");
    if (!_isActive)
        return;
    WriteLine("Close =================> " + flag.value_or(""));
    _currFlag.reset();
}

void FpsCtrl::WriteLine(const std::optional<std::string>& msg) {
    MainThread::Require("FpsCtrl");
    if (!_streamWriter || !_currFlag || !msg)
        return;
    Quietly([&] {
        _streamWriter->WriteLine(*msg);
        _streamWriter->Flush();
    });
}

void FpsCtrl::Awake() {
    _currFpsCtrlObj = sceneObject();
    meter.Restart();
    // The file is opened once, until OnDestroy clears the flag.
    if (!std::exchange(_isInit, true))
        Log::Failures(InitFpsToFile);
}

void FpsCtrl::InitFpsToFile() {
    const std::string folder = Application::persistentDataPath() + "/FPS";
    ClearIfFull(folder);
    const std::string path = fmt::format("{}/FPS_{}.txt", folder, DateTime::Now().ToString("yyyy-MM-dd HH-mm-ss.ff"));
    if (PlatDependant::IsFileExist(path))
        PlatDependant::DeleteFile(path);
    _streamWriter = PlatDependant::OpenAppendText(path, true);
    if (!_streamWriter)
        Log::Error("InitFpsToFile OpenAppend FPS.txt is ERROR ===> {}", path);
}

void FpsCtrl::Update() {
    // The meter also runs between spans, so the first rate in a span may cover frames from before
    // it was opened.
    if (meter.Count(_updateInterval))
        WriteLine(meter.Rate());
}

void FpsCtrl::OnDestroy() {
    // The writer is taken out of the static first, so the static is null even if closing raises.
    if (const Ref<StreamWriter> writer = std::exchange(_streamWriter, nullptr))
        Quietly([&] { writer->Close(); });
    _isInit = false;
    _currFlag.reset();
    _currFpsCtrlObj = nullptr;
    _updateInterval = _defaultUpdateInterval;
}

void FpsFrame::Update() {
    meter.Count(updateInterval);
    // The label reads "FPS: 0.00" until the first interval has passed.
    if (output)
        output->text("FPS: " + meter.Rate());
}

}
