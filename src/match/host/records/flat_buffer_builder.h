#pragma once

#include "platform/runtime/runtime.h"

namespace qx::FlatBuffers {

/// No record grows beyond this many bytes.
inline constexpr size_t maxRecordSize = 64 << 20;

/// Raises unless a record of `size` bytes can take `added` more.
void RequireRoom(size_t size, size_t added);

/// The builder that scripts use, mostly through the operations of the record types. A call out of turn raises and
/// changes nothing, and Clear always starts afresh. An offset is a number that stands for something created since the
/// last Clear; where a field takes one, 0 leaves the field out. Calls from two threads take turns.
class REFLECT FlatBufferBuilder final : public Object {
public:
    /// A field of the table of that name.
    struct Place {
        std::string_view table;
        int slot;
    };

    explicit FlatBufferBuilder(int initialSize);
    ~FlatBufferBuilder() override;

    void Clear();
    int CreateString(const std::optional<std::string>& s);
    /// These three add an element to the open vector, which is filled from its last element to its first.
    void AddInt(int x);
    void AddShort(int16_t x);
    void AddOffset(int off);
    int EndVector();
    void Finish(int rootTable);
    /// A copy of the finished buffer.
    Bytes SizedByteArray() const;

    // For the record types. Kinds are named as in the schema, by texts that last.

    HIDDEN void StartTable(std::string_view table);
    template <class T>
    void AddField(Place place, T value);
    HIDDEN void AddOffsetField(Place place, std::string_view kind, int offset);
    HIDDEN void AddStructField(Place place, std::string_view kind, int offset);
    HIDDEN int EndTable(std::string_view table, std::initializer_list<int> requiredSlots);
    HIDDEN void StartVector(std::string_view elementKind, size_t elementSize, int count);
    /// The next element of the open vector, or the value of the struct field that is added next.
    HIDDEN int CreateStruct(std::string_view kind, std::initializer_list<float> components);

private:
    struct State;

    HIDDEN const std::unique_ptr<State> state;
};

}
