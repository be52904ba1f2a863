/*
 * Wraps the FlatBuffers library's builder so that scripts cannot drive it out of turn. Each public
 * call takes the lock, checks its request against the tracked state, and only then writes to the
 * raw builder. The phase moves from Idle into one open table or vector and back through Close,
 * which notes the new offset with its kind; later calls accept only offsets noted there. Children
 * must therefore be complete before the table or vector that refers to them is started. Finish
 * ends the cycle, after which the bytes can be copied out until Clear.
 */
#include "match/host/records/flat_buffer_builder.h"

#include <flatbuffers/flatbuffers.h>
#include <fmt/format.h>

#include <bitset>
#include <map>
#include <mutex>
#include <ranges>

namespace qx::FlatBuffers {

namespace {

enum class Phase { Idle, InTable, InVector, Finished };

template <class... Args>
[[noreturn]] void Refuse(fmt::format_string<Args...> format, Args&&... args) {
    throw InvalidOperationException("FlatBuffers: " + fmt::format(format, std::forward<Args>(args)...));
}

// The library addresses a field by its byte place in the vtable, whose first two 16-bit entries
// are sizes: slot 0 becomes 4, and slot 3 becomes 10.
flatbuffers::voffset_t FieldOf(FlatBufferBuilder::Place place) {
    return flatbuffers::FieldIndexToOffset(static_cast<flatbuffers::voffset_t>(place.slot));
}

size_t CheckedCapacity(int size) {
    if (size <= 0 || static_cast<size_t>(size) > maxRecordSize)
        throw ArgumentOutOfRangeException("The builder's initial size is out of range.");
    return static_cast<size_t>(size);
}

}

// The sum may equal maxRecordSize. Callers ask before they write, so a refusal leaves the buffer
// as it was.
void RequireRoom(size_t size, size_t added) {
    if (size + added > maxRecordSize)
        Refuse("the record is too large.");
}

/// The library only asserts on misuse, so all that it assumes is tracked here.
struct FlatBufferBuilder::State {
    struct Created {
        std::string kind;
        bool isTable;
    };
    /// A struct waits here until its field is added, so that unused ones cannot swell the table.
    struct PendingStruct {
        std::string_view kind;
        std::vector<float> components;
        int offset = 0;
    };

    explicit State(size_t capacity) : raw(capacity) {}

    void RequireIdle(size_t added) const {
        if (phase == Phase::Finished)
            Refuse("the buffer is finished; clear the builder first.");
        if (phase != Phase::Idle)
            Refuse("object serialization must not be nested.");
        RequireRoom(raw.GetSize(), added);
    }

    void RequireTable(std::string_view table) const {
        if (phase != Phase::InTable || openKind != table)
            Refuse("no {} is open.", table);
    }

    void RequireOffset(std::string_view kind, int offset) const {
        const auto found = created.find(offset);
        if (found == created.end() || found->second.kind != kind)
            Refuse("{} is not the offset of a {}.", offset, kind);
    }

    // The bit is set even if the value is later left out of the buffer as a default, so required
    // and repeated fields are judged by calls, not by bytes. The bitset itself raises for a slot
    // outside 0 to 63.
    void ClaimField(Place place) {
        RequireTable(place.table);
        if (addedSlots.test(place.slot))
            Refuse("field {} of {} is set already.", place.slot, place.table);
        addedSlots.set(place.slot);
    }

    void ClaimElement(std::string_view kind) {
        if (phase != Phase::InVector || openKind != kind)
            Refuse("no vector of {} is open.", kind);
        if (missingElements == 0)
            Refuse("the vector is full.");
        --missingElements;
    }

    // The raw buffer grows towards lower addresses, so the last component goes in first: pushing
    // z, y, x leaves x, y, z in memory.
    void Push(std::span<const float> components) {
        for (const float component : components | std::views::reverse)
            raw.PushElement(component);
    }

    // The shared end of strings, vectors and tables. Dropping the pending struct here keeps one
    // that was never added from reaching a later table.
    int Close(flatbuffers::uoffset_t offset, std::string kind) {
        // The phase must be read before it is reset below: InTable is what marks the offset as a
        // possible root for Finish.
        created[static_cast<int>(offset)] = {std::move(kind), phase == Phase::InTable};
        phase = Phase::Idle;
        pending = {};
        return static_cast<int>(offset);
    }

