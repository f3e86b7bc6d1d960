// Seeds: assets/Animation/*.json tests/fixtures/assets/Animation/*.json
//
// A key-frame animation file's text, built on a small node tree and played to its end (or for a few
// seconds).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/resources/ResourceStore.h"
#include "ui/ResourceManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace {

constexpr int MAX_FRAMES = 120;
constexpr float FRAME_SECONDS = 1.0f / 24.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rebound;
    engine::Log::SetEnabled(false);
    // "next_anim" names a shipped file.
    engine::ResourceStore::SetRoot(std::string(REBOUND_SOURCE_DIR) + "/assets");
    ResourceManager::ResetCache();
    engine::Time::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    {
        engine::GameLoop loop{scene};
        UIAnimationManager::AttachTo(loop);
        engine::Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode();
        engine::Node& pop = canvas.CreateChild("pop");
        pop.CreateChild("a").CreateChild("b");
        try {
            UIAnimationManager::Instance().StartAnimationText(
                std::string_view(reinterpret_cast<const char*>(data), size), canvas);
            for (int frame = 0; frame < MAX_FRAMES && UIAnimationManager::Instance().RunningCount() > 0;
                 ++frame) {
                loop.RunFrame(FRAME_SECONDS);
            }
        } catch (const std::runtime_error&) {
            // A file the loader refuses, with its reason: what it must do with a bad file.
        }
    }
    engine::Scene::SetCurrent(nullptr);
    return 0;
}
