#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/scene/routine.h"

namespace qx {

/// Tilts an enlarged element against the device's tilt: it moves at most half its extra size either way.
class REFLECT AccelerationMotion final : public Engine::Behaviour {
public:
    /// How much of the last frame's tilt stays.
    float alpha = 0.8f;
    float maxDeltaX = 0;
    float maxDeltaY = 0;
    Engine::Vector3 acceleration;

private:
    void Start() override;
    void Update() override;
};

/// Slides a wide picture with the device's tilt, faster the longer it tilts, inside its extra width.
class REFLECT GravityMove final : public Engine::Behaviour {
public:
    Ref<Engine::RectTransform> spriteRect;
    Engine::Vector3 speed{1, 1, 1};
    /// Added to the speed every frame.
    Engine::Vector3 addSpeed{0.2f, 0.2f, 0};
    /// How far it may go along each axis; 0 on x or z takes half the extra width.
    Engine::Vector3 moveDistance;
    float x = 0;
    float y = 0;
    float z = 0;
    Engine::Vector3 startSpeed;
    float standardWidth = 1334;

private:
    void Start() override;
    void Update() override;
};

/// Scrolls a text back and forth when it is wider than its frame by more than `threshold` pixels.
class REFLECT LoopRollingText final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> rollingText;
    Ref<Engine::RectTransform> rollingRect;
    int threshold = 10;
    /// Pixels a second.
    float rollingSpeed = 50;
    bool isRolling = false;
    Ref<Engine::RectTransform> textRect;

private:
    void Start() override;
    static Engine::Routine Roll(Weak<LoopRollingText> self);
};

/// Dissolves the image beside it over `animTime` seconds of scaled time, through a copy of `material` whose
/// "_Amount" runs from 1 to 0.
class REFLECT DissolveAnim final : public Engine::Behaviour {
public:
    float animTime = 1;
    float allAnimTime = 0;
    Ref<Engine::Material> material;

    PROPERTY Ref<Engine::Material> copy() const { return _material; }

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void MakeCopy();

    Ref<Engine::Material> _material;
    Ref<Engine::UI::Image> _img;
};

}
