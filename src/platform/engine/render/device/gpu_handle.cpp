/*
 * Counts live graphics objects and puts off deleting them. A handle's constructor raises the
 * counters, and its destructor queues the name under a mutex without making a GL call.
 * DeleteDropped later empties that queue with the GL calls, and only there or in Forget do the
 * counters fall.
 */
#include "platform/engine/render/device/gpu_handle.h"

#include <GLES3/gl3.h>

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace qx::Engine {

namespace {

std::atomic<int64_t> liveHandles = 0;
std::array<std::atomic<int64_t>, 6> liveOfKind{};

std::atomic<int64_t>& LiveOf(GpuHandle::Kind kind) {
    return liveOfKind.at(static_cast<size_t>(kind));
}

struct DroppedHandles {
    std::mutex mutex;
    std::vector<std::pair<GpuHandle::Kind, GLuint>> handles;
};

DroppedHandles& Dropped() {
    // Never destroyed: textures held by statics are dropped after main() returns.
    static auto& dropped = *new DroppedHandles;
    return dropped;
}

}

GpuHandle::GpuHandle(Kind kind, unsigned id) : kind(kind), id(id) {
    // Id 0 means no object, so it is neither counted here nor queued by the destructor.
    if (id) {
        ++liveHandles;
        ++LiveOf(kind);
    }
}

void GpuHandle::Forget() {
    // Zeroing the id makes a second call do nothing and keeps the destructor from queueing the
    // name.
    if (std::exchange(id, 0)) {
        --liveHandles;
        --LiveOf(kind);
    }
}

int64_t GpuHandle::LiveCount() {
    return liveHandles;
}

int64_t GpuHandle::LiveCount(Kind kind) {
    return LiveOf(kind);
}

GpuHandle::~GpuHandle() {
    if (!id)
        return;
    const std::lock_guard lock(Dropped().mutex);
    Dropped().handles.emplace_back(kind, id);
}

void GpuHandle::DeleteDropped() {
    const std::lock_guard lock(Dropped().mutex);
    // The exchange leaves the queue empty, so no name is deleted twice.
    for (const auto& [kind, id] : std::exchange(Dropped().handles, {})) {
        --liveHandles;
        --LiveOf(kind);
        switch (kind) {
        case Kind::Texture:
            glDeleteTextures(1, &id);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &id);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &id);
            break;
        case Kind::Program:
            glDeleteProgram(id);
            break;
        case Kind::Buffer:
            glDeleteBuffers(1, &id);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &id);
            break;
        }
    }
}

}
