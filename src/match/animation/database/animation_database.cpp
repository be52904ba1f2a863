/*
 * Copies the source bytes and verifies them as a flatbuffer before lookups can follow the offsets
 * inside.
 */
#include "match/animation/database/animation_database.h"

namespace qx {

AnimationDatabase::AnimationDatabase(const Bytes& source) : bytes(source.Items()) {
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    if (!AnimationData::VerifyAnimationsBuffer(verifier))
        throw FormatException("The bytes are no animation database.");
}

}
