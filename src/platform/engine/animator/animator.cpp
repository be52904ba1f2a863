#include "platform/engine/animator/animator.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx::Engine {

namespace {

/// However fast a loop runs, one frame sends the events of no more rounds than this.
constexpr int MaxRoundsPerFrame = 8;

std::vector<Weak<Animator>> enabledAnimators;

/// The events from `from` up to but without `to`, in the order of their times.
std::vector<AnimationEvent> EventsBetween(const AnimationClip& clip, double from, double to) {
    const double length = std::max(0.0f, clip.length);
    const bool loops = clip.isLooping && length > 0;
    std::vector<std::pair<double, AnimationEvent>> due;
    const double firstRound = loops ? std::max(0.0, std::floor(from / length) - 1) : 0;
    for (int round = 0; round <= (loops ? MaxRoundsPerFrame : 0); ++round) {
        for (const AnimationEvent& event : clip.events.Items()) {
            const double start = loops ? (firstRound + round) * length : 0;
            if (const double time = start + std::clamp<double>(event.time, 0, length); time >= from && time < to)
                due.emplace_back(time, event);
        }
    }
    std::ranges::stable_sort(due, {}, &std::pair<double, AnimationEvent>::first);
    std::vector<AnimationEvent> events;
    events.reserve(due.size());
    for (auto& [time, event] : due)
        events.push_back(std::move(event));
    return events;
}

}

void Animator::Play(std::string_view clipName, int /*layer*/, float normalizedTime) {
    for (const Ref<AnimationClip>& clip : clips)
        if (clip && clip->name() == clipName)
            return Begin(clip, normalizedTime > 0 ? normalizedTime * clip->length : 0);
    Console::Warning(fmt::format("The animator of \"{}\" has no clip \"{}\".", name(), clipName));
}

float Animator::normalizedTime() const {
    return playing && playing->length > 0 ? static_cast<float>(elapsed / playing->length) : 0;
}

void Animator::OnEnable() {
    [[maybe_unused]] static const bool isInLoop =
        (FrameLoop::Add(FrameLoop::Phase::Animators, "animators", AdvanceAll), true);
    enabledAnimators.emplace_back(this);
}

void Animator::OnDisable() {
    std::erase_if(enabledAnimators, [this](const Weak<Animator>& animator) { return animator.Lock() == this; });
    if (!sceneObject()->activeInHierarchy())
        Begin(nullptr, 0);
}

void Animator::AdvanceAll() {
    for (const Weak<Animator>& weak : std::vector(enabledAnimators))
        if (const Ref<Animator> animator = weak.Lock(); animator && animator->isActiveAndEnabled())
            Guarded("an animator", [&] { animator->Advance(Time::deltaTime() * animator->speed); });
}

void Animator::Advance(float seconds) {
    if (!playing && clips && !clips.IsEmpty())
        Begin(clips[0], 0);
    if (!playing || !(seconds > 0))
        return;
    const double from = std::exchange(elapsed, elapsed + seconds);
    if (!playing->events)
        return;
    const int start = startCount;
    for (const AnimationEvent& event : EventsBetween(*playing, from, elapsed)) {
        if (startCount != start || IsDestroyed())
            return;
        if (!sceneObject()->SendMessage(event.functionName, event.stringParameter))
            Console::Warning(
                fmt::format("Nothing on \"{}\" takes the animation event {}.", name(), event.functionName));
    }
}

void Animator::Begin(const Ref<AnimationClip>& clip, double startTime) {
    playing = clip;
    elapsed = startTime;
    ++startCount;
}

}
