#pragma once

#include "support/testing.h"

namespace qx::Testing {

using ContentFiles = std::vector<std::pair<std::string, std::string>>;

/// Packs the files, whose paths start with "assets/", "builtin/" or "bundled/", as the folder "package" and the zip
/// "package.zip" of the scratch folder. With the flag they are laid over the sample.
void PackContent(const ContentFiles& files, bool overSample = false);
/// Packs them as this process's package, and reads its index.
void UseContent(const ContentFiles& files);
/// Has this process read "package.zip" as Android does.
void UseZippedPackage();
/// The bytes of a zip with exactly these names. Entries whose name ends in ".ab" are stored, and the others deflated.
std::string ZipOf(const ContentFiles& entries);
/// A picture file of one colour, given as 0xRRGGBB.
std::string PlainPng(int width, int height, uint32_t color);

}
