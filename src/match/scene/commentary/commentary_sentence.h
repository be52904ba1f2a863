#pragma once

#include "match_records.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// The clips of one spoken sentence, in order, and how far it has been spoken. A sentence of higher priority takes
/// over the rest of one of lower; one of lower is dropped; one of equal priority joins at the end.
class REFLECT CommentarySentence final : public Object {
public:
    explicit CommentarySentence(int priority) : priority_(priority) {}

    PROPERTY int priority() const { return priority_; }
    void priority(int value) { priority_ = value; }
    /// The playback has taken a clip of it.
    bool hasStarted = false;

    void Append(const std::string& clip) { commentaryList.Add(clip); }
    void Append(const List<std::string>& clips);
    void Append(const std::string& clip, int priority);
    void Append(const List<std::string>& clips, int priority);
    /// Takes the other's clips by the priority rule; a higher one's list is taken itself, not copied.
    void Append(const Ref<CommentarySentence>& other);
    /// The next clip to speak, or none at the end.
    std::optional<std::string> GetNextCommentary();
    List<std::string> GetCommentaryList() const { return commentaryList; }

private:
    List<std::string> commentaryList;
    int currentIndex = 0;
    int priority_;
};

/// A shot and the athlete who took it, kept together for the scripts; the commentary's rules keep the last shot
/// themselves.
class REFLECT CommentaryShootAction final : public Object {
public:
    CommentaryShootAction(const CoreGame::Entity::ShootAction& action, int playerId)
        : shootAction(action), shootPlayerId(playerId) {}

    CoreGame::Entity::ShootAction shootAction;
    int shootPlayerId;
};

}
