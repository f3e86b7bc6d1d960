/*
 * Counts each sound request, then passes it on if a sound manager exists, so the counts come out
 * the same in a silent run. All methods share one static Counts, which lasts for the whole program
 * until ResetCounts swaps in a zeroed one.
 */
#include "board/BoardSound.h"

#include <map>
#include <string>

#include "ui/SoundManager.h"

namespace rebound {
namespace {

struct Counts {
    int ballCollide = 0;
    int brickBreak = 0;
    // The transparent std::less<> lets find compare a string_view directly, so a std::string key
    // is built only for the first Play of a name.
    std::map<std::string, int, std::less<>> named;
};

constexpr std::string_view BALL_COLLIDE = "ball_bounce";
constexpr std::string_view BRICK_BREAK = "progress";

Counts& State() {
    static Counts counts;
    return counts;
}

}  // namespace

void BoardSound::PlayBallCollideSound() {
    ++State().ballCollide;
    if (auto* sound = SoundManager::Instance()) sound->PlayBallCollideSound(BALL_COLLIDE);
}

void BoardSound::PlayBrickBreakSound() {
    ++State().brickBreak;
    if (auto* sound = SoundManager::Instance()) sound->PlayBrickBreakSound(BRICK_BREAK);
}

void BoardSound::Preload() {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    sound->Preload(BALL_COLLIDE);
    sound->Preload(BRICK_BREAK);
}

void BoardSound::Play(std::string_view name) {
    auto& named = State().named;
    auto it = named.find(name);
    if (it == named.end()) it = named.emplace(std::string(name), 0).first;
    ++it->second;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(name);
}

int BoardSound::BallCollideCount() {
    return State().ballCollide;
}
int BoardSound::BrickBreakCount() {
    return State().brickBreak;
}

// Bounces and breaks have their own counters and do not show up here.
int BoardSound::PlayCount(std::string_view name) {
    const auto& named = State().named;
    const auto it = named.find(name);
    return it == named.end() ? 0 : it->second;
}

void BoardSound::ResetCounts() {
    State() = Counts{};
}

}  // namespace rebound
