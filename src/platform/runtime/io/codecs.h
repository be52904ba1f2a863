#pragma once

#include <string>
#include <string_view>

/// Malformed input raises FormatException.
namespace qx::Codecs {

std::string ToBase64(std::string_view bytes);
/// White space is skipped.
std::string FromBase64(std::string_view text);
/// The digest as 32 lower-case hexadecimal digits.
std::string Md5(std::string_view bytes);
std::string Gunzip(std::string_view bytes);
/// Letters, digits and - _ . ~ ! * ' ( ) stay; every other byte becomes "%" and two upper-case hexadecimal digits.
std::string PercentEscape(std::string_view text);

}
