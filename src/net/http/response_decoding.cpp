/*
 * Turns a finished response into text. The order is fixed: unzip, then, if the headers say it is
 * encrypted, undo the Base64 and decrypt.
 */
#include "net/http/response_decoding.h"

#include "foundation/platform/plat_dependant.h"
#include "platform/runtime/io/codecs.h"
#include "platform/runtime/strings.h"

namespace qx {

namespace {

/// The last value of that header, in lower case.
std::string Lowered(const Engine::HttpHeaders& headers, std::string_view wanted) {
    std::string found;
    for (const auto& [name, value] : headers)
        if (Strings::EqualsIgnoringCase(name, wanted))
            found = Strings::ToLower(value);
    return found;
}

bool MeansYes(std::string_view value) {
    // The comparison is exact, so the value must already be in lower case. A missing header
    // arrives as "" and means no; a value not listed, such as "2", means yes.
    constexpr std::string_view refusals[] = {"", "n", "0", "f", "no", "false"};
    return std::ranges::find(refusals, value) == std::end(refusals);
}

}

std::string DecodeResponse(const Response& response, std::string_view token, uint64_t sequence) {
    if (!response.isDone)
        return "Request undone.";
    // A null body without an error gives an empty text.
    if (!response.error.empty() || !response.body)
        return response.error;

    // Declared outside the try so that the handler can return what was reached: nothing if
    // unzipping failed, the still encrypted text if a later step did.
    std::string text;
    try {
        const std::string_view body = ViewOf(response.body);
        text = Lowered(response.headers, "content-encoding") == "gzip" ? DecodeText(Codecs::Gunzip(body))
                                                                       : Strings::ValidUtf8(body);
        if (!MeansYes(Lowered(response.headers, "encrypted")))
            return text;
        const Bytes plain = PlatDependant::DecryptPostData(ToBytes(Codecs::FromBase64(text)), token, sequence);
        // A null result from the decryption also gives back the text as received.
        return plain ? Strings::ValidUtf8(ViewOf(plain)) : text;
    } catch (const std::exception&) {
        return text;
    }
}

}
