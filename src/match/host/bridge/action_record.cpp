/*
 * Turns the script's description of one athlete's action into a finished Action record. The
 * arguments are read from the Lua stack, then the record is built from the inside out in a leased
 * builder: start frame, ball touches, details of the action, the athlete's action around them, and
 * last the outer table. A lookup table picks the detail builder by the name the script gives. The
 * order matters because FlatBuffers does not allow one table to be started while another is open.
 */
#include "foundation/logging/log.h"
#include "match/host/bridge/action_details.h"
#include "platform/engine/animator/state_hash.h"

namespace qx {

namespace {

using flatbuffers::Offset;

constexpr float secondsPerAnimationFrame = 0.1f;

/// The members of a blend share one state, whose name lacks their last "_" and what follows it.
int NameHash(std::string_view type, std::string_view name) {
    // Hashed once, on the first call, then passed along with each state name.
    static const int layer = Engine::StateHash("Base Layer.");
    const bool isBlend = type == "BlendTurnMove" || type == "BlendForward";
    // For a blend, "Turn_Left_90" becomes "Turn_Left". A blend name without "_" stays whole, since
    // rfind then gives npos and substr takes everything.
    return Engine::StateHash(isBlend ? name.substr(0, name.rfind('_')) : name, layer);
}

/// How the simulation has moved and turned an animation's touches.
class TouchAdjustment {
public:
    explicit TouchAdjustment(const ScriptTable& animation) {
        const ScriptTable rotation = animation.Push("rotationAdjustment");
        // Without a rotation the position adjustment is not read either, and touches stay where
        // the animation has them.
        if (rotation.IsNil())
            return;
        angle = static_cast<float>(rotation.AsNumber());
        shift = animation.Vector("positionAdjustment");
    }

