#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

/// Appends the triangles (three canvas-space points each) that fill a shape command. Curves get more
/// segments the larger they appear: pixelsPerUnit is the window pixels per canvas unit. A Glow is its
/// ellipse as a fan: the first point of every triangle is the centre, the other two lie on the rim.
void AppendShapeTriangles(const DrawCommand& command, float pixelsPerUnit, std::vector<Vec2>& triangles);

}  // namespace engine
