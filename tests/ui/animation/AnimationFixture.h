#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/resources/ResourceStore.h"
#include "tests/TempDir.h"
#include "ui/ResourceManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound::testing {

/// A current scene with a screen canvas, run frame by frame by a game loop whose animation step is the
/// manager's, on a fake clock; and a private assets folder holding the shipped animation files and the
/// press sound, to which a test may add files of its own.
class AnimationFixture : public ::testing::Test {
protected:
    /// 3 frames at 24 per second, exact in binary, so that frame times are exact too.
    static constexpr float DT = 0.125f;

    void SetUp() override {
        std::filesystem::create_directories(assets / "Music");
        const std::filesystem::path shipped = std::filesystem::path(REBOUND_SOURCE_DIR) / "assets";
        std::filesystem::copy(shipped / "Animation", assets / "Animation",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(shipped / "Music/button.wav", assets / "Music/button.wav");
        engine::ResourceStore::SetRoot(assets);
        ResourceManager::ResetCache();
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        UIAnimationManager::AttachTo(loop);
        canvas = &engine::Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode();
    }

    void TearDown() override {
        engine::Scene::SetCurrent(nullptr);
        ResourceManager::ResetCache();
        engine::ResourceStore::Reset();
        engine::Time::Reset();
    }

    void Frame(float dt = DT) { loop.RunFrame(dt); }
    void Frames(int count, float dt = DT) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    void WriteAnimation(const std::string& name, const std::string& text) {
        std::ofstream(assets / "Animation" / (name + ".json")) << text;
    }

    /// A 100 × 100 box under parent with its lower-left corner at lowerLeft (pivot at the corner).
    engine::Node& AddBox(engine::Node& parent, std::string name, engine::Vec2 lowerLeft = {}) {
        engine::Node& node = parent.CreateChild(std::move(name));
        engine::RectTransform& t = node.Transform();
        t.anchorMin = t.anchorMax = {0.0f, 0.0f};
        t.pivot = {0.0f, 0.0f};
        t.sizeDelta = {100.0f, 100.0f};
        t.SetAnchoredPosition(lowerLeft);
        return node;
    }

    const tests::TempDir assetsDir;
    const std::filesystem::path assets = assetsDir.Path();
    engine::Scene scene;
    engine::GameLoop loop{scene};
    engine::Node* canvas = nullptr;
};

}  // namespace rebound::testing
