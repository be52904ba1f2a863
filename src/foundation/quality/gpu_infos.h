#pragma once

#include "platform/engine/scene/engine_object.h"

namespace qx {

/// A table from the names of graphics devices to values.
class REFLECT GPUInfos final : public Engine::DataAsset {
public:
    List<std::string> names;
    List<std::string> values;

    /// The row of this device; none where the table has none, and on the desktop.
    std::optional<std::string> GetValue() const;
    /// Neither Android nor the desktop has these models.
    bool IsIPhoneX() const { return false; }
    int GetIPhoneBigVersion() const { return 0; }

    /// How the table spells a device's name: a long one is cut.
    HIDDEN static std::string KeyOf(std::string_view deviceName);

    /// Raises for a repeated name or a missing value.
    void OnAfterDeserialize() override;

private:
    void OnBeforeSerialize() override;

    Dictionary<std::string, std::string> dict;
};

}
