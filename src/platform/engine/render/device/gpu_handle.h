#pragma once

#include <cstdint>
#include <utility>

namespace qx::Engine {

/// Owns one object of the graphics device. Any thread may drop it: the device deletes the object later.
class GpuHandle {
public:
    enum class Kind { Texture, Framebuffer, Renderbuffer, Program, Buffer, VertexArray };

    GpuHandle() = default;
    GpuHandle(Kind kind, unsigned id);
    GpuHandle(GpuHandle&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)) {}
    GpuHandle& operator=(GpuHandle other) noexcept {
        std::swap(kind, other.kind);
        std::swap(id, other.id);
        return *this;
    }
    ~GpuHandle();

    unsigned Id() const { return id; }
    /// Lets go of the object without deleting it, for a name that belongs to a context that is gone.
    void Forget();
    explicit operator bool() const { return id != 0; }

    /// For the device, on its own thread.
    static void DeleteDropped();
    /// The device's objects that have been made and not yet deleted or forgotten, dropped ones included.
    static int64_t LiveCount();
    /// Those of one kind.
    static int64_t LiveCount(Kind kind);

private:
    Kind kind = Kind::Texture;
    unsigned id = 0;
};

}
