/*
 * Turns byte streams into text and text into bytes. A reader loads and decodes its whole stream at
 * the first read, and later reads only move a position through that text. A writer gathers text in
 * memory, so what is written may reach the stream only at a flush or close.
 */
#include "platform/runtime/io/text_streams.h"

#include "platform/runtime/console.h"
#include "platform/runtime/strings.h"

namespace qx::System::IO {

namespace {

constexpr size_t mostPending = 64 * 1024;

Ref<Stream> Present(Ref<Stream> stream) {
    if (!stream)
        throw ArgumentNullException("stream");
    return stream;
}

}

std::string DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return DecodeUtf16(bytes.substr(2));
    if (bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16(bytes.substr(2), std::endian::big);
    return Strings::ValidUtf8(bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0));
}

std::string DecodeUtf16(std::string_view bytes, std::endian order) {
    const size_t high = order == std::endian::little ? 1 : 0;
    std::u16string units;
    // Stops at the last whole pair, which leaves an odd byte to the return below. In little-endian
    // order the bytes 41 00 have their high half second and give 0x0041, "A".
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i + high]) << 8 |
                                       static_cast<uint8_t>(bytes[i + 1 - high]));
    return Strings::FromUtf16(bytes.size() % 2 == 0 ? units : units + u'\uFFFD');
}

StreamReader::StreamReader(Ref<Stream> stream) : stream(Present(std::move(stream))) {}

std::optional<std::string> StreamReader::ReadLine() {
    const std::string_view rest = Remaining();
    if (rest.empty())
        return std::nullopt;
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    // Steps over the line and its ending, 2 + 2 for "ab\r\ncd". A last line without an ending
    // would count one too many; the limit keeps position inside the text, since substr in
    // Remaining raises beyond its end.
    position += std::min(line.size() + (rest.substr(line.size()).starts_with("\r\n") ? 2 : 1), rest.size());
    return std::string(line);
}

std::string StreamReader::ReadToEnd() {
    const std::string_view rest = Remaining();
    position += rest.size();
    return std::string(rest);
}

void StreamReader::Close() {
    stream->Close();
    text.reset();
}

std::string_view StreamReader::Remaining() {
    if (!text)
        text = DecodeText(stream->ReadToEnd());
    return std::string_view(*text).substr(position);
}

StreamWriter::StreamWriter(Ref<Stream> stream) : stream(Present(std::move(stream))) {}

StreamWriter::~StreamWriter() {
    Guarded("a text writer that was not closed", [this] { Flush(); });
}

void StreamWriter::Write(std::string_view text) {
    pending += text;
    if (pending.size() >= mostPending || !stream->CanWrite())
        Flush();
}

void StreamWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\n");
}

void StreamWriter::Flush() {
    // Empties pending before the stream writes, so that text whose write failed is not sent again
    // by Close or the destructor.
    if (!pending.empty())
        stream->Write(std::exchange(pending, {}));
}

void StreamWriter::Close() {
    try {
        Flush();
    } catch (const std::exception&) {
        // The stream is closed even when the last text cannot be written, and the caller still
        // gets the first error.
        stream->Close();
        throw;
    }
    stream->Close();
}

}
