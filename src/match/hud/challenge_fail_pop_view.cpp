/*
 * Runs the timed retry prompt. Show resets the ring, number and tip, then StartAnimation drives
 * all moving parts from one tween of the ring's fill. The tween's end and the retry button both
 * lead to OnAnimationEnd, which hides the popup and raises the event; Exit hides it and gives the
 * match up without raising it. Button and tween callbacks hold the view weakly, and OnDestroy
 * removes the listeners and kills the tween.
 */
#include "match/hud/challenge_fail_pop_view.h"

#include "foundation/language/language_converter.h"
#include "match/hud/match_ui.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/tween/tween.h"
#include "ui/toolkit/images/quarrix_image.h"
#include "ui/toolkit/text/quarrix_text.h"
#include "ui/toolkit/widgets/quarrix_button.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void ChallengeFailPopView::Start() {
    const Weak<ChallengeFailPopView> weak(this);
    const auto bind = [&](const Ref<Engine::UI::QuarrixButton>& button, void (ChallengeFailPopView::*method)()) {
        if (!button)
            return;
        // The same handler object goes to AddListener and into the stored remover, so that the
        // listener added is the one taken off later.
        const Action<> handler([weak, method] {
            if (const Ref<ChallengeFailPopView> self = weak.Lock())
                ((*self).*method)();
        });
        button->onClick->AddListener(handler);
        unsubscribers.push_back([button, handler] { button->onClick->RemoveListener(handler); });
    };
    bind(exitBtn, &ChallengeFailPopView::Exit);
    bind(retryBtn, &ChallengeFailPopView::Retry);
    const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built();
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    // Without a model or match info the exit button is hidden, as if giving up were still locked.
    if (exitBtn)
        exitBtn->sceneObject()->SetActive(info && info->IsGiveUpMatchUnlocked());
}

void ChallengeFailPopView::OnDestroy() {
    // The exchange empties the member first, so no remover can run twice.
    for (const std::function<void()>& unsubscribe : std::exchange(unsubscribers, {}))
        unsubscribe();
    if (countdownFillTween)
        countdownFillTween->Kill();
}

void ChallengeFailPopView::Show() {
    sceneObject()->SetActive(true);
    if (countdownNum)
        countdownNum->text(std::to_string(countdownCount));
    // The tween reads its starting value from this fill, so it must be full before StartAnimation;
    // the last countdown may have left it at 0.
    if (countdownFill)
        countdownFill->fillAmount(1);
    if (tips)
        tips->text(LanguageConverter::GetLangValue("match_try_in_seconds", {std::to_string(countdownCount)}));
    StartAnimation();
}

void ChallengeFailPopView::StartAnimation() {
    // Two live tweens would both write the fill and the number, and each would end the popup.
    if (countdownFillTween)
        countdownFillTween->Kill();
    const Weak<ChallengeFailPopView> weak(this);
    const Weak<Engine::UI::QuarrixImage> fill(countdownFill);
    // Without a ring image the value starts at 1, so the number still counts down.
    const auto fillOf = [fill] {
        const Ref<Engine::UI::QuarrixImage> image = fill.Lock();
        return image ? image->fillAmount() : 1.0f;
    };
    const Ref<Tweening::Tweener> tween = Tweening::Tweener::To(
        Delegate<float()>(fillOf), Action<float>([weak](float value) {
            const Ref<ChallengeFailPopView> self = weak.Lock();
            if (!self)
                return;
            if (self->countdownFill)
                self->countdownFill->fillAmount(value);
            // The glow turns by the part already used up: a fill of 0.75 gives 0.25 × 360 = 90
            // degrees.
            if (self->effectGlow)
                self->effectGlow->localRotation(Quaternion::Euler(0, 0, (1 - value) * 360));
            // Rounded up, so a second counts until it is fully over: with 5 seconds, a fill of 0.5
            // is 2.5 and shows 3, and 0 appears only at the very end.
            if (self->countdownNum)
                self->countdownNum->text(
                    std::to_string(static_cast<int>(std::ceil(value * static_cast<float>(self->countdownCount)))));
        }),
        0, static_cast<float>(countdownCount));
    // The match clock stands still while the popup shows, so the countdown runs on real time.
    tween->SetEase(Tweening::Ease::Linear)->SetUpdate(true)->SetTarget(sceneObject());
    tween->OnComplete(Tweening::TweenCallback([weak] {
        if (const Ref<ChallengeFailPopView> self = weak.Lock())
            self->OnAnimationEnd();
    }));
    countdownFillTween = tween;
}

void ChallengeFailPopView::Hide() {
    // Completing the tween here would run OnAnimationEnd, which calls Hide itself and would raise
    // the event even after Exit.
    if (const Ref<Tweening::Tween> tween = std::exchange(countdownFillTween, nullptr))
        tween->Kill(false);
    sceneObject()->SetActive(false);
}

void ChallengeFailPopView::OnAnimationEnd() {
    // Hidden before the event, so a listener that calls Show again is not undone afterwards.
    Hide();
    onAnimationEnd.Raise();
}

void ChallengeFailPopView::Retry() {
    OnAnimationEnd();
}

void ChallengeFailPopView::Exit() {
    Hide();
    // The flag is set first, so that it already holds when the match interface handles the
    // give-up.
    if (const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built())
        model->IsGiveUpMatch(true);
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->OnGiveUpMatch();
}

}
