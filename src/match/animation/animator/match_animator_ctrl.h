#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

class GameHub;

/// The athletes' animator controllers and the clips streamed from asset bundles, for the whole process. Main thread
/// only.
class REFLECT WRAPPED MatchAnimatorCtrl final : public Object {
public:
    /// Which controller asset the athletes use.
    enum class MatchAnimatorCtrlType {
        None,
        Predict_and_run_d_ac,
        DeadBallTimePlayerAC,
        Null_predict_and_run_d_ac,
        Null_DeadBallTimePlayerAC
    };

    /// Made on first use.
    static Ref<MatchAnimatorCtrl> GetInstance();

    /// Gives the hub the override controller of its controller path, unless that is None.
    void AddGameHub(const Ref<GameHub>& hub);
    /// Does nothing: the hub keeps its controller.
    void RemoveGameHub(const Ref<GameHub>& hub);
    /// Releases the streamed clips and clears the animator caches, once loading has completed.
    void End();
};

}
