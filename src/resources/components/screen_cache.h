#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Switches the parts of a parked screen off and on again, and remembers which were off before.
class REFLECT QrvGameObjectCache final : public Engine::Behaviour {
public:
    /// Animators, event systems, raycasters, script-bound components, cameras and canvases; videos all but stop.
    void SetEnabled(bool enabled);
    void SetItemsEnabled(const Array<Ref<Engine::Component>>& components, bool enabled);

private:
    /// The components' hash codes at the last parking, and whether each was on.
    List<int> keys;
    List<bool> values;
};

/// Only keeps what it names loaded.
class REFLECT QrvVantelUtilBehavBuiltinResourceContainer final : public Engine::Behaviour {
public:
    List<Ref<Engine::EngineObject>> BuiltinResRef;
    List<Ref<Engine::DataAsset>> ScriptableAssets;
};

}
