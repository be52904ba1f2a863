/*
 * Plays tweens and callbacks from a list sorted by start. The Add overloads place an item and
 * stretch the duration; the base class then drives ShowAt, which first takes back what a step
 * backwards has left behind and then seeks the items reached so far.
 */
#include "platform/engine/tween/sequence.h"

#include "platform/engine/frame/clock.h"
#include "platform/runtime/console.h"

namespace qx::Tweening {

namespace {

// Negative, infinite and NaN times become 0, which keeps the sort order and the duration well
// defined.
double Place(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

}

Ref<Sequence> Sequence::Create() {
    const Ref<Sequence> sequence = New<Sequence>();
    sequence->Launch();
    return sequence;
}

Ref<Sequence> Sequence::AppendInterval(float interval) {
    lastStart = duration;
    duration += Place(interval);
    return this;
}

// Searches nested sequences as well, so that Add can refuse a tween that would make a sequence
// contain itself.
bool Sequence::Holds(const Tween& tween) const {
    const RecursionGuard guard;
    return &tween == this || std::ranges::any_of(items, [&](const Item& item) {
        const Ref<Sequence> inner = TryCast<Sequence>(item.tween);
        return inner && inner->Holds(tween);
    });
}

Ref<Sequence> Sequence::Add(double start, const Ref<Tween>& tween) {
    const Ref<Sequence> inner = TryCast<Sequence>(tween);
    if (tween->isKilled || tween->isNested || tween->loops < 0 || (inner && inner->Holds(*this)))
        throw ArgumentException("This tween cannot be added to the sequence.");
    tween->isNested = true;
    const double place = Place(start);
    // The delay becomes part of the item's start, but Join must line up with the place before it.
    // Appended at 2 with a delay of 1, a tween starts at 3 while lastStart is set back to 2.
    Add({place + tween->delay, tween, nullptr});
    lastStart = place;
    return this;
}

Ref<Sequence> Sequence::Add(Item item) {
    if (isKilled) {
        if (item.tween)
            item.tween->Kill();
        return this;
    }
    lastStart = item.start = Place(item.start);
    duration = std::max(duration, item.start + (item.tween ? item.tween->FullDuration() : 0));
    items.insert(std::ranges::upper_bound(items, item.start, {}, &Item::start), item);
    return this;
}

// An item at 0 is never ahead of the time, so any step back resets it; otherwise its callback
// would not run again in the next round. Going back runs from the last item to the first, so where
// several tweens change one property, the earliest is undone last.
void Sequence::ShowAt(double time) {
    if (ease != Ease::Linear)
        time = EasedShare(time) * duration;
    // Callbacks may add items or kill the sequence, so each loop asks for the size anew.
    if (time < std::exchange(shownTime, time)) {
        for (size_t i = items.size(); i-- > 0 && i < items.size();) { // NOLINT(bugprone-inc-dec-in-conditions)
            const bool isBehind = Engine::IsBefore(time, items[i].start) || items[i].start == 0;
            if (isBehind && std::exchange(items[i].isReached, false) && items[i].tween)
                Ref(items[i].tween)->Seek(0);
        }
    }
    for (size_t i = 0; i < items.size() && !Engine::IsBefore(time, items[i].start); ++i) {
        // A copy, because a callback may change or empty the list. It also keeps the old
        // isReached, which tells whether the callback has run already.
        const Item item = items[i];
        items[i].isReached = true;
        if (item.tween)
            item.tween->Seek(std::max(0.0, time - item.start));
        else if (!item.isReached)
            Guarded("a sequence's callback", [&] { item.callback.Raise(); });
    }
}

void Sequence::Release() {
    for (const Item& item : std::exchange(items, {}))
        if (item.tween)
            item.tween->Kill();
}

}
