#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/delegate.h"
#include "platform/runtime/patch.h"

// The engine and model types that the settlement, quest and training views refer to by handle.
namespace qx::Engine {
class Animator;
class Camera;
class Canvas;
class RectTransform;
class RenderTexture;
class RuntimeAnimatorController;
class SkinnedMeshRenderer;
class RunningRoutine;
}

namespace qx::Engine::UI {
class Button;
class GridLayoutGroup;
class Image;
class RawImage;
class Text;
class Toggle;
}

namespace qx::Vesper {
class LuaTable;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
class MatchHighlightInfo;
class QuestCondition;
class QuestConditions;
}