    std::mutex mutex;
    flatbuffers::FlatBufferBuilder raw;
    // Keyed by the offset handed to the script. A vector's kind is its element kind in brackets,
    // such as "[int]", so it cannot pass for a single element.
    std::map<int, Created> created;
    Phase phase = Phase::Idle;
    /// The open table, or the elements of the open vector.
    std::string_view openKind;
    flatbuffers::uoffset_t tableStart = 0;
    std::bitset<64> addedSlots;
    PendingStruct pending;
    int elementCount = 0;
    // Counts down with each element, while elementCount keeps the full length that EndVector must
    // write in front of them.
    int missingElements = 0;
};

FlatBufferBuilder::FlatBufferBuilder(int initialSize) : state(std::make_unique<State>(CheckedCapacity(initialSize))) {}

FlatBufferBuilder::~FlatBufferBuilder() = default;

void FlatBufferBuilder::Clear() {
    const std::lock_guard lock(state->mutex);
    state->raw.Clear();
    state->created.clear();
    state->pending = {};
    // The open kind, the slots and the counts may keep old values, because StartTable and
    // StartVector set what they need before it is read.
    state->phase = Phase::Idle;
}

int FlatBufferBuilder::CreateString(const std::optional<std::string>& s) {
    if (!s)
        throw ArgumentNullException("s");
    const std::lock_guard lock(state->mutex);
    state->RequireIdle(s->size());
    return state->Close(state->raw.CreateString(*s).o, "string");
}

void FlatBufferBuilder::StartVector(std::string_view elementKind, size_t elementSize, int count) {
    // Tested before the multiplication below, where a negative count would turn into a huge
    // unsigned size.
    if (count < 0)
        throw ArgumentOutOfRangeException("A vector's length cannot be negative.");
    const std::lock_guard lock(state->mutex);
    // The room for the whole vector is claimed here, so the single elements need no check: 3
    // elements of 4 bytes ask for 12.
    state->RequireIdle(count * elementSize);
    // No element needs more alignment than the length in front of them.
    state->raw.StartVector(count * elementSize, 1);
    state->phase = Phase::InVector;
    state->openKind = elementKind;
    state->elementCount = state->missingElements = count;
}

void FlatBufferBuilder::AddInt(int x) {
    const std::lock_guard lock(state->mutex);
    state->ClaimElement("int");
    state->raw.PushElement(x);
}

void FlatBufferBuilder::AddShort(int16_t x) {
    const std::lock_guard lock(state->mutex);
    state->ClaimElement("short");
    state->raw.PushElement(x);
}

void FlatBufferBuilder::AddOffset(int off) {
    const std::lock_guard lock(state->mutex);
    // Comes before the claim, so that a wrong offset does not use up an element. The claim then
    // compares openKind with itself, and what it really tests is that a vector is open and has
    // room.
    state->RequireOffset(state->openKind, off);
    state->ClaimElement(state->openKind);
    state->raw.PushElement(flatbuffers::Offset<void>(off));
}

int FlatBufferBuilder::EndVector() {
    const std::lock_guard lock(state->mutex);
    if (state->phase != Phase::InVector)
        Refuse("no vector is open.");
    // A refusal leaves the vector open, so the missing elements can still be added.
    if (state->missingElements > 0)
        Refuse("the vector lacks {} of its elements.", state->missingElements);
    return state->Close(state->raw.EndVector(state->elementCount), fmt::format("[{}]", state->openKind));
}

int FlatBufferBuilder::CreateStruct(std::string_view kind, std::initializer_list<float> components) {
    const std::lock_guard lock(state->mutex);
    // The size that the buffer would have after the components: at 40 bytes, three floats give 52.
    // Within a table this only serves to recognise the struct again, since padding may shift its
    // real place.
    const int offset = static_cast<int>(state->raw.GetSize() + components.size() * sizeof(float));
    if (state->phase == Phase::InTable) {
        // A second struct made before the field is added replaces the first, whose offset is then
        // refused.
        state->pending = {kind, components, offset};
    } else {
        state->ClaimElement(kind);
        state->Push(components);
    }
    return offset;
}

void FlatBufferBuilder::StartTable(std::string_view table) {
    const std::lock_guard lock(state->mutex);
    state->RequireIdle(0);
    // EndTable needs this position to tell where the table's fields begin.
    state->tableStart = state->raw.StartTable();
    state->phase = Phase::InTable;
    state->openKind = table;
    state->addedSlots.reset();
}

template <class T>
void FlatBufferBuilder::AddField(Place place, T value) {
    const std::lock_guard lock(state->mutex);
    state->ClaimField(place);
    // The library leaves out a value equal to the default, here 0, and a reader gives 0 for the
    // absent field. A bool is stored as one byte.
    state->raw.AddElement<std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>>(FieldOf(place), value, 0);
}

// The template's body is visible only here, so a field type used elsewhere needs its own line in
// this list.
template void FlatBufferBuilder::AddField(Place, bool);
template void FlatBufferBuilder::AddField(Place, int16_t);
template void FlatBufferBuilder::AddField(Place, int);
template void FlatBufferBuilder::AddField(Place, float);

void FlatBufferBuilder::AddOffsetField(Place place, std::string_view kind, int offset) {
    const std::lock_guard lock(state->mutex);
    // Precedes the test for 0, so that even an omitted field is refused when the wrong table is
    // open. The omitted slot stays unmarked, and EndTable refuses the table if it is required.
    state->RequireTable(place.table);
    if (offset == 0)
        return;
    state->RequireOffset(kind, offset);
    // The claim marks the slot, so it comes after the offset's check: a refused offset leaves the
    // field free for another try.
    state->ClaimField(place);
    state->raw.AddOffset(FieldOf(place), flatbuffers::Offset<void>(offset));
}

void FlatBufferBuilder::AddStructField(Place place, std::string_view kind, int offset) {
    const std::lock_guard lock(state->mutex);
    state->RequireTable(place.table);
    if (offset == 0)
        return;
    if (state->pending.offset != offset || state->pending.kind != kind)
        Refuse("a {} must be created just before its field is added.", kind);
    state->ClaimField(place);
    // Taking the struct out leaves a pending offset of 0, which cannot match a later call because
    // 0 has returned above. One struct thus fills one field.
    state->Push(std::exchange(state->pending, {}).components);
    // A struct lies inside its table, so the field must refer to the place just written. The size
    // is read after the push because it includes any padding.
    state->raw.AddStructOffset(FieldOf(place), state->raw.GetSize());
}

int FlatBufferBuilder::EndTable(std::string_view table, std::initializer_list<int> requiredSlots) {
    const std::lock_guard lock(state->mutex);
    state->RequireTable(table);
    // Runs before the raw builder closes the table, so a missing field can still be set after the
    // refusal.
    for (const int slot : requiredSlots)
        if (!state->addedSlots.test(slot))
            Refuse("field {} of {} must be set.", slot, table);
    return state->Close(state->raw.EndTable(state->tableStart), std::string(table));
}

void FlatBufferBuilder::Finish(int rootTable) {
    const std::lock_guard lock(state->mutex);
    state->RequireIdle(0);
    const auto root = state->created.find(rootTable);
    // Strings and vectors have offsets too, but only a table can be the root.
    if (root == state->created.end() || !root->second.isTable)
        Refuse("{} is not the offset of a table.", rootTable);
    state->raw.Finish(flatbuffers::Offset<void>(rootTable));
    state->phase = Phase::Finished;
}

Bytes FlatBufferBuilder::SizedByteArray() const {
    const std::lock_guard lock(state->mutex);
    if (state->phase != Phase::Finished)
        Refuse("the buffer is not finished.");
    // The finished bytes sit at the end of the library's memory, so the pointer is to their first
    // byte and not to the start of the allocation. The copy outlives Clear.
    const uint8_t* first = state->raw.GetBufferPointer();
    return Bytes(std::vector<uint8_t>(first, first + state->raw.GetSize()));
}

}
