/*
 * Shows an athlete's notices as a column of rising, fading items. AddBuff only queues;
 * BuffLateUpdate makes the next item once the newest, held in _currentBuffItemViewNode, has risen
 * past its own height, so that items don't overlap. Each item runs one tween sequence and reports
 * its end to the view, which returns it to the pool. When no item is showing and the queue is
 * empty, the view reports its own end through onAnimEnd.
 */
#include "match/hud/athlete_buff_views.h"

#include "match/hud/hud_view_helpers.h"
#include "match/hud/prefab_cache.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/tween/sequence.h"
#include "platform/engine/tween/shortcuts.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using HudView::Show;
using Tweening::ShortcutExtensions;

namespace {

// Null when there is no parent or the parent is not a RectTransform.
Ref<RectTransform> ParentRect(const Ref<RectTransform>& rect) {
    return rect && rect->parent() ? TryCast<RectTransform>(rect->parent()) : nullptr;
}

}

// Must come before PlayAnim, which reads the delay stored here. Picture 1 shows the up arrow, 2
// the down arrow, and any other value neither.
void AthleteBuffItemView::InitView(const std::string& text, int buffPic, float animDelay) {
    PATCHABLE(text, buffPic, animDelay);
    _animDelay = animDelay;
    if (buffText)
        buffText->text(text);
    if (upArrow)
        Show(upArrow->sceneObject(), buffPic == 1);
    if (downArrow)
        Show(downArrow->sceneObject(), buffPic == 2);
}

// The single tweens are only let go, because they were inserted in the sequence, which is killed
// as a whole.
void AthleteBuffItemView::KillTweens() {
    for (Ref<Tweening::Tween>* tween : {&minTween, &maxTween, &fadeTween})
        *tween = nullptr;
    if (sequence)
        sequence->Kill();
    sequence = nullptr;
}

// Resets all that an earlier run left on a pooled item (end flag, anchors, alpha, scale) before
// building the new sequence.
void AthleteBuffItemView::PlayAnim() {
    PATCHABLE();
    KillTweens();
    _isAnimEnd = false;
    const Ref<RectTransform> rect = rectTrans ? rectTrans : TryCast<RectTransform>(transform());
    if (!rect)
        return;
    rect->anchorMin(Vector2(0.5f, 0));
    rect->anchorMax(Vector2(0.5f, 0));
    if (canvasGroup)
        canvasGroup->alpha(1);
    sequence = Tweening::Sequence::Create();
    sequence->SetTarget(sceneObject());
    if (std::abs(_animDelay) < 1e-6f) {
        rect->localScale(Vector3::one());
    } else {
        // Zero scale hides the item during the delay while it stays active.
        rect->localScale(Vector3::zero());
        sequence->AppendInterval(_animDelay);
        const Weak<RectTransform> weak = rect;
        sequence->AppendCallback([weak] {
            if (const Ref<RectTransform> held = weak.Lock())
                held->localScale(Vector3::one());
        });
    }
    // Equals the delay, or 0 without one. All three tweens are inserted relative to it, so they
    // overlap instead of queuing.
    const float start = sequence->Duration();
    // Both anchors move together, so the item rises from the parent's bottom edge to its top
    // without being stretched.
    minTween = ShortcutExtensions::TweenAnchorMin(rect, Vector2(0.5f, 1), _animDuration);
    minTween->SetEase(Tweening::Ease::Linear);
    maxTween = ShortcutExtensions::TweenAnchorMax(rect, Vector2(0.5f, 1), _animDuration);
    maxTween->SetEase(Tweening::Ease::Linear);
    sequence->Insert(start, minTween);
    sequence->Insert(start, maxTween);
    if (canvasGroup) {
        fadeTween = ShortcutExtensions::TweenFade(canvasGroup, 0, _animDuration * 0.25f);
        fadeTween->SetEase(Tweening::Ease::Linear);
        // The fade fills the last quarter: with a duration of 2 and a delay of 0.5, the rise runs
        // from 0.5 to 2.5 and the fade from 2.0 to 2.5.
        sequence->Insert(start + _animDuration * 0.75f, fadeTween);
    }
    const Weak<AthleteBuffItemView> self = Ref<AthleteBuffItemView>(this);
    sequence->OnComplete([self] {
        if (const Ref<AthleteBuffItemView> item = self.Lock())
            item->OnAnimEnd();
    });
}

// Tells whether there is room below for the next item. In a parent 200 high, an item 40 high
// passes once its anchor is above 0.2. An ended or parentless item answers true, so that it
// doesn't block the queue.
bool AthleteBuffItemView::IsPosYGtHeight() {
    PATCHABLE();
    const Ref<RectTransform> rect = rectTrans ? rectTrans : TryCast<RectTransform>(transform());
    const Ref<RectTransform> parent = ParentRect(rect);
    if (_isAnimEnd || !parent)
        return true;
    return parent->rect().height * rect->anchorMin().y > rect->rect().height;
}

