#include "match/manual/choice/transparent_player.h"

namespace qx {

using namespace Engine;

void TransparentPlayer::Show(Vector3 from, Vector3, bool, const ReachEndCallback&) {
    sceneObject()->SetActive(true);
    transform()->position(from);
}

void TransparentPlayer::UpdateEndPosition(Vector3) {}

void TransparentPlayer::Hide() {
    sceneObject()->SetActive(false);
}

}
