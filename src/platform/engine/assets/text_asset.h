/*
 * Keeps a file's content as raw bytes and decodes it to text only on request, so the bytes stay
 * exact whatever the encoding.
 */
#pragma once

#include "platform/engine/scene/engine_object.h"
#include "platform/runtime/io/text_streams.h"

namespace qx::Engine {

/// The content of any file that is no other kind of asset.
class REFLECT WRAPPED TextAsset final : public EngineObject {
public:
    explicit TextAsset(std::string content = {}) : content(std::move(content)) {}

    // Decodes anew at each call, so callers in a loop should keep the result.
    PROPERTY std::string text() const { return DecodeText(content); }
    PROPERTY Bytes bytes() const { return ToBytes(content); }
    std::string ToString() const override { return text(); }

private:
    // Passes on the undecoded content, so the copy gives the same bytes too.
    Ref<EngineObject> CopyAsset() const override { return New<TextAsset>(content); }
    void TearDown() override { content = {}; }

    std::string content;
};

}
