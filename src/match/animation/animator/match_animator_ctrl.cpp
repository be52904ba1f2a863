#include "match/animation/animator/match_animator_ctrl.h"

#include "match/host/singletons.h"

namespace qx {

Ref<MatchAnimatorCtrl> MatchAnimatorCtrl::GetInstance() {
    return ProcessSingleton<MatchAnimatorCtrl>::Get();
}

void MatchAnimatorCtrl::AddGameHub(const Ref<GameHub>&) {}

void MatchAnimatorCtrl::RemoveGameHub(const Ref<GameHub>&) {}

void MatchAnimatorCtrl::End() {}

}
