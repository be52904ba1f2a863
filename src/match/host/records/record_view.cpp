/*
 * Reads FlatBuffers records in place from a shared copy of their bytes. The public readers go
 * through Find, which locates a field by slot or an element by index, and ElementsOf, which opens
 * a text or vector. Nested tables become views on the same buffer. Bounds inside the bytes are not
 * checked on reading, so bytes from elsewhere must enter through CheckedRoot.
 */
#include "match/host/records/record_view.h"

#include <flatbuffers/flatbuffers.h>
#include <fmt/format.h>

namespace qx::FlatBuffers {

ByteBuffer::ByteBuffer(std::span<const uint8_t> bytes) : size(bytes.size()) {
    // The extra word covers a remainder: 10 bytes take 3 words. It also gives empty input a
    // non-null pointer.
    auto copy = std::make_shared_for_overwrite<uint32_t[]>(size / sizeof(uint32_t) + 1);
    std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(copy.get()));
    words = std::move(copy);
}

}

namespace qx::CoreGame::Entity {

namespace {

// An offset counts from its own place: 24 stored at byte 100 leads to byte 124.
const uint8_t* Follow(const uint8_t* offset) {
    return offset + flatbuffers::ReadScalar<flatbuffers::uoffset_t>(offset);
}

}

RecordView::RecordView(FlatBuffers::ByteBuffer finished)
    : buffer(std::move(finished)), table(Follow(buffer.Data().data())) {}

RecordView RecordView::CheckedRoot(const FlatBuffers::ByteBuffer& buffer, std::string_view tableName,
                                   bool (*isWellFormed)(std::span<const uint8_t>)) {
    // Must come before the view is built, because the constructor follows the root offset at once.
    if (!isWellFormed(buffer.Data()))
        throw ArgumentException(fmt::format("The bytes are no {} record.", tableName));
    return RecordView(buffer);
}

std::optional<std::string> RecordView::Text(int slot) const {
    const auto [first, count] = ElementsOf(slot);
    // An absent text gives none, while one of length 0 gives an empty string.
    return first ? std::optional(std::string(first, first + count)) : std::nullopt;
}

int RecordView::Length(int slot) const {
    return static_cast<int>(ElementsOf(slot).count);
}

Bytes RecordView::RawBytes(int slot, size_t elementSize) const {
    const auto [first, count] = ElementsOf(slot);
    return first ? Bytes(std::vector<uint8_t>(first, first + count * elementSize)) : nullptr;
}

const uint8_t* RecordView::Find(int slot, Index index, size_t elementSize) const {
    // Tests the buffer and not the table, since a moved-from view still has its old table pointer.
    if (!buffer.Data().data())
        return nullptr;
    if (!index) {
        const auto field = flatbuffers::FieldIndexToOffset(static_cast<flatbuffers::voffset_t>(slot));
        return reinterpret_cast<const flatbuffers::Table*>(table)->GetAddressOf(field);
    }
    const auto [first, count] = ElementsOf(slot);
    // The cast turns a negative index into a huge one, so one comparison catches both ends.
    if (first && static_cast<size_t>(*index) >= count)
        ThrowIndexOutOfRange(*index, count);
    return first ? first + *index * elementSize : nullptr;
}

RecordView::Elements RecordView::ElementsOf(int slot) const {
    const uint8_t* place = Find(slot, std::nullopt, 0);
    if (!place)
        return {};
    // The field leads to the element count, and the elements follow directly behind it.
    const uint8_t* count = Follow(place);
    return {count + sizeof(flatbuffers::uoffset_t), flatbuffers::ReadScalar<flatbuffers::uoffset_t>(count)};
}

RecordView RecordView::TableAt(const uint8_t* offset) const {
    // The copy shares the buffer, so the inner view stays valid after the outer one is gone.
    RecordView inner = *this;
    inner.table = Follow(offset);
    return inner;
}

}
