#pragma once

#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/match_models.h"

// A match scene for the commentary's tests: the sample's match model, a hub whose match information maps slot i of
// the user's team to athlete i + 1 and slot 11 + j of the opponent's to athlete 15 + j, and 22 athletes standing far
// off the pitch until a test places them.
namespace qx::Testing {

inline Entity::MatchInfo CommentaryMatchInfo(bool isPlayerOnNorth) {
    std::vector<int> ids;
    ids.reserve(22);
    for (int slot = 0; slot < 22; ++slot)
        ids.push_back(slot < 11 ? slot + 1 : slot + 4);
    flatbuffers::FlatBufferBuilder builder;
    const auto list = builder.CreateVector(ids);
    const auto info = Entity::Wire::CreateMatchInfo(builder, Entity::Wire::FoulType::Invalid, nullptr, 0, 0, 0, 0, 0, 0,
                                                    Entity::Wire::MatchStage::FirstHalf, isPlayerOnNorth, false, 0, 0,
                                                    false, 0, list);
    return Entity::FinishRecord<Entity::MatchInfo>(builder, info);
}

struct CommentaryPitch {
    /// The chunk may change `description` before it builds the model.
    explicit CommentaryPitch(std::string_view build = "build()") {
        RunMatch(build);
        for (const auto& [name, y] : {std::pair("Goal1", 55.0f), std::pair("Goal2", -55.0f)})
            New<Engine::SceneObject>(name)->transform()->position(Engine::Vector3(0, 0, y));
        hub = New<Engine::SceneObject>("GameHub")->AddComponent<GameHub>();
        // Out of its start, which opens the match.
        RunFrames();
        hub->matchInfo = CommentaryMatchInfo(false);
        for (int slot = 0; slot < 22; ++slot) {
            hub->players[slot] = New<Engine::SceneObject>("athlete")->transform();
            Place(slot, 200 + 3.0f * slot, 200);
        }
    }
    void Place(int slot, float x, float y) const { hub->players[slot]->position(Engine::Vector3(x, 0, y)); }

    Ref<GameHub> hub;
};

}
