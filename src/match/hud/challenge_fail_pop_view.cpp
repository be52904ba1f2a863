#include "match/hud/challenge_fail_pop_view.h"

#include "platform/engine/tween/tween.h"

namespace qx::CoreGame::UI::Views {

void ChallengeFailPopView::Start() {}

void ChallengeFailPopView::OnDestroy() {}

void ChallengeFailPopView::Show() {}

void ChallengeFailPopView::StartAnimation() {}

void ChallengeFailPopView::Hide() {}

void ChallengeFailPopView::OnAnimationEnd() {}

void ChallengeFailPopView::Retry() {}

void ChallengeFailPopView::Exit() {}

}
