#pragma once

#include "platform/engine/canvas/graphics/vertex_helper.h"

namespace qx {

/// Adds a triangle for each pair of neighbouring corners to the stream, all wound alike, around the local origin.
void AddRadarFan(const List<Engine::UIVertex>& stream, std::span<const Engine::UIVertex> corners,
                 Engine::Color32 color);

}