    Engine::Vector2 Apply(Engine::Vector2 point) const {
        // Tests whether an angle was given, not whether it is zero: with an angle of 0 the shift
        // still applies.
        if (!angle)
            return point;
        // The shift comes before the turn. With point (1, 0), shift (1, 0) and a quarter turn, (2,
        // 0) becomes (0, 2); turning first would give (1, 1).
        const auto [x, y] = point + shift;
        const float cosine = std::cos(*angle);
        const float sine = std::sin(*angle);
        return {cosine * x - sine * y, sine * x + cosine * y};
    }

private:
    // In radians, as std::cos and std::sin take it. Empty means that there is no adjustment at
    // all.
    std::optional<float> angle;
    Engine::Vector2 shift;
};

struct TouchKeys {
    std::string_view position, height, frame;
};

constexpr TouchKeys firstTouch{"firstTouchBallPosition", "firstTouchBallHeight", "firstTouch"};
constexpr TouchKeys lastTouch{"lastTouchBallPosition", "lastTouchBallHeight", "lastTouch"};

Offset<Wire::BallOffset> BuildTouch(RawBuilder& builder, const ScriptTable& info, const TouchKeys& keys,
                                    const TouchAdjustment& adjustment) {
    const Engine::Vector2 plane = adjustment.Apply(info.Vector(keys.position));
    // The script's plane is x and y, while the record has height as its second component, so the
    // plane's y goes third.
    const Wire::Vector3 offset(plane.x, info.Float(keys.height), plane.y);
    const float frame = info.Float(keys.frame);
    // The frame is stored both as seconds and as a share of the animation: frame 6 of 24 gives 0.6
    // s and 0.25.
    return Wire::CreateBallOffset(builder, &offset, frame * secondsPerAnimationFrame, frame / info.Float("totalFrame"));
}

/// What the builder of a detail table reads, and writes to.
struct DetailSource {
    RawBuilder& builder;
    ScriptTable output;
    std::string_view animationName;
};

// Build is a template argument, so each instance is a plain function that fits Kind::build. Union
// drops the table's type, letting one pointer type serve all the details.
template <auto Build>
Offset<void> Detail(const DetailSource& source) {
    return Build(source.builder, source.output).Union();
}

Offset<void> SaveDetail(const DetailSource& source) {
    return ActionDetails::Save(source.builder, source.output, source.animationName).Union();
}

// The defaults describe an action without details, which is also what an unknown name gets.
struct Kind {
    std::string_view outputName;
    Wire::ActionType type = Wire::ActionType::None;
    /// The field of AthleteAction that takes the details.
    flatbuffers::voffset_t field = 0;
    Offset<void> (*build)(const DetailSource&) = nullptr;
};

using enum Wire::ActionType;
using Fields = Wire::AthleteAction;

// Script names and record types do not always match: "PreShoot" becomes Shoot, and "Shoot" becomes
// PostShoot. "Foul" shares the type and details of "Steal". The last two rows have no details, but
// being listed keeps their names from being logged as unknown.
constexpr Kind kinds[] = {
    {"Dribble", Dribble, Fields::VT_DRIBBLEACTION, Detail<ActionDetails::Dribble>},
    {"Pass", Pass, Fields::VT_PASSACTION, Detail<ActionDetails::Pass>},
    {"PreShoot", Shoot, Fields::VT_SHOOTACTION, Detail<ActionDetails::Shoot>},
    {"Shoot", PostShoot, Fields::VT_POSTSHOOTACTION, Detail<ActionDetails::PostShoot>},
    {"Catch", Catch, Fields::VT_CATCHACTION, Detail<ActionDetails::Catch>},
    {"Intercept", Intercept, Fields::VT_INTERCEPTACTION, Detail<ActionDetails::Intercept>},
    {"Steal", Steal, Fields::VT_STEALACTION, Detail<ActionDetails::Steal>},
    {"Foul", Steal, Fields::VT_STEALACTION, Detail<ActionDetails::Steal>},
    {"Save", Save, Fields::VT_SAVEACTION, SaveDetail},
    {"ManualOperate", ManualOperate, Fields::VT_MANUALOPERATEACTION, Detail<ActionDetails::ManualOperate>},
    {"ManualDefenseOperate", ManualDefenseOperate, Fields::VT_MANUALDEFENSEOPERATEACTION,
     Detail<ActionDetails::ManualDefenseOperate>},
    {"ManualDefenseOperateEnd", ManualDefenseOperateEnd},
    {"ManualDefenseOperateFallback", None},
};

// An unknown name does not stop the record: the action is still sent, with type None.
Kind KindNamed(std::string_view name) {
    const auto* kind = std::ranges::find(kinds, name, &Kind::outputName);
    if (kind != std::end(kinds))
        return *kind;
    Log::Error("unknown action: {}", name);
    return {};
}

/// An athlete without an output action may still be closing an opponent down.
Offset<Wire::AthleteAction> BuildMove(RawBuilder& builder, const ScriptTable& closing) {
    if (closing.IsNil())
        return Wire::CreateAthleteAction(builder);
    const auto move = Wire::CreateMoveAction(builder, closing.Slot("onfieldId"));
    return Wire::CreateAthleteAction(builder, Move, Wire::ManualDefenseResult::None, move);
}

Offset<Wire::AthleteAction> BuildAthleteAction(RawBuilder& builder, const ScriptTable& athlete,
                                               std::string_view animationName) {
    const ScriptTable output = athlete.Push("outputActionStatus");
    if (output.IsNil())
        return BuildMove(builder, athlete.Push("closing"));
    const auto defenseResult = output.Code<Wire::ManualDefenseResult>("manualDefenseResult");
    const Kind kind = KindNamed(output.PushText("name"));
    // Must run before the builder below opens its table, as the details are a table themselves.
    const Offset<void> detail = kind.build ? kind.build({builder, output, animationName}) : Offset<void>();

    Wire::AthleteActionBuilder action(builder);
    // AddOffset writes nothing for a null offset, so the field number 0 of a kind without details
    // is never used.
    builder.AddOffset(kind.field, detail);
    action.add_AthleteActionType(kind.type);
    action.add_ManualDefenseResult(defenseResult);
    return action.Finish();
}

}

Entity::Action DataProvider::ParseAction(lua_State* L) {
    // Read before anything is pushed, which would take the place of a missing argument.
    const auto startTime = static_cast<float>(lua_tonumber(L, 3));
    const bool startsNormalPlay = lua_toboolean(L, 4);
    const int top = lua_gettop(L);

    const ScriptTable athlete(L, 2);
    const ScriptTable animation = athlete.Push("currentAnimation");
    // Checked before the lease is taken, so this error is raised while no builder is held.
    if (animation.IsNil())
        RaiseScriptError(L, "an action needs a 'currentAnimation' for its ActionStartFrame");
    const ScriptTable info = animation.Push("animationInfo");
    const std::string_view name = info.PushText("name");

    const BuilderLease lease;
    const auto start = Wire::CreateFrame(*lease, startTime, athlete.Point("position"), athlete.Point("bodyDirection"));
    const bool hasBall = animation.Flag("hasBall");
    // These stay null without the ball, and both fields are then absent from the record.
    Offset<Wire::BallOffset> first, last;
    if (hasBall) {
        const TouchAdjustment adjustment(animation);
        first = BuildTouch(*lease, info, firstTouch, adjustment);
        last = BuildTouch(*lease, info, lastTouch, adjustment);
    }
    const auto athleteAction = BuildAthleteAction(*lease, athlete, name);

    // From here until Finish only plain values and finished offsets may go into the builder.
    Wire::ActionBuilder action(*lease);
    action.add_NameHash(NameHash(animation.PushText("type"), name));
    action.add_TransitionDuration(animation.Float("transitionDuration"));
    action.add_ActionStartFrame(start);
    action.add_AthleteAction(athleteAction);
    action.add_FirstBallOffset(first);
    action.add_LastBallOffset(last);
    action.add_FocusType(athlete.Int("focusType"));
    action.add_IsWithBallAction(hasBall);
    action.add_IsStartOnNormalPlayOn(startsNormalPlay);
    // Drops whatever the reads above left on the stack, leaving the caller's arguments. It comes
    // after the last use of name, which is only a view of its text.
    lua_settop(L, top);
    return FinishRecord<Entity::Action>(*lease, action.Finish());
}

}
