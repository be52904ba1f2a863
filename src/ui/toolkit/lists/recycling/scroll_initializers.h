#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Engine::UI {

/// The data source of a QuarrixScrollRect. All indices start at 0.
class REFLECT QuarrixScrollInitializer : public Behaviour {
public:
    /// The asset path of each cell template. With no array (nullptr) the view is not initialised.
    virtual Array<std::optional<std::string>> GetCellPrefabPaths() = 0;
    virtual int GetCellCount() = 0;
    /// The cell's template, as a position among the paths.
    virtual int GetCellPrefabIndex(int cellIndex) = 0;
    /// Whether GetCellDynamicSize gives the cells' sizes, in place of their templates.
    virtual bool IsCellDynamicSize() { return false; }
    virtual Vector2 GetCellDynamicSize([[maybe_unused]] int cellIndex) { return {}; }
};

/// On the root of a cell template: it learns what its instance shows.
class REFLECT QuarrixScrollItemInitializer : public Behaviour {
public:
    /// Once, when the instance is made.
    virtual void SetScrollInitializer(const Ref<QuarrixScrollInitializer>& scrollInitializer) = 0;
    /// Whenever the instance is given a cell, even the one that it showed last.
    virtual void OnIndexChanged(int index) = 0;
};

}
