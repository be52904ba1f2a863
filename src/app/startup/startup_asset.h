#pragma once

#include "platform/engine/scene/engine_object.h"

namespace qx {

/// A data asset with hooks around the start-up, which the client itself never calls.
class REFLECT StartupAsset : public Engine::DataAsset {
public:
    virtual void BeforeInit() {}
    virtual void AfterInit() {}
};

class REFLECT ClientStartupAsset final : public StartupAsset {};

}
