#pragma once

#include "platform/engine/canvas/widgets/dropdown.h"

namespace qx::Engine::UI {

class REFLECT WRAPPED DropdownExt {
public:
    /// Spares scripts the choice between the two forms of AddOptions.
    EXTENSION static void AddTextOptions(const Ref<Dropdown>& dropdown, const List<std::string>& options) {
        dropdown->AddOptions(options);
    }
};

}
