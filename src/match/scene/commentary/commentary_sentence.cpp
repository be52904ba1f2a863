/*
 * Keeps a queue of clips under one priority. The overloads that take a priority wrap their clips
 * in a temporary sentence, so that a single overload decides whether to join, replace or drop.
 */
#include "match/scene/commentary/commentary_sentence.h"

namespace qx {

void CommentarySentence::Append(const List<std::string>& clips) {
    if (!clips)
        return;
    // A copy, as the list may be this sentence's own.
    for (const std::string& clip : std::vector<std::string>(clips.Items()))
        commentaryList.Add(clip);
}

void CommentarySentence::Append(const std::string& clip, int priority) {
    const Ref<CommentarySentence> other = New<CommentarySentence>(priority);
    other->Append(clip);
    Append(other);
}

void CommentarySentence::Append(const List<std::string>& clips, int priority) {
    const Ref<CommentarySentence> other = New<CommentarySentence>(priority);
    other->Append(clips);
    Append(other);
}

void CommentarySentence::Append(const Ref<CommentarySentence>& other) {
    if (other->priority_ == priority_) {
        Append(other->commentaryList);
    } else if (other->priority_ > priority_) {
        // The index restarts because it counted clips of the old list. The list is now shared, so
        // a clip added to either sentence later shows up in both.
        commentaryList = other->commentaryList;
        currentIndex = 0;
        priority_ = other->priority_;
    }
}

// The index stays at the end once all is spoken, so clips joined afterwards are still returned.
std::optional<std::string> CommentarySentence::GetNextCommentary() {
    if (currentIndex >= commentaryList.Count())
        return std::nullopt;
    return commentaryList[currentIndex++];
}

}
