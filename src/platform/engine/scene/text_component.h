#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// A component that shows a text.
class REFLECT ITextComponent {
public:
    virtual ~ITextComponent() = default;
    PROPERTY virtual std::string text() const = 0;
    virtual void text(std::string value) = 0;
};

}
