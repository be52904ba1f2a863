#pragma once

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/text_component.h"

namespace qx::Fixtures {

class REFLECT Label final : public Engine::Component, public Engine::ITextComponent {
public:
    std::string text() const override { return shown; }
    void text(std::string value) override { shown = std::move(value); }

private:
    std::string shown;
};

}
