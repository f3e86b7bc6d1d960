#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

/// Appends the triangles (three canvas-space points each) that fill a shape command. Curves get more
/// segments the larger they appear: pixelsPerUnit is the window pixels per canvas unit.
void AppendShapeTriangles(const DrawCommand& command, float pixelsPerUnit, std::vector<Vec2>& triangles);

}  // namespace engine
