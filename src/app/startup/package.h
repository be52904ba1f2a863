#pragma once

#include "platform/engine/frame/application.h"
#include "platform/engine/scene/content_reader.h"

namespace qx::Startup {

/// The application package: a zip, which is read as on Android, or a folder.
class Package {
public:
    /// Raises, with one line of text, when it is neither or cannot be read.
    explicit Package(const std::string& location);

    /// Fills in the platform and the package's paths.
    void Describe(Engine::ApplicationSettings& settings) const;
    /// The scene that the program starts with, "assets/boot.vantel". Raises when it is not there.
    Engine::ContentFile FirstScene() const;

private:
    std::string path;
    bool isZip;
};

}
