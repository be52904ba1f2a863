/*
 * Forwards gesture demonstrations to the instruction hand and, in a training camp match, judges
 * whether the user's own gesture ended close enough to the demonstrated one. Starting and stopping
 * pass through one check on the hand, the model and the team level, and are dropped silently when
 * it fails. The training camp test uses its own conditions and leaves the level out.
 */
#include "match/hud/fight_menu_manager.h"

#include "match/manual/gesture/instruction_hand.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

namespace {

// Beyond this team level the user is taken to know the gestures.
constexpr int HandInstructionMaxLevel = 10;

/// The model taken at start, or the match's own before that.
Ref<Models::MatchInfoModel> MatchModel(const FightMenuManager& hud) {
    return hud.matchInfoModel ? hud.matchInfoModel : Models::MatchInfoModel::Built();
}

/// The hand is offered while the user's team level is at most 10.
bool IsHandInstructionShown(const FightMenuManager& hud) {
    // Level 10 still gets the hand and level 11 does not. A missing hand, model or team counts as
    // not shown, which is what lets the callers use instructionHand without a check of their own.
    const Ref<Models::MatchInfoModel> model = MatchModel(hud);
    const Ref<Models::Team> team = model ? model->PlayerTeam() : nullptr;
    return hud.instructionHand && team && team->PlayerLevel() <= HandInstructionMaxLevel;
}

}

// The overloads share the same check and differ only in how they describe the path. The argument
// types pick one, so swapping Vector2 for Vector3 can select another form of the instruction.
void FightMenuManager::StartHandInstruction(Vector3 lineStartPos, Vector3 lineEndPos, Vector3 handStartPos,
                                            Vector3 handEndPosition, float lineWidth) {
    PATCHABLE(lineStartPos, lineEndPos, handStartPos, handEndPosition, lineWidth);
    if (IsHandInstructionShown(*this))
        instructionHand->StartInstruction(lineStartPos, lineEndPos, handStartPos, handEndPosition, lineWidth);
}

void FightMenuManager::StartHandInstruction(Vector3 startPos, Vector3 endPos, Vector2 intersectStartPoint,
                                            Vector2 intersectEndPoint, float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth, isLeftCurve);
    if (IsHandInstructionShown(*this))
        instructionHand->StartInstruction(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth,
                                          isLeftCurve);
}

void FightMenuManager::StartHandInstruction(Vector3 startPos, Vector3 endPos, float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, lineWidth, isLeftCurve);
    if (IsHandInstructionShown(*this))
        instructionHand->StartInstruction(startPos, endPos, lineWidth, isLeftCurve);
}

void FightMenuManager::StartHandInstruction(Vector2 startPos, Vector2 endPos) {
    PATCHABLE(startPos, endPos);
    if (IsHandInstructionShown(*this))
        instructionHand->StartInstruction(startPos, endPos);
}

// A stop passes the same check as a start, so it reaches the hand only while the level is within
// the limit.
void FightMenuManager::StopHandInstruction() {
    PATCHABLE();
    if (IsHandInstructionShown(*this))
        instructionHand->StopInstruction();
}

bool FightMenuManager::TestHandInstructionInTrainingCamp(Vector2 endPosition, float threshold) {
    PATCHABLE(endPosition, threshold);
    const Ref<Models::MatchInfoModel> model = MatchModel(*this);
    // With nothing to compare against, or outside a training camp match, the gesture is accepted.
    if (!model || !model->IsTrainingCampMatch() || !instructionHand)
        return true;
    // Both points must be in the hand's canvas coordinates. The limit itself still passes: with a
    // threshold of 50, a distance of 50 returns true and 51 returns false.
    if (Vector2::Distance(endPosition, instructionHand->canvasEndPos()) > threshold) {
        OnFailToObeyHandInstructionInTrainingCamp();
        return false;
    }
    return true;
}

void FightMenuManager::OnFailToObeyHandInstructionInTrainingCamp() {
    PATCHABLE();
}

}
