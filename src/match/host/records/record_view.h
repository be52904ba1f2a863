#pragma once

#include "platform/runtime/runtime.h"

#include <cstring>

namespace qx::FlatBuffers {

/// Bytes that never change, shared by all copies.
class REFLECT ByteBuffer {
public:
    ByteBuffer() = default;
    /// Both take a copy, in one allocation.
    explicit ByteBuffer(const Bytes& buffer) : ByteBuffer(std::span<const uint8_t>(buffer.Items())) {}
    HIDDEN explicit ByteBuffer(std::span<const uint8_t> bytes);

    PROPERTY int Length() const { return static_cast<int>(size); }
    HIDDEN std::span<const uint8_t> Data() const { return {reinterpret_cast<const uint8_t*>(words.get()), size}; }

private:
    /// Words, so that every field is aligned.
    HIDDEN std::shared_ptr<const uint32_t[]> words;
    HIDDEN size_t size = 0;
};

}

namespace qx::CoreGame::Entity {

/// The inside of every record handle: one table of a well-formed buffer, read in place. An empty view has no fields.
///
/// A reader takes a field's slot, and for a vector an index as well. What is absent gives 0 or none; an index outside
/// a vector that is there raises.
class RecordView {
public:
    using Index = std::optional<int>;

    RecordView() = default;
    /// The root of a buffer that the host has built itself.
    explicit RecordView(FlatBuffers::ByteBuffer finished);
    /// The root of any bytes; raises unless they pass the test.
    static RecordView CheckedRoot(const FlatBuffers::ByteBuffer& buffer, std::string_view tableName,
                                  bool (*isWellFormed)(std::span<const uint8_t>));

    const FlatBuffers::ByteBuffer& Buffer() const { return buffer; }

    template <class T>
    T Scalar(int slot, Index index = {}) const {
        using Stored = std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>;
        return static_cast<T>(Struct<Stored>(slot, index).value_or(Stored()));
    }
    template <class T>
    std::optional<T> Struct(int slot, Index index = {}) const {
        const uint8_t* place = Find(slot, index, sizeof(T));
        if (!place)
            return std::nullopt;
        T value;
        std::memcpy(&value, place, sizeof(T));
        return value;
    }
    template <class T>
    std::optional<T> Table(int slot, Index index = {}) const {
        const uint8_t* place = Find(slot, index, sizeof(uint32_t));
        return place ? std::optional(T(TableAt(place))) : std::nullopt;
    }
    std::optional<std::string> Text(int slot) const;
    int Length(int slot) const;
    /// A copy of the elements of a text or a vector.
    Bytes RawBytes(int slot, size_t elementSize) const;

private:
    struct Elements {
        const uint8_t* first = nullptr;
        size_t count = 0;
    };

    const uint8_t* Find(int slot, Index index, size_t elementSize) const;
    Elements ElementsOf(int slot) const;
    RecordView TableAt(const uint8_t* offset) const;

    FlatBuffers::ByteBuffer buffer;
    /// Points into the buffer. It counts only while that is held: a view that was moved from is empty.
    const uint8_t* table = nullptr;
};

}
