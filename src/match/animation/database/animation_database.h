#pragma once

#include "platform/runtime/runtime.h"

#include <animation_data_generated.h>

namespace qx {

/// A verified animation database. What it hands out is valid while it lives.
class AnimationDatabase final : public Object {
public:
    /// Keeps a copy of the bytes. Damaged ones raise FormatException.
    explicit AnimationDatabase(const Bytes& source);

    const AnimationData::Animations& Root() const { return *AnimationData::GetAnimations(bytes.data()); }

    // Null when there is no such entry.
    const AnimationData::Animation* RawDataByKey(int id) const { return ByKey(Root().RawData(), id); }
    const AnimationData::TagItem* TagByKey(int id) const { return ByKey(Root().Tag(), id); }
    const AnimationData::PoseItem* PoseByKey(const std::string& name) const {
        return ByKey(Root().Pose(), name.c_str());
    }
    const AnimationData::NextItem* NextByKey(int id) const { return ByKey(Root().Next(), id); }

    /// For any of the sorted vectors, present or not.
    template <class Table, class Key>
    static const Table* ByKey(const flatbuffers::Vector<flatbuffers::Offset<Table>>* tables, Key key) {
        return tables ? tables->LookupByKey(key) : nullptr;
    }

private:
    std::vector<uint8_t> bytes;
};

}
