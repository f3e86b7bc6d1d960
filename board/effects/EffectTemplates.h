#pragma once

namespace rebound {

/// Registers the board's effect templates (sparks, breaks, ray hits, the bomb, beams, the earthquake and
/// the tag gift) in the resource store under the paths of EffectPaths. Their looks are simple flat shapes.
void RegisterEffectTemplates();

}  // namespace rebound
