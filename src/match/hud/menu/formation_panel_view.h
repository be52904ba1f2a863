#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {
class LuaBehaviour;
}

namespace qx::Vesper {
class LuaTable;
}

namespace qx::Engine::UI {
class Button;
}

namespace qx::CoreGame::UI::Models {
class MatchInfoModel;
}

namespace qx::CoreGame::UI::Views {

class FightMenuManager;

/// "InitView" of the pre-match formation views: the view's script table and its parameter table.
using LuaBehaviourInitFormationView REFLECT = Delegate<void(Ref<Vesper::LuaTable>, Ref<Vesper::LuaTable>)>;

/// Hosts the script-driven formation page during a match. A saved formation goes to the simulation through the
/// mailbox at once, and reaches the match models only when the simulation reports the substitution. Main thread
/// only.
class REFLECT WRAPPED PATCHED FormationPanelView final : public Engine::Behaviour {
public:
    /// The page's "InitView": its script table, the team's info table and the match type.
    using LuaBehaviourInitFormationView = Delegate<void(Ref<Vesper::LuaTable>, Ref<Vesper::LuaTable>, std::string)>;
    /// The page's "RefreshPage".
    using LuaBehaviourRefreshFormationView = Delegate<void(Ref<Vesper::LuaTable>)>;
    /// The page's "SaveFormation": the formation, the athletes' roles and the key players.
    using LuaBehaviourSaveFormation = Delegate<Ref<Vesper::LuaTable>(Ref<Vesper::LuaTable>)>;

    // Set in the template.
    Ref<LuaBehaviour> MatchFormationView;
    Ref<Engine::UI::Button> BackBtn;
    Ref<Engine::UI::Button> SaveBtn;

    Ref<Models::MatchInfoModel> matchInfoModel;
    Ref<FightMenuManager> fightMenuManager;
    /// Applies the last saved formation to the models; none before the first save.
    Action<> OnDeployedCallBack;

    /// The page's "InitView" with the user's team and the match type.
    void Init();
    /// The page's "RefreshPage".
    void Refresh();
    void BindAll();
    /// Hides the panel, and shows the control menu again while it is usable.
    void Back();
    /// Hands the page's formation to the simulation and keeps how to apply it once the simulation has taken it.
    void Save();

private:
    void Start() override;
};

}
