#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

#include <deque>

namespace qx {

class ColorAdjustEffect;

namespace Engine {
class Bloom;
}

/// Switches the match camera's bloom, depth of field, radial blur and colour adjustment by the situation of the
/// match ("MatchStart", "Default", "DeadBall"), as "coregame.ScreenEffectConfig" says for devices of the high level.
/// On any other device it is forbidden: it hides itself and ignores every request. Its component registers itself
/// when it wakes. Main thread only.
class REFLECT PATCHED ScreenEffectManager final : public Engine::Behaviour {
public:
    /// A request for one cut-scene, applied when the scene starts.
    struct REFLECT EffectParam {
        std::string situation;
        /// May be none; the first id's dead-ball athlete is the focus.
        Array<int> onfieldIds = nullptr;
        bool dofEnabled = false;
    };

    /// The camera's post-processing, the same component whose bloom the weather sets; set in the scene.
    Ref<Engine::Bloom> fastMobileBloom;
    /// Switched on and off as a whole; set in the scene.
    Ref<ColorAdjustEffect> colorAdjustEffect;
    /// Effects never run; set in the scene, or when the component wakes on a device below the high level.
    bool isForbidden = false;

    /// The manager, or none.
    static Ref<ScreenEffectManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<ScreenEffectManager> instance();

    /// The situation at once, with no focus and depth of field allowed.
    void ApplyEffect(const std::string& situation);
    /// The situation at once: depth of field only when both `dofEnabled` and the configuration say so, focused on
    /// the first id's dead-ball athlete when there is one.
    void ApplyEffect(const std::string& situation, const Array<int>& onfieldIds, bool dofEnabled);
    /// Queues a request.
    void AppendEffect(const std::string& situation, const Array<int>& onfieldIds, bool dofEnabled);
    /// Applies the oldest queued request; nothing when none is queued.
    void RenderNextEffect();
    /// Empties the queue.
    void ClearEffect();
    /// Requests waiting.
    PROPERTY int QueuedEffectCount() const {
        PATCHABLE();
        return static_cast<int>(effectParams.size());
    }

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::deque<EffectParam> effectParams;
};

}
