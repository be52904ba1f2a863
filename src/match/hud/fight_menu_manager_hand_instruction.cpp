#include "match/hud/fight_menu_manager.h"

#include "match/manual/gesture/instruction_hand.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

namespace {

// Beyond this team level the user is taken to know the gestures.
constexpr int HandInstructionMaxLevel = 10;

}

Ref<Models::MatchInfoModel> FightMenuManager::MatchModel() const {
    return matchInfoModel ? matchInfoModel : Models::MatchInfoModel::Built();
}

bool FightMenuManager::IsHandInstructionShown() const {
    const Ref<Models::MatchInfoModel> model = MatchModel();
    const Ref<Models::Team> team = model ? model->PlayerTeam() : nullptr;
    return instructionHand && team && team->PlayerLevel() <= HandInstructionMaxLevel;
}

void FightMenuManager::StartHandInstruction(Vector3 lineStartPos, Vector3 lineEndPos, Vector3 handStartPos,
                                            Vector3 handEndPosition, float lineWidth) {
    PATCHABLE(lineStartPos, lineEndPos, handStartPos, handEndPosition, lineWidth);
    if (IsHandInstructionShown())
        instructionHand->StartInstruction(lineStartPos, lineEndPos, handStartPos, handEndPosition, lineWidth);
}

void FightMenuManager::StartHandInstruction(Vector3 startPos, Vector3 endPos, Vector2 intersectStartPoint,
                                            Vector2 intersectEndPoint, float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth, isLeftCurve);
    if (IsHandInstructionShown())
        instructionHand->StartInstruction(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth,
                                          isLeftCurve);
}

void FightMenuManager::StartHandInstruction(Vector3 startPos, Vector3 endPos, float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, lineWidth, isLeftCurve);
    if (IsHandInstructionShown())
        instructionHand->StartInstruction(startPos, endPos, lineWidth, isLeftCurve);
}

void FightMenuManager::StartHandInstruction(Vector2 startPos, Vector2 endPos) {
    PATCHABLE(startPos, endPos);
    if (IsHandInstructionShown())
        instructionHand->StartInstruction(startPos, endPos);
}

void FightMenuManager::StopHandInstruction() {
    PATCHABLE();
    if (IsHandInstructionShown())
        instructionHand->StopInstruction();
}

bool FightMenuManager::TestHandInstructionInTrainingCamp(Vector2 endPosition, float threshold) {
    PATCHABLE(endPosition, threshold);
    const Ref<Models::MatchInfoModel> model = MatchModel();
    if (!model || !model->IsTrainingCampMatch() || !instructionHand)
        return true;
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
