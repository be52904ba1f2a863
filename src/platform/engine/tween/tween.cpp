/*
 * Advances all launched tweens once a frame and turns elapsed time into shown states. AdvanceAll
 * calls Advance, which uses up the delay and passes the new position to Seek; Seek runs the
 * callbacks and has ShowRounds split the position into a round and a time within it for ShowAt.
 * Goto, Complete and sequences enter at Seek too. A killed tween stays in the list until the end
 * of the next AdvanceAll.
 */
#include "platform/engine/tween/tween.h"

#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

namespace qx::Tweening {

using namespace Engine;

namespace {

// These references keep a tween alive when its caller drops the result.
struct Launched {
    std::vector<Ref<Tween>> tweens;
};

void Call(const TweenCallback& callback) {
    Guarded("a tween's callback", [&] { callback.Raise(); });
}

// NaN and negative values become 0, and infinity becomes the largest float, so that durations stay
// finite.
double Seconds(float value) {
    return value > 0 ? std::min(value, std::numeric_limits<float>::max()) : 0;
}

}

Tween::Tween(double duration, Ease ease) : duration(duration), ease(ease) {}

void Tween::Launch() {
    Kept<Launched>().tweens.emplace_back(this);
    // Runs at the first launch only, so the frame loop and the shutdown are hooked up once.
    [[maybe_unused]] static const bool isInLoop = [] {
        FrameLoop::Add(FrameLoop::Phase::Tweens, "tweens", AdvanceAll);
        Shutdown::At(Shutdown::Stage::ReleaseObjects, [] { KillAll(); });
        return true;
    }();
}

Ref<Tween> Tween::SetEase(Ease value) {
    ease = value;
    return this;
}

Ref<Tween> Tween::SetDelay(float seconds) {
    delay = Seconds(seconds);
    return this;
}

// A count of 0 plays once, since a full duration of 0 would end the tween at once.
Ref<Tween> Tween::SetLoops(int count, LoopType type) {
    loops = count == 0 ? 1 : count;
    loopType = type;
    return this;
}

Ref<Tween> Tween::SetUpdate(bool isIndependentUpdate) {
    isOnRealTime = isIndependentUpdate;
    return this;
}

Ref<Tween> Tween::SetAutoKill(bool autoKillOnCompletion) {
    killsItself = autoKillOnCompletion;
    return this;
}

Ref<Tween> Tween::SetTarget(const Ref<EngineObject>& value) {
    target = value;
    // Tells a target that was destroyed from one that was never set; in both cases the weak
    // reference is empty.
    hasTarget = value.AsObject();
    return this;
}

Ref<Tween> Tween::OnPlay(TweenCallback action) {
    onPlay = std::move(action);
    return this;
}

Ref<Tween> Tween::OnUpdate(TweenCallback action) {
    onUpdate = std::move(action);
    return this;
}

Ref<Tween> Tween::OnComplete(TweenCallback action) {
    onComplete = std::move(action);
    return this;
}

void Tween::Pause() {
    isPlaying = false;
    hasAnnouncedPlay = false;
}

void Tween::Goto(float to, bool andPlay) {
    waited = delay;
    isPlaying = andPlay;
    Seek(Seconds(to));
}

// Goto shows the first state at once but counts the delay as over, so waited is cleared after it
// and the delay runs again.
void Tween::Restart() {
    Goto(0, true);
    waited = 0;
    hasAnnouncedPlay = false;
}

void Tween::Complete() {
    // An endless tween has an infinite full duration, which is no position to seek to.
    if (loops > 0)
        Seek(FullDuration());
}

// The flag is set before Release, so a nested call returns early. Clearing the callbacks breaks
// reference cycles through what they captured, and self keeps the tween alive meanwhile.
void Tween::Kill(bool complete) {
    const RecursionGuard guard;
    const Ref<Tween> self = this;
    if (complete && !isComplete)
        Complete();
    if (std::exchange(isKilled, true))
        return;
    onPlay = onUpdate = onComplete = nullptr;
    Release();
}

int Tween::KillAll(const Ref<EngineObject>& target, bool complete) {
    int count = 0;
    // Walks a copy, because completing a tween runs callbacks that may launch others and so grow
    // the list.
    for (const Ref<Tween>& tween : std::vector(Kept<Launched>().tweens)) {
        if (tween->isKilled || (target.AsObject() && tween->target.Lock().AsObject() != target.AsObject()))
            continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? FullDuration() : duration);
}

double Tween::FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

float Tween::EasedShare(double time) const {
    // Without a duration there is nothing to divide by, and the end state is shown.
    return duration > 0 ? Eased(ease, static_cast<float>(time / duration)) : 1;
}

// Goes by index and holds its own reference, since a launch in a callback may reallocate the
// vector. Erasing waits until after the loop to keep the indices right.
void Tween::AdvanceAll() {
    std::vector<Ref<Tween>>& tweens = Kept<Launched>().tweens;
    // Those that callbacks make wait for the next frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i)
        Ref(tweens[i])->Advance();
    std::erase_if(tweens, [](const Ref<Tween>& tween) { return tween->isKilled || tween->isNested; });
}

void Tween::Advance() {
    if (HasLostTarget())
        Kill();
    if (isNested || !IsPlaying())
        return;
    double seconds = isOnRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The delay takes its part of the frame first: with a delay of 1, waited at 0.75 and a frame
    // of 0.5, 0.25 goes to the delay and 0.25 moves the tween.
    const double pause = std::clamp(delay - waited, 0.0, seconds);
    waited += pause;
    seconds -= pause;
    // A tween without a duration finishes even in a frame that brings no time.
    if (!IsBefore(waited, delay) && (seconds > 0 || duration == 0))
        Seek(position + seconds);
}

void Tween::Seek(double to) {
    MainThread::Require("A tween");
    const RecursionGuard guard;
    const Ref<Tween> self = this;
    if (HasLostTarget())
        Kill();
    if (isPlaying && !std::exchange(hasAnnouncedPlay, true))
        Call(onPlay);
    // Seeking a complete tween to its end again does nothing, while seeking it back clears
    // isComplete and lets it play on.
    const bool reachesEnd = !IsBefore(to, FullDuration());
    if (isKilled || (reachesEnd && isComplete))
        return;

    const double from = std::exchange(position, reachesEnd ? FullDuration() : to);
    // Set before ShowRounds, which reads it.
    isComplete = reachesEnd;
    if (!Guarded("a tween", [&] { ShowRounds(from, position); }))
        Kill();
    Call(onUpdate);
    if (!reachesEnd)
        return;
    Call(onComplete);
    // The callback may have restarted it.
    if (isComplete && killsItself && !isNested)
        Kill();
}

void Tween::ShowRounds(double from, double to) {
    if (duration == 0)
        return ShowAt(0);
    // A time on a boundary belongs to the round that ends there: with a duration of 2, time 4 is
    // the end of round 1 and time 5 is 1 into round 2. The small offset absorbs rounding errors.
    const auto roundOf = [&](double time) { return std::max(0.0, std::ceil(time / duration - 1e-9) - 1); };
    const auto show = [&](double round, double time) {
        const bool isBackwards = loopType == LoopType::Yoyo && std::fmod(round, 2) == 1;
        if (!isKilled)
            ShowAt(isBackwards ? duration - time : time);
    };
    const double round = roundOf(to);
    // The round that is left runs to its end first, so that a sequence misses none of its callbacks.
    if (roundOf(from) < round)
        show(roundOf(from), duration);
    // A complete tween gets the exact duration, so rounding cannot keep it short of its end value.
    show(round, isComplete ? duration : std::clamp(to - round * duration, 0.0, duration));
}

Tweener::Tweener(std::function<Step()> begin, float duration)
    : Tween(Seconds(duration), Ease::Unset), begin(std::move(begin)) {}

Ref<Tweener> Tweener::To(const Delegate<float()>& getter, const Action<float>& setter, float endValue, float duration) {
    return Between<float>(getter, setter, endValue, duration);
}

void Tweener::ShowAt(double time) {
    // Emptied as it is called, so the starting value is read once. The step is copied below
    // because Release may clear the member while it runs.
    if (begin)
        step = std::exchange(begin, nullptr)();
    // A setter may kill the tween.
    if (const Step held = step; held && IsActive())
        held(EasedShare(time));
}

// Drops the closures and with them their references to the owner.
void Tweener::Release() {
    begin = nullptr;
    step = nullptr;
}

}
