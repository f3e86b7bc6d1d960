#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "services/AppServices.h"
#include "ui/layers/LayerManager.h"

namespace engine {
class GameLoop;
class Node;
class PhysicsWorld;
class Scene;
}  // namespace engine

namespace rebound {

class ObtainItemDialog;

/// The application root and the one owner of what lives for the whole run: the physics world, the scene
/// with its canvas and screens, the game loop, and the services behind AppServices. Being the layer
/// manager, it holds every screen. Its constructor is the start-up sequence; its destructor takes
/// everything down in the reverse order. The process-wide accessors (LayerManager::Instance) answer
/// from the root that is alive.
class GameMain : public LayerManager {
public:
    struct Settings {
        /// Engine logging on or off.
        bool m_ShowLog = false;
        /// Handed to the server-time request.
        bool m_ShowNetWorkFail = false;
        /// Plays sound (a window); headless runs stay silent and deterministic.
        bool withSound = false;
        /// The size of the screen the canvas is shown on, for AdaptScreen.
        engine::Vec2 screenSize{1080.0f, 1920.0f};
    };

    /// Runs the start-up sequence. services may be none: the least working ones are used.
    explicit GameMain(const Settings& settings, std::unique_ptr<AppServices> services = {});
    ~GameMain() override;

    /// The root that is alive. Throws std::logic_error when there is none.
    static GameMain& Instance();

    engine::Scene& GetScene() const { return *mScene; }
    engine::GameLoop& Loop() const { return *mLoop; }
    engine::PhysicsWorld& World() const { return *mWorld; }
    /// The root canvas, under which every layer lives.
    engine::Node& Canvas() const { return *m_Container; }
    AppServices& Services() const { return *mServices; }
    const Settings& GetSettings() const { return mSettings; }

    /// Whether a screen of this size shows the canvas matched to its height (wider than 9:16) rather
    /// than to its width.
    static bool MatchesHeight(engine::Vec2 screenSize);
    /// Sets the canvas's match from the screen's aspect ratio.
    void AdaptScreen();
    /// 1 when the canvas follows the screen's height, 0 when it follows the width.
    float CanvasMatch() const { return mCanvasMatch; }
    /// Whether the game day was counted (it waits for the server time).
    bool GameDayCounted() const { return mGameDayCounted; }

    /// The first frame: the home screen is pushed.
    void Start();
    /// Every frame: the game day once the server time is in, then the back key.
    void Update();

private:
    void BuildScene();

    Settings mSettings;
    std::unique_ptr<AppServices> mServices;
    // The world outlives the scene: colliders and bodies leave it as their nodes go.
    std::unique_ptr<engine::PhysicsWorld> mWorld;
    std::unique_ptr<engine::Scene> mScene;
    std::unique_ptr<engine::GameLoop> mLoop;
    ObtainItemDialog* mObtainedPopup = nullptr;
    float mCanvasMatch = 0.0f;
    bool mBackPressed = false;
    bool mStarted = false;
    bool mGameDayCounted = false;
};

}  // namespace rebound
