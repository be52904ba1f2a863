#include "match/cutscenes/camera/camera_ctrl_utils.h"

namespace qx {

Engine::Vector3 CameraCtrlUtils::RotateYx(Engine::Vector3 v, float) {
    return v;
}

}
