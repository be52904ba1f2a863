/*
 * Keeps the actions and frames of 22 on-field slots in separate named lists, and reaches them by
 * number through one table of member pointers. Init walks that table to create the lists; the Add
 * methods check the id and then go through the getters, which use the same table. GetName labels
 * the recording from its key frames alone.
 */
#include "match/host/records/player_action_and_frame_holder.h"

#include "platform/runtime/strings.h"

namespace qx {

namespace {

using Holder = PlayerActionAndFrameHolder;

struct SlotLists {
    Holder::ActionList Holder::* actions;
    Holder::FrameList Holder::* frames;
};

// The row number is the id, so the order matters: id 0 picks player1, and id 13 picks opponent3. A
// swapped row would file one athlete's records under another, and a new pair of lists needs a row
// for Init to create it.
constexpr SlotLists slots[] = {
    {&Holder::player1ActionList, &Holder::player1FrameList},
    {&Holder::player2ActionList, &Holder::player2FrameList},
    {&Holder::player3ActionList, &Holder::player3FrameList},
    {&Holder::player4ActionList, &Holder::player4FrameList},
    {&Holder::player5ActionList, &Holder::player5FrameList},
    {&Holder::player6ActionList, &Holder::player6FrameList},
    {&Holder::player7ActionList, &Holder::player7FrameList},
    {&Holder::player8ActionList, &Holder::player8FrameList},
    {&Holder::player9ActionList, &Holder::player9FrameList},
    {&Holder::player10ActionList, &Holder::player10FrameList},
    {&Holder::player11ActionList, &Holder::player11FrameList},
    {&Holder::opponent1ActionList, &Holder::opponent1FrameList},
    {&Holder::opponent2ActionList, &Holder::opponent2FrameList},
    {&Holder::opponent3ActionList, &Holder::opponent3FrameList},
    {&Holder::opponent4ActionList, &Holder::opponent4FrameList},
    {&Holder::opponent5ActionList, &Holder::opponent5FrameList},
    {&Holder::opponent6ActionList, &Holder::opponent6FrameList},
    {&Holder::opponent7ActionList, &Holder::opponent7FrameList},
    {&Holder::opponent8ActionList, &Holder::opponent8FrameList},
    {&Holder::opponent9ActionList, &Holder::opponent9FrameList},
    {&Holder::opponent10ActionList, &Holder::opponent10FrameList},
    {&Holder::opponent11ActionList, &Holder::opponent11FrameList},
};

// The bound follows the table's length. std::ssize is signed, so the comparison with a signed id
// is sound.
bool IsSlot(int id) {
    return id >= 0 && id < std::ssize(slots);
}

}

void PlayerActionAndFrameHolder::Init() {
    matchKeyFrameList = {};
    for (const auto& [actions, frames] : slots) {
        this->*actions = {};
        this->*frames = {};
    }
    ballFrameList = {};
    teamFrameList = {};
}

// Init must have run, since the list is none before it. The getter returns the list by value, so
// this relies on copies of a List sharing their elements.
void PlayerActionAndFrameHolder::AddAction(int id, const CoreGame::Entity::Action& action) {
    if (IsSlot(id))
        GetActionListById(id).Add(action);
}

void PlayerActionAndFrameHolder::AddFrame(int id, const CoreGame::Entity::Frame& frame) {
    if (IsSlot(id))
        GetFrameListById(id).Add(frame);
}

Holder::ActionList PlayerActionAndFrameHolder::GetActionListById(int id) const {
    return IsSlot(id) ? this->*slots[id].actions : nullptr;
}

Holder::FrameList PlayerActionAndFrameHolder::GetFrameListById(int id) const {
    return IsSlot(id) ? this->*slots[id].frames : nullptr;
}

std::string PlayerActionAndFrameHolder::GetName() const {
    // Tested first because front and back need an element.
    if (matchKeyFrameList.Count() < 2)
        return "Invalid";
    const auto& first = matchKeyFrameList.Items().front();
    const auto& last = matchKeyFrameList.Items().back();
    return Strings::Format("[{0}]{1}-[{2}]{3}", {first.Time(), first.MatchEvent(), last.Time(), last.MatchEvent()});
}

}
