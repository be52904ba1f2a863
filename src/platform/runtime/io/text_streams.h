#pragma once

#include "platform/runtime/io/stream.h"

#include <bit>

namespace qx::System::IO {

/// The text of bytes that are UTF-8, or UTF-16 when they start with that byte-order mark. A mark is dropped.
std::string DecodeText(std::string_view bytes);
/// An odd last byte becomes U+FFFD.
std::string DecodeUtf16(std::string_view bytes, std::endian order = std::endian::little);

/// Reads a stream as text (see DecodeText), and closes it when it is closed itself.
class REFLECT StreamReader final : public Object, public IDisposable {
public:
    explicit StreamReader(Ref<Stream> stream);

    /// Without its line feed, carriage return, or both; none at the end.
    std::optional<std::string> ReadLine();
    std::string ReadToEnd();
    void Close();
    void Dispose() override { Close(); }

private:
    std::string_view Remaining();

    Ref<Stream> stream;
    std::optional<std::string> text;
    size_t position = 0;
};

/// Writes UTF-8 text without a byte-order mark, and closes its stream when it is closed itself.
class REFLECT StreamWriter final : public Object, public IDisposable {
public:
    explicit StreamWriter(Ref<Stream> stream);
    /// Writes what is left, but cannot raise: call Close where a failure matters.
    ~StreamWriter() override;

    void Write(std::string_view text);
    /// Ends the line with a line feed.
    void WriteLine(std::string_view text = {});
    void Flush();
    void Close();
    void Dispose() override { Close(); }

private:
    Ref<Stream> stream;
    std::string pending;
};

}

namespace qx {
using System::IO::DecodeText;
using System::IO::DecodeUtf16;
using System::IO::StreamReader;
using System::IO::StreamWriter;
}
