#pragma once

#include "match/host/records/record_view.h"
#include "match_frames_generated.h"

// The records as flatc gives them: unchecked, and for the host's own builders only.
namespace qx::CoreGame::Entity {

namespace Wire = ::CoreGame::Entity;

template <class Table>
bool IsWellFormed(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof(flatbuffers::uoffset_t) && bytes.size() < FLATBUFFERS_MAX_BUFFER_SIZE &&
           flatbuffers::Verifier(bytes.data(), bytes.size()).VerifyBuffer<Table>(nullptr);
}

/// Finishes the buffer, and gives a handle on a copy of it.
template <class Record, class Table>
Record FinishRecord(flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<Table> root) {
    builder.Finish(root);
    return Record(RecordView(FlatBuffers::ByteBuffer(std::span(builder.GetBufferPointer(), builder.GetSize()))));
}

}