// Finds how far the item must have risen to leave index + 1 item heights below its anchor. For
// index 1, height 40 and parent 200 that is 80, a share of 0.4 of the duration; the linear ease
// lets a share of height serve as a share of time. The result is false if the item is already
// there.
bool AthleteBuffItemView::SnapAnimProgress(int index) {
    PATCHABLE(index);
    const Ref<RectTransform> rect = rectTrans ? rectTrans : TryCast<RectTransform>(transform());
    const Ref<RectTransform> parent = ParentRect(rect);
    if (_isAnimEnd || !parent)
        return true;
    const float parentHeight = parent->rect().height;
    const float a = parentHeight * rect->anchorMin().y;
    const float c = static_cast<float>(index + 1) * rect->rect().height;
    if (a >= c || parentHeight <= 0)
        return false;
    const float share = c / parentHeight;
    for (const Ref<Tweening::Tween>& tween : {minTween, maxTween, fadeTween})
        if (tween)
            tween->Goto(std::min(share, 1.0f) * _animDuration, true);
    return share >= 1;
}

void AthleteBuffItemView::OnAnimEnd() {
    PATCHABLE();
    // Set before the callback, so that whatever it calls already sees the item as ended.
    _isAnimEnd = true;
    if (onAnimEnd)
        onAnimEnd(Ref<AthleteBuffItemView>(this));
}

void AthleteBuffItemView::OnDestroy() {
    PATCHABLE();
    KillTweens();
}

void AthleteBuffView::AddBuff(int onfieldId, const std::string& buffText, int buffPic) {
    PATCHABLE(onfieldId, buffText, buffPic);
    athleteOnfieldId = onfieldId;
    _buffDatas.emplace_back(buffText, buffPic);
}

void AthleteBuffView::BuffLateUpdate() {
    PATCHABLE();
    // With no item in flight the first one starts after ANIM_DELAY; followers start without delay,
    // since the rise of the one before has spaced them.
    if (!_currentBuffItemViewNode) {
        CreateBuffItemView(ANIM_DELAY);
        if (!_currentBuffItemViewNode)
            return;
    }
    if (!_currentBuffItemViewNode->IsPosYGtHeight())
        return;
    const auto current = std::find(_buffItemViews.begin(), _buffItemViews.end(), _currentBuffItemViewNode);
    if (current != _buffItemViews.end() && current + 1 != _buffItemViews.end())
        _currentBuffItemViewNode = *(current + 1);
    else
        CreateBuffItemView(0);
}

void AthleteBuffView::CreateBuffItemView(float animDelay) {
    PATCHABLE(animDelay);
    if (_buffDatas.empty())
        return;
    // Copied, not referenced, because pop_front destroys the entry.
    const auto [text, pic] = _buffDatas.front();
    _buffDatas.pop_front();
    CreateBuffItemView(text, pic, animDelay);
}

void AthleteBuffView::CreateBuffItemView(const std::string& buffText, int buffPic, float animDelay) {
    PATCHABLE(buffText, buffPic, animDelay);
    const Ref<SceneObject> object =
        PrefabCache::AthleteBuffItemPool ? PrefabCache::AthleteBuffItemPool->GetObject() : nullptr;
    const Ref<AthleteBuffItemView> item = object ? object->GetComponent<AthleteBuffItemView>() : nullptr;
    if (!item)
        return;
    object->transform()->SetParent(transform(), false);
    Show(object, true);
    item->InitView(buffText, buffPic, animDelay);
    // Weak, so that the item's callback does not keep the view alive.
    const Weak<AthleteBuffView> self = Ref<AthleteBuffView>(this);
    item->onAnimEnd = [self](const Ref<AthleteBuffItemView>& ended) {
        if (const Ref<AthleteBuffView> view = self.Lock())
            view->OnBuffItemAnimEnd(ended);
    };
    // Played only after the text, delay and end callback are set.
    item->PlayAnim();
    _buffItemViews.push_back(item);
    _currentBuffItemViewNode = item;
}

void AthleteBuffView::OnBuffItemAnimEnd(const Ref<AthleteBuffItemView>& buffItemView) {
    PATCHABLE(buffItemView);
    if (!buffItemView)
        return;
    Show(buffItemView->sceneObject(), false);
    if (PrefabCache::AthleteBuffItemPool)
        PrefabCache::AthleteBuffItemPool->ReturnObject(buffItemView->sceneObject());
    std::erase(_buffItemViews, buffItemView);
    // Cleared so that BuffLateUpdate doesn't go on measuring an item that is back in the pool.
    if (_currentBuffItemViewNode == buffItemView)
        _currentBuffItemViewNode = nullptr;
    if (_buffItemViews.empty() && _buffDatas.empty())
        OnAnimEnd();
}

void AthleteBuffView::OnAnimEnd() {
    PATCHABLE();
    if (onAnimEnd)
        onAnimEnd(Ref<AthleteBuffView>(this));
}

}
