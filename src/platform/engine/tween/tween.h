#pragma once

#include "platform/engine/scene/engine_object.h"
#include "platform/engine/tween/ease.h"

namespace qx::Tweening {

enum class REFLECT LoopType { Restart, Yoyo };
using TweenCallback REFLECT = Delegate<void()>;

/// Something that changes over time. It plays from the frame in which it is made, whether or not its target is shown,
/// and is killed when it completes or its target is destroyed. An error in a callback is reported, and it goes on.
/// Main thread only.
class REFLECT WRAPPED Tween : public Object {
public:
    // Each of these gives the tween back.
    Ref<Tween> SetEase(Ease value);
    Ref<Tween> SetDelay(float seconds);
    /// A negative count never ends.
    Ref<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    /// With the flag it runs on real time.
    Ref<Tween> SetUpdate(bool isIndependentUpdate);
    Ref<Tween> SetAutoKill(bool autoKillOnCompletion = true);
    Ref<Tween> SetTarget(const Ref<Engine::EngineObject>& value);
    /// After the delay, and again whenever it goes on after a pause.
    Ref<Tween> OnPlay(TweenCallback action);
    Ref<Tween> OnUpdate(TweenCallback action);
    Ref<Tween> OnComplete(TweenCallback action);

    void Play() { isPlaying = true; }
    void Pause();
    /// Jumps to that time after the delay. The callbacks of a sequence that lie in between run.
    void Goto(float to, bool andPlay = false);
    void Restart();
    /// Does nothing to a tween that never ends.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return !isKilled; }
    bool IsPlaying() const { return isPlaying && !isKilled && !isComplete; }
    bool IsComplete() const { return isComplete; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return static_cast<float>(position); }

    /// Kills the tweens of that target, or all, and counts them.
    static int KillAll(const Ref<Engine::EngineObject>& target = nullptr, bool complete = false);

protected:
    Tween(double duration, Ease ease);

    /// Has the frames advance it.
    void Launch();
    /// Shows the state at that time of one round.
    virtual void ShowAt(double time) = 0;
    /// Lets go of whatever may refer back to the tween.
    virtual void Release() = 0;
    float EasedShare(double time) const;

    double duration;

private:
    friend class Sequence;

    static void AdvanceAll();
    void Advance();
    void Seek(double to);
    void ShowRounds(double from, double to);
    double FullDuration() const;
    bool HasLostTarget() const { return hasTarget && !target.Lock(); }

    Weak<Engine::EngineObject> target;
    TweenCallback onPlay;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    Ease ease;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    double delay = 0;
    double waited = 0;
    double position = 0;
    bool hasTarget = false;
    bool isOnRealTime = false;
    bool killsItself = true;
    bool isPlaying = true;
    bool hasAnnouncedPlay = false;
    bool isComplete = false;
    bool isKilled = false;
    /// A sequence drives it, and not the frames.
    bool isNested = false;
};

/// Moves one value from what it is when the tween begins to an end value.
class REFLECT WRAPPED Tweener final : public Tween {
public:
    /// Takes the eased progress.
    using Step = std::function<void(float)>;
    /// `begin` runs once, after the delay, and reads the starting value.
    HIDDEN Tweener(std::function<Step()> begin, float duration);

    static Ref<Tweener> To(const Delegate<float()>& getter, const Action<float>& setter, float endValue,
                           float duration);

    template <class T>
    static Ref<Tweener> Between(const std::function<T()>& get, const std::function<void(T)>& set, T end,
                                float duration) {
        const auto begin = [=]() -> Step {
            return [=, start = get()](float share) { set(share == 1 ? end : start + (end - start) * share); };
        };
        const Ref<Tweener> tweener = New<Tweener>(begin, duration);
        tweener->Launch();
        return tweener;
    }

private:
    void ShowAt(double time) override;
    void Release() override;

    std::function<Step()> begin;
    Step step;
};

}
