/*
 * Holds the size rules, checks and cleanup that textures share.
 */
#include "platform/engine/render/texture.h"

#include <fmt/format.h>

namespace qx::Engine {

void Texture::CheckSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > MaxSide)
        throw ArgumentException(fmt::format("A picture cannot be {} by {} pixels.", width, height));
}

void Texture::SetSize(int width, int height) {
    CheckSize(width, height);
    pixelWidth = width;
    pixelHeight = height;
}

void Texture::RequireAlive() const {
    if (IsDestroyed())
        throw ObjectDisposedException(fmt::format("The texture \"{}\" has been destroyed.", name()));
}

void Texture::RequireBlock(int x, int y, int blockWidth, int blockHeight) const {
    // The negative values are ruled out first, and subtracting x from the width, rather than
    // adding it to the block's, keeps huge arguments from overflowing.
    if (std::min({x, y, blockWidth, blockHeight}) < 0 || blockWidth > width() - x || blockHeight > height() - y)
        throw ArgumentOutOfRangeException(fmt::format("The block of {} by {} at ({}, {}) leaves a picture of {} by {}.",
                                                      blockWidth, blockHeight, x, y, width(), height()));
}

void Texture::TearDown() {
    // Assigning a new vector gives the memory back, which clear() would not do.
    pixels = std::vector<Color32>();
    gpuTexture = {};
}

}
