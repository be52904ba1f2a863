#pragma once

#include "app/binding/lua_table.h"
#include "platform/engine/scene/routine.h"

namespace qx {

/// Prepares a match, whose scene then starts the simulation. Main thread only.
class REFLECT WRAPPED MatchLoader {
public:
    using Encode = Delegate<std::string(Ref<Vesper::LuaTable>)>;
    using GetInitializer = Delegate<Ref<Vesper::LuaTable>(Ref<Vesper::LuaTable>)>;
    using LoadScene = Delegate<void(std::string scenePath)>;
    using LuaAction = Delegate<void()>;

    /// Resets the bridge, builds the match model from the description (without one, from the simulation's own
    /// initializer) and fills the mailbox. At the end of the frame it has the scripts load the loading scene.
    /// Raises while the previous match's worker is alive, which may still use the model.
    static void StartMatch(const Ref<Vesper::LuaTable>& data, bool isStartTrainingCamp);
    /// Completes the module "TrainingCampInitializer" of the chosen simulation, and starts a match from it.
    static void StartTrainingCampMatch(const std::string& scenesInfoName,
                                       const std::optional<std::string>& trainingBaseTableName, bool hasReward,
                                       int isRunGuideCore);
    /// Gives the simulation its initializer and the user's formation.
    static void InitEmulatorInput();
    static Engine::Routine LoadLoadingScene();

    PROPERTY static bool IsStartTrainingCamp() { return isTrainingCamp; }
    static void IsStartTrainingCamp(bool value) { isTrainingCamp = value; }

    /// True while the tutorial's variant of the simulation is selected.
    PROPERTY static bool IsRunGuideCore() { return isRunGuideCore; }
    static void IsRunGuideCore(bool value) { isRunGuideCore = value; }

    /// The tutorial's modules lie under "guideEmulator." in place of "emulator.".
    static std::string GetCoreVesperTablePath(std::string_view path);
    /// A module of the selected simulation, required in the menus' world; none for an empty path.
    static Ref<Vesper::LuaTable> GetCoreVesperTable(std::string_view path);
    /// The table as JSON, the form in which tables reach the simulation.
    HIDDEN static std::string ToJson(const Ref<Vesper::LuaTable>& table);

private:
    static inline bool isRunGuideCore = false;
    static inline bool isTrainingCamp = false;
};

}
