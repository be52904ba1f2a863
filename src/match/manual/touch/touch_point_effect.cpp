/*
 * Shows where the screen is touched by moving ready-made scene objects to the pointer and
 * switching them off and on again. Waking builds the set of trail marks and starting picks the
 * particle or the image look. After that, a frame looks first for a new touch-down and then, with
 * the trail switched on, for a moving finger. Both searches read the input through one helper, in
 * which a touch outranks the mouse. No scene object is made after waking, as the trail marks are
 * reused in turn.
 */
#include "match/manual/touch/touch_point_effect.h"

#include "match/hud/hud_view_helpers.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/particle_system.h"
#include "resources/res_manager.h"

#include <optional>

namespace qx {

using namespace Engine;
using CoreGame::UI::Views::HudView::Show;
using Quarrix::VantelFramework::ResManager;

namespace {

void Restart(const Ref<SceneObject>& object) {
    if (!object)
        return;
    object->SetActive(false);
    object->SetActive(true);
}

// Touch 0 in the given phases, or else the mouse. The mouse is finger 0 here, so while a touch is down it alone
// decides: a finger held still is then no moving mouse.
std::optional<Vector3> Pointer(bool mouse, bool (*touchPhase)(TouchPhase)) {
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (touchPhase(touch.phase))
            return Vector3(touch.position.x, touch.position.y, 0);
        return std::nullopt;
    }
    if (mouse)
        return Input::mousePosition();
    return std::nullopt;
}

}

// Steps round the cache as a ring: with 10 marks, slot 9 is followed by slot 0. A count of zero or
// less gives 0, which also keeps the remainder from dividing by zero.
int TouchPointEffect::NextTrailUseIndex() const {
    return _trailCount > 0 ? (_trailCurrentIndex + 1) % _trailCount : 0;
}

void TouchPointEffect::Awake() {
    ResManager::DontDestroyOnLoadCanDestroyAll(sceneObject());
    const int count = std::max(_trailCount, 0);
    _trailCache = Array<Ref<SceneObject>>(count);
    // Without a prefab the cache keeps its length but its slots stay empty, which ShowTrail tests
    // for before it uses one.
    if (!_trailPrefab)
        return;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> mark = Cast<SceneObject>(
            EngineObject::Instantiate(_trailPrefab, _imageRoot ? _imageRoot->transform() : nullptr, false));
        mark->SetActive(false);
        _trailCache[i] = mark;
    }
}

void TouchPointEffect::Start() {
    if (_isUseParticle) {
        Show(_particleInstance, false);
        _timeAtLastFrame = Time::realtimeSinceStartup();
        const std::vector<Ref<ParticleSystem>> systems = GetComponentsInChildren<ParticleSystem>(true);
        _particleSystem = Array<Ref<ParticleSystem>>(static_cast<int>(systems.size()));
        for (size_t i = 0; i < systems.size(); ++i)
            _particleSystem[static_cast<int>(i)] = systems[i];
        Show(_particleRoot, true);
        Show(_imageRoot, false);
    } else {
        Show(_particleRoot, false);
        Show(_imageRoot, true);
    }
}

void TouchPointEffect::Update() {
    ShowTouchDown();
    if (_isShowTrail)
        ShowTrail();
}

void TouchPointEffect::ShowTouchDown() {
    const std::optional<Vector3> position =
        Pointer(Input::GetMouseButtonDown(0), [](TouchPhase phase) { return phase == TouchPhase::Began; });
    if (!position)
        return;
    const Ref<SceneObject> effect = _isUseParticle ? _particleInstance : _imageInstance;
    if (!effect)
        return;
    if (_isUseParticle) {
        if (const Ref<RectTransform> rect = TryCast<RectTransform>(effect->transform()))
            rect->anchoredPosition3D(*position);
    } else {
        effect->transform()->position(*position);
    }
    Restart(effect);
    if (!_isUseParticle)
        return;
    const float now = Time::realtimeSinceStartup();
    // Touch-downs at 10 s and 12.5 s give 2.5. It is kept up to date while the match runs too, so
    // the first touch after a stop doesn't count from long before.
    _deltaTime = now - _timeAtLastFrame;
    _timeAtLastFrame = now;
    // A stopped match would hold the particles still: they are stepped by the real time between two touches.
    if (Time::timeScale() > 0.01f || !_particleSystem)
        return;
    for (const Ref<ParticleSystem>& system : _particleSystem)
        if (system) {
            // Children are left out because the list already holds them as systems of their own.
            // Simulate leaves a system paused, hence the Play after it.
            system->Simulate(_deltaTime, false, false);
            system->Play(false);
        }
}

void TouchPointEffect::ShowTrail() {
    // The frame that finds the timer full adds no time of its own. With frames of 0.04 s and an
    // interval of 0.1 s, three frames bring it to 0.12 and the fourth does the check.
    if (_trailCheckTimer < _trailCheckInterval) {
        _trailCheckTimer += Time::unscaledDeltaTime();
        return;
    }
    _trailCheckTimer = 0;
    const std::optional<Vector3> position =
        Pointer(Input::GetMouseButton(0), [](TouchPhase phase) { return phase == TouchPhase::Moved; });
    // A count raised above the length of the cache after waking stops the trail rather than
    // reading past the end.
    if (!position || _trailCount <= 0 || !_trailCache || _trailCache.Length() < _trailCount)
        return;
    _trailCurrentIndex = NextTrailUseIndex();
    const Ref<SceneObject> mark = _trailCache[_trailCurrentIndex];
    if (!mark)
        return;
    mark->transform()->position(*position);
    Restart(mark);
}

}
