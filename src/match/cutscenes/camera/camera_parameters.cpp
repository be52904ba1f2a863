/*
 * Holds the goal points and the scripted camera moves in one set of tables, built on first use.
 * Each accessor goes through Tables, which calls Build when nothing is kept yet, so later calls
 * hand out the same move objects.
 */
#include "match/cutscenes/camera/camera_parameters.h"

#include "platform/runtime/threads/kept.h"

namespace qx {

using Engine::Vector3;

namespace {

// West is -x at both ends of the pitch, so the posts don't swap with the goal: z = 55 gives a
// westPole of (-3.66, 0, 55). All three points lie at ground height.
Dictionary<std::string, Vector3> Goal(float z) {
    Dictionary<std::string, Vector3> goal;
    goal.Add("center", {0, 0, z});
    goal.Add("westPole", {-CameraParameters::goalWidth, 0, z});
    goal.Add("eastPole", {CameraParameters::goalWidth, 0, z});
    return goal;
}

struct MoveTables {
    Array<Array<Ref<CameraMoveAction>>> firstKickOff;
    Array<Array<Ref<CameraMoveAction>>> gameOver;
    Dictionary<std::string, Vector3> north;
    Dictionary<std::string, Vector3> south;
};

MoveTables Build() {
    MoveTables tables;
    // One row of three 5 s moves, 15 s in total. None starts where the one before ended, so the
    // view jumps between them.
    tables.firstKickOff = Array<Array<Ref<CameraMoveAction>>>{Array<Ref<CameraMoveAction>>{
        New<CameraMoveAction>(Vector3(-45, 3, 0), Vector3(-40, 3, 0), Vector3(50, 14, 0), Vector3(50, 14, 0), 5.0f,
                              0.0f, 40.0f, true),
        New<CameraMoveAction>(Vector3(0, 9, -68), Vector3(0, 10, -63), Vector3(0, 8.5f, 34.5f), Vector3(0, 8.5f, 34.5f),
                              5.0f, 0.0f, 50.0f, true),
        New<CameraMoveAction>(Vector3(39, 5, -54), Vector3(39, 5, -55), Vector3(31, 4, -49), Vector3(31, 4, -48), 5.0f,
                              0.0f, 40.0f, true),
    }};
    // The camera stands still while its look-at point glides 32 m along z in 15 s.
    tables.gameOver = Array<Array<Ref<CameraMoveAction>>>{Array<Ref<CameraMoveAction>>{
        New<CameraMoveAction>(Vector3(44, 22, -55), Vector3(44, 22, -55), Vector3(-6, 6, -24), Vector3(-6, 6, 8), 15.0f,
                              0.0f, 40.0f, true),
    }};
    tables.north = Goal(55);
    tables.south = Goal(-55);
    return tables;
}

const MoveTables& Tables() {
    auto& tables = Kept<std::optional<MoveTables>>();
    // The empty optional marks tables not yet built; the returned reference points into the kept
    // object.
    if (!tables)
        tables = Build();
    return *tables;
}

}

Dictionary<std::string, Vector3> CameraParameters::northGate() {
    return Tables().north;
}

Dictionary<std::string, Vector3> CameraParameters::southGate() {
    return Tables().south;
}

Array<Array<Ref<CameraMoveAction>>> CameraParameters::firstKickOffCameraMoveActions() {
    return Tables().firstKickOff;
}

Array<Array<Ref<CameraMoveAction>>> CameraParameters::gameOverCameraMoveActions() {
    return Tables().gameOver;
}

}
