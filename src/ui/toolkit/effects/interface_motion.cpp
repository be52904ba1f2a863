/*
 * Four small interface animations. Two read the accelerometer on each update and write a position:
 * one eases towards the tilt, the other adds it up within limits. The scrolling text measures
 * itself once and hands the movement to an endless tween. The dissolve counts its time down and
 * shows what is left through a private material copy.
 */
#include "ui/toolkit/effects/interface_motion.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/scene/waits.h"
#include "platform/engine/system/system_info.h"
#include "platform/engine/tween/tween.h"

#include <cmath>

namespace qx {

using namespace Engine;

void AccelerationMotion::Start() {
    const Ref<RectTransform> own = TryCast<RectTransform>(transform());
    const Rect area = own ? own->rect() : Rect();
    const Vector3 scale = transform()->localScale();
    maxDeltaX = std::floor(area.width * (scale.x - 1) * 0.5f);
    maxDeltaY = std::floor(area.height * (scale.y - 1) * 0.5f);
    acceleration = Input::acceleration().normalized();
}

void AccelerationMotion::Update() {
    acceleration = acceleration * alpha + Input::acceleration().normalized() * (1 - alpha);
    transform()->localPosition({-acceleration.x * maxDeltaX, -acceleration.y * maxDeltaY, 0});
}

// `speed` keeps the starting speeds, startSpeed the current ones. A picture 1534 wide against 1334
// gets (1534 - 1334) * 0.5 = 100, a narrower one 0. A y distance of 0 is kept and pins y there.
void GravityMove::Start() {
    const float extra = spriteRect ? (spriteRect->rect().width - standardWidth) * 0.5f : 0;
    const float half = std::max(extra, 0.0f);
    if (moveDistance.x == 0)
        moveDistance.x = half;
    if (moveDistance.z == 0)
        moveDistance.z = half;
    startSpeed = speed;
}

void GravityMove::Update() {
    const Vector3 g = Input::acceleration();
    x += g.x * startSpeed.x;
    y -= g.z * startSpeed.y;
    z -= g.y * startSpeed.z;
    // Grows after the step: from 1 with 0.2 added, x is moved by factors of 1, 1.2, 1.4 and so on
    // until it meets a limit, which brings back 1.
    startSpeed = startSpeed + addSpeed;
    const auto bound = [](float& value, float limit, float& current, float reset) {
        if (value <= -limit) {
            value = -limit;
            current = reset;
        } else if (value >= limit) {
            value = limit;
            current = reset;
        }
    };
    bound(x, moveDistance.x, startSpeed.x, speed.x);
    bound(y, moveDistance.y, startSpeed.y, speed.y);
    // Unlike x and y, z has room on one side only, from -moveDistance.z to 0.
    if (z >= 0) {
        z = 0;
        startSpeed.z = speed.z;
    } else if (z <= -moveDistance.z) {
        z = -moveDistance.z;
        startSpeed.z = speed.z;
    }
    if (spriteRect)
        spriteRect->anchoredPosition3D({x, y, z});
}

void LoopRollingText::Start() {
    StartRoutine(Roll(Weak<LoopRollingText>(this)));
}

Routine LoopRollingText::Roll(Weak<LoopRollingText> self) {
    if (const Ref<LoopRollingText> own = self.Lock(); !own || !own->rollingText || !own->rollingRect)
        co_return;
    // No strong reference is held across this wait, so the component may go meanwhile; hence the
    // second lock and checks.
    co_yield nullptr;
    const Ref<LoopRollingText> own = self.Lock();
    if (!own || !own->rollingText || !own->rollingRect)
        co_return;
    own->textRect = own->rollingText->rectTransform();
    const float textWidth = own->textRect->rect().width;
    const float frameWidth = own->rollingRect->rect().width;
    const auto threshold = static_cast<float>(own->threshold);
    if (textWidth <= frameWidth + threshold)
        co_return;
    own->isRolling = true;
    const Ref<RectTransform> text = own->textRect;
    // With a text of 500, a frame of 300 and a threshold of 10, x runs from 255 to 255 - 500 + 300
    // = 55 in 200 / 50 = 4 seconds, then back.
    const float start = (textWidth + threshold) * 0.5f;
    text->anchoredPosition({start, text->anchoredPosition().y});
    const float speed = own->rollingSpeed > 0 ? own->rollingSpeed : 1;
    Tweening::Tweener::Between<float>(
        [text] { return text->anchoredPosition().x; },
        [text](float value) { text->anchoredPosition({value, text->anchoredPosition().y}); },
        start - textWidth + frameWidth, (textWidth - frameWidth) / speed)
        ->SetTarget(text)
        ->SetEase(Tweening::Ease::InOutSine)
        ->SetLoops(-1, Tweening::LoopType::Yoyo);
}

void DissolveAnim::Awake() {
    _img = GetComponent<UI::Image>();
}

void DissolveAnim::MakeCopy() {
    _material = New<Material>(material);
    _material->name(material->name() + " (Copy)");
    if (_img)
        _img->material(_material);
}

void DissolveAnim::Start() {
    if (material && SystemInfo::supportsImageEffects()) {
        MakeCopy();
        if (_material->shader() && _material->shader()->isSupported()) {
            allAnimTime = animTime;
            _material->SetFloat("_Amount", 1);
            return;
        }
    }
    enabled(false);
}

void DissolveAnim::Update() {
    if (animTime <= 0)
        return;
    animTime -= Time::deltaTime();
    // OnDisable throws the copy away and Start does not run twice, so a component enabled again
    // with time left gets its new copy here.
    if (!_material && material)
        MakeCopy();
    if (_material && allAnimTime != 0)
        _material->SetFloat("_Amount", animTime / allAnimTime);
}

void DissolveAnim::OnDisable() {
    if (_material)
        EngineObject::DestroyImmediate(_material);
    _material = nullptr;
}

}
