#include "match/hud/fight_menu_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

void FightMenuManager::StartHandInstruction(Engine::Vector3 lineStartPos, Engine::Vector3 lineEndPos,
                                            Engine::Vector3 handStartPos, Engine::Vector3 handEndPosition,
                                            float lineWidth) {
    PATCHABLE(lineStartPos, lineEndPos, handStartPos, handEndPosition, lineWidth);
}

void FightMenuManager::StartHandInstruction(Engine::Vector3 startPos, Engine::Vector3 endPos,
                                            Engine::Vector2 intersectStartPoint, Engine::Vector2 intersectEndPoint,
                                            float lineWidth, bool isLeftCurve) {
    PATCHABLE(startPos, endPos, intersectStartPoint, intersectEndPoint, lineWidth, isLeftCurve);
}

void FightMenuManager::StartHandInstruction(Engine::Vector3 startPos, Engine::Vector3 endPos, float lineWidth,
                                            bool isLeftCurve) {
    PATCHABLE(startPos, endPos, lineWidth, isLeftCurve);
}

void FightMenuManager::StartHandInstruction(Engine::Vector2 startPos, Engine::Vector2 endPos) {
    PATCHABLE(startPos, endPos);
}

void FightMenuManager::StopHandInstruction() {
    PATCHABLE();
}

bool FightMenuManager::TestHandInstructionInTrainingCamp(Engine::Vector2 endPosition, float threshold) {
    PATCHABLE(endPosition, threshold);
    return true;
}

void FightMenuManager::OnFailToObeyHandInstructionInTrainingCamp() {
    PATCHABLE();
}

}
