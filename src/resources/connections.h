#pragma once

#include <functional>

namespace qx::ResourceLayer {

/// What this layer needs of those above it. The start-up connects it.
struct Connections {
    /// Has the audio players' registry forget those that were destroyed.
    std::function<void()> removeUnusedAudioKeys;
};

inline Connections& TheConnections() {
    static Connections connections;
    return connections;
}

}
