#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace qx::Startup {

/// The program's sound written to a WAV file in place of the sound device, as much of it as the clock has moved on:
/// a run at a fixed step gets the mix of its game time, however fast its frames go.
class MixFile {
public:
    /// Starts at the clock's time now. A file that cannot be written raises.
    explicit MixFile(const std::string& path);
    ~MixFile();
    MixFile(const MixFile&) = delete;
    MixFile& operator=(const MixFile&) = delete;

    /// Mixes up to the clock's time; after each frame.
    void CatchUp();
    /// Writes the header's sizes. False, after a warning, when the file could not be written whole.
    bool Finish();

private:
    std::string path;
    std::ofstream file;
    double start = 0;
    uint64_t written = 0;
    bool isFinished = false;
};

}
