#pragma once

#include "platform/engine/tween/tween.h"

namespace qx::Tweening {

/// Tweens and callbacks on one time line. A tween that joins it is played by it alone, with the delay and loops that
/// it has by then; one that is killed, endless or in a sequence already is refused.
class REFLECT WRAPPED Sequence final : public Tween {
public:
    HIDDEN Sequence() : Tween(0, Ease::Linear) {}
    static Ref<Sequence> Create();

    // Each of these gives the sequence back.
    Ref<Sequence> Append(const Ref<Tween>& tween) { return Add(duration, tween); }
    /// Starts together with the tween or callback that was added last.
    Ref<Sequence> Join(const Ref<Tween>& tween) { return Add(lastStart, tween); }
    Ref<Sequence> Insert(float atPosition, const Ref<Tween>& tween) { return Add(atPosition, tween); }
    Ref<Sequence> AppendInterval(float interval);
    Ref<Sequence> AppendCallback(const TweenCallback& callback) { return Add({duration, nullptr, callback}); }
    Ref<Sequence> InsertCallback(float atPosition, const TweenCallback& callback) {
        return Add({atPosition, nullptr, callback});
    }

private:
    struct Item {
        double start;
        Ref<Tween> tween;
        TweenCallback callback;
        bool isReached = false;
    };

    Ref<Sequence> Add(double start, const Ref<Tween>& tween);
    Ref<Sequence> Add(Item item);
    bool Holds(const Tween& tween) const;
    void ShowAt(double time) override;
    void Release() override;

    /// By their start, and then in the order of adding.
    std::vector<Item> items;
    double lastStart = 0;
    double shownTime = 0;
};

}
