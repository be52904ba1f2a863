#pragma once

#include "match_records.h"
#include "platform/engine/scene/engine_object.h"

namespace qx {

/// A recorded stretch of a match. Its lists are none until Init. An `id` is an on-field slot: 0 to 10 are player1 to
/// player11, and 11 to 21 the opponents. Any other has no lists, and takes nothing.
class REFLECT PlayerActionAndFrameHolder final : public Engine::DataAsset {
public:
    using ActionList = List<CoreGame::Entity::Action>;
    using FrameList = List<CoreGame::Entity::Frame>;

    List<CoreGame::Entity::MatchKeyFrame> matchKeyFrameList = nullptr;
    ActionList player1ActionList = nullptr, player2ActionList = nullptr, player3ActionList = nullptr,
               player4ActionList = nullptr, player5ActionList = nullptr, player6ActionList = nullptr,
               player7ActionList = nullptr, player8ActionList = nullptr, player9ActionList = nullptr,
               player10ActionList = nullptr, player11ActionList = nullptr, opponent1ActionList = nullptr,
               opponent2ActionList = nullptr, opponent3ActionList = nullptr, opponent4ActionList = nullptr,
               opponent5ActionList = nullptr, opponent6ActionList = nullptr, opponent7ActionList = nullptr,
               opponent8ActionList = nullptr, opponent9ActionList = nullptr, opponent10ActionList = nullptr,
               opponent11ActionList = nullptr;
    FrameList player1FrameList = nullptr, player2FrameList = nullptr, player3FrameList = nullptr,
              player4FrameList = nullptr, player5FrameList = nullptr, player6FrameList = nullptr,
              player7FrameList = nullptr, player8FrameList = nullptr, player9FrameList = nullptr,
              player10FrameList = nullptr, player11FrameList = nullptr, opponent1FrameList = nullptr,
              opponent2FrameList = nullptr, opponent3FrameList = nullptr, opponent4FrameList = nullptr,
              opponent5FrameList = nullptr, opponent6FrameList = nullptr, opponent7FrameList = nullptr,
              opponent8FrameList = nullptr, opponent9FrameList = nullptr, opponent10FrameList = nullptr,
              opponent11FrameList = nullptr;
    List<CoreGame::Entity::BallFrame> ballFrameList = nullptr;
    List<CoreGame::Entity::TeamFrame> teamFrameList = nullptr;

    void Init();
    void AddAction(int id, const CoreGame::Entity::Action& action);
    void AddFrame(int id, const CoreGame::Entity::Frame& frame);
    ActionList GetActionListById(int id) const;
    FrameList GetFrameListById(int id) const;
    /// The times and events of the first and the last key frame; "Invalid" with fewer than two.
    std::string GetName() const;
};

}
