#include "app/GameMain.h"

#include <stdexcept>
#include <string>

#include "board/BoardSound.h"
#include "content/ExcelDataManager.h"
#include "content/ItemManager.h"
#include "content/NewLevelConfig.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Canvas.h"
#include "engine/resources/ResourceStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/KeyValueStorage.h"
#include "screens/GameScreen.h"
#include "screens/ObtainItemDialog.h"
#include "screens/Screens.h"
#include "services/AppServices.h"
#include "services/AsyncTaskScheduler.h"
#include "services/GameConfig.h"
#include "ui/SoundManager.h"
#include "ui/animation/UIAnimationManager.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

GameMain* sRoot = nullptr;

// The screen ratio above which the canvas follows the height: 9:16, the canvas's own.
constexpr float CANVAS_RATIO = 9.0f / 16.0f;
constexpr float ADVERTS_DELAY_SECONDS = 1.0f;

std::string AnimationText(const char* name) {
    const auto resource =
        engine::ResourceStore::Load(std::string("Animation/") + name, engine::ResourceKind::Text);
    if (const auto* text = resource ? std::get_if<engine::TextResource>(&*resource) : nullptr)
        return text->text;
    // Without the file the transitions are cut, which still works.
    engine::Log::Warning("GameMain no animation {}", name);
    return {};
}

/// The root's hooks into the frame: the first frame and every frame after.
class MainDriver : public engine::Component {
public:
    explicit MainDriver(GameMain& root) : mRoot(root) {}
    void Start() override { mRoot.Start(); }
    void Update() override { mRoot.Update(); }

private:
    GameMain& mRoot;
};

}  // namespace

GameMain::GameMain(const Settings& settings, std::unique_ptr<AppServices> services)
    : mSettings(settings), mServices(services ? std::move(services) : std::make_unique<AppServices>()) {
    RegisterInstance();
    sRoot = this;
    // The frame rate is the loop's: fixed steps of 1/60 s, and the window follows the display's refresh.
    engine::Log::SetEnabled(mSettings.m_ShowLog);
    BuildScene();
    // The SDK's objects live in the scene, which a phone's engine has loaded before the root starts.
    mServices->InitSdk();
    InitLayers();
    ExcelDataManager::Instance().Init();
    ItemManager::Instance().Init();
    ItemManager::Instance().SetObtainedItemsView(mObtainedPopup);
    AdaptScreen();
    mServices->SetAttributionKey(GameConfig::Instance().GetString(GameConfig::ATTRIBUTION_KEY));
    AsyncTaskScheduler::PostDelayed([this] { mServices->InitAdverts(); }, ADVERTS_DELAY_SECONDS);
    mServices->InitAbGroup();
    mServices->InitAnalytics();
    // Answered on another thread; the first frame never waits for it (what needs the date does).
    mServices->RequestServerTime(mSettings.m_ShowNetWorkFail);
    NewLevelConfig::Instance().Init();
}

void GameMain::BuildScene() {
    engine::RoutineScheduler::Instance().Reset();
    engine::Time::Reset();
    mWorld = std::make_unique<engine::PhysicsWorld>();
    engine::PhysicsWorld::SetCurrent(mWorld.get());
    mScene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(mScene.get());
    mLoop = std::make_unique<engine::GameLoop>(*mScene);
    mLoop->AddFixedStepSystem([this] { mWorld->Step(engine::Time::FixedDeltaTime()); });
    UIAnimationManager::AttachTo(*mLoop);
    AsyncTaskScheduler::NotifyApplicationIsLaunching();

    engine::Node& main = mScene->Root().CreateChild("Main");
    UIAnimationManager::Instance();
    main.AddComponent<MainDriver>(*this);
    if (mSettings.withSound) {
        SoundManager::CreateOn(mScene->Root());
        // The audio device opens here at start-up, not in the frame of the first bounce.
        BoardSound::Preload();
    }

    engine::Node& canvas = engine::Canvas::CreateScreenCanvas(mScene->Root(), "Canvas").GetNode();
    m_Container = &canvas;
    m_LayerDefaultEnterAnimation = AnimationText("layer_enter");
    m_LayerDefaultExitAnimation = AnimationText("layer_exit");
    m_DialogDefaultEnterAnimation = AnimationText("dialog_enter");
    m_DialogDefaultExitAnimation = AnimationText("dialog_exit");
    BuildScreens(*this, canvas, *mWorld);
    // The obtained-item popup draws above every layer.
    mObtainedPopup = &ObtainItemDialog::Create(canvas);
    // The layer container's origin is the screen's centre, not its corner: the popup's own canvas sits on it.
    mObtainedPopup->GetNode().Transform().localPosition = {};

    mLoop->Dispatcher().SetBackListener([this] { mBackPressed = true; });
    // The pause duration handed on is always 0: no layer needs how long the game was away.
    mLoop->Dispatcher().SetAppPauseListener([this] {
        mServices->OnAppPause();
        OnAppPause();
    });
    mLoop->Dispatcher().SetAppResumeListener([this](float) {
        mServices->OnAppResume();
        OnAppResume(0.0f);
    });
    mLoop->Dispatcher().SetKeyListener([this](char key) {
        if (auto* game = dynamic_cast<GameScreen*>(GetCurrentLayer())) game->OnKey(key);
    });
}

GameMain::~GameMain() {
    ItemManager::Instance().SetObtainedItemsView(nullptr);
    // Every set is committed as it is made; this flushes what the storage may still hold at the close.
    try {
        engine::PlayerStorage::Get().Save();
    } catch (const engine::StorageError& e) {
        engine::Log::Error("GameMain cannot save at the close: {}", e.what());
    }
    AsyncTaskScheduler::NotifyApplicationIsQuitting();
    mLoop.reset();
    mScene.reset();
    engine::Scene::SetCurrent(nullptr);
    engine::RoutineScheduler::Instance().Reset();
    if (engine::PhysicsWorld::Current() == mWorld.get()) engine::PhysicsWorld::SetCurrent(nullptr);
    mWorld.reset();
    mServices.reset();
    if (sRoot == this) sRoot = nullptr;
}

GameMain& GameMain::Instance() {
    if (!sRoot) throw std::logic_error("No \"/Main\" object found in scene.");
    return *sRoot;
}

bool GameMain::MatchesHeight(engine::Vec2 screenSize) {
    return screenSize.y > 0.0f && screenSize.x / screenSize.y > CANVAS_RATIO;
}

void GameMain::AdaptScreen() {
    mCanvasMatch = MatchesHeight(mSettings.screenSize) ? 1.0f : 0.0f;
}

void GameMain::Start() {
    if (mStarted) return;
    mStarted = true;
    PushLayer(LayerDef::LEVEL_PANEL, false);
}

void GameMain::Update() {
    if (!mGameDayCounted && mServices->PollServerTime()) {
        mGameDayCounted = true;
        mServices->UpdateGameDay();
    }
    if (mBackPressed) {
        mBackPressed = false;
        HandleBackKey();
    }
}

}  // namespace rebound
