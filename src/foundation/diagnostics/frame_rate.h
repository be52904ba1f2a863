#pragma once

#include "platform/engine/canvas/text/text.h"
#include "platform/runtime/io/text_streams.h"

namespace qx {

/// Counts frames against real time.
class FrameRateMeter {
public:
    void Restart();
    /// Counts a frame. True when more than `interval` seconds have passed, and the rate is therefore new.
    bool Count(float interval);
    /// With two decimals.
    std::string Rate() const;

private:
    double lastInterval = 0;
    int frames = 0;
    float fps = 0;
};

/// Writes the frame rate of named spans into one file for each run, in the folder "FPS" of the persistent data.
class REFLECT FpsCtrl final : public Engine::Behaviour {
public:
    /// A negative interval keeps the one in force.
    static void SetIsActive(bool active, float defaultUpdateInterval = -1);
    /// These two do nothing until the logger is switched on. A negative interval means the default.
    static void Open(const std::optional<std::string>& flag, float updateInterval = -1);
    static void Close(const std::optional<std::string>& flag);
    /// Only while a span is open. A failure is ignored.
    static void WriteLine(const std::optional<std::string>& msg);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void InitFpsToFile();

    static inline bool _isActive = false;
    static inline bool _isInit = false;
    static inline float _defaultUpdateInterval = 1;
    static inline float _updateInterval = 1;
    static inline Ref<StreamWriter> _streamWriter;
    static inline Ref<Engine::SceneObject> _currFpsCtrlObj;
    static inline std::optional<std::string> _currFlag;

    HIDDEN FrameRateMeter meter;
};

/// Shows the frame rate in a label.
class REFLECT FpsFrame final : public Engine::Behaviour {
public:
    float updateInterval = 1;
    Ref<Engine::UI::Text> output;

private:
    void Start() override { meter.Restart(); }
    void Update() override;

    HIDDEN FrameRateMeter meter;
};

}
