/*
 * Counts each ray sound request before looking for the sound manager, so requests made without one
 * are counted too.
 */
#include "board/skilleffects/EffectSound.h"

#include "ui/SoundManager.h"

namespace rebound {
namespace {

int gRayCount = 0;

}  // namespace

void EffectSound::PlayRay() {
    ++gRayCount;
    if (auto* sound = SoundManager::Instance()) sound->PlayRaySound("ray");
}

int EffectSound::RayCount() {
    return gRayCount;
}

void EffectSound::ResetCounts() {
    gRayCount = 0;
}

}  // namespace rebound
