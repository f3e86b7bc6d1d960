/*
 * Shows sparks, beams and a quake by creating effect nodes when first needed, then reactivating
 * and restarting them. Init binds the board and chooses the container. The play methods get a
 * missing node from Create and keep its pointer in the spark pool, a beam table or the quake
 * field. These are plain pointers into the board's tree, so they are dropped when the container
 * changes. Beams also pass a time check for their line.
 */
#include "board/effects/CollideEffectManager.h"

#include "board/BrickGameBase.h"
#include "board/effects/BurstEffect.h"
#include "board/effects/EffectPaths.h"
#include "board/effects/MaterialResorter.h"
#include "board/effects/ShakeEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace rebound {

CollideEffectManager& CollideEffectManager::Instance() {
    static CollideEffectManager instance;
    return instance;
}

void CollideEffectManager::Reset() {
    CollideEffectManager& self = Instance();
    self.Forget();
    self.m_BrickGame = nullptr;
    self.m_EffectContainer = nullptr;
}

// Drops the pointers without touching the nodes, which may already be destroyed with their tree.
// The board and container stay bound; Reset clears those as well.
void CollideEffectManager::Forget() {
    colliderEffectPool.clear();
    mNextSpark = 0;
    m_HorizontalClearEffectDic.clear();
    m_HorizontalClearAllEffectDic.clear();
    m_VerticalClearEffectDic.clear();
    m_VerticalClearAllEffectDic.clear();
    mPlayHorizontalEffectTime.clear();
    mPlayVerticalEffectTime.clear();
    m_Earthquake = nullptr;
}

void CollideEffectManager::Init(BrickGameBase& game) {
    m_BrickGame = &game;
    // A container directly under the game node wins; otherwise one is made under the brick
    // container, or under the game node when there are no bricks to hang it from.
    engine::Node* container = game.GetNode().FindDirectChild(std::string(EFFECT_CONTAINER));
    if (!container && game.m_BrickContainer)
        container = &game.m_BrickContainer->CreateChild(std::string(EFFECT_CONTAINER));
    if (!container) container = &game.GetNode().CreateChild(std::string(EFFECT_CONTAINER));
    // The effect objects live in the board's tree: a new tree means the old objects are gone.
    if (container != m_EffectContainer) Forget();
    m_EffectContainer = container;
}

// Returns null before Init or when the template is missing; the callers then store nothing, so a
// later call tries again.
engine::Node* CollideEffectManager::Create(std::string_view path) {
    if (!m_EffectContainer) {
        engine::Log::Warning("CollideEffectManager played {} before Init", path);
        return nullptr;
    }
    auto templ = MaterialResorter::Instance().LoadTemplateAndResort(path);
    if (!templ) return nullptr;
    auto node = templ->Instantiate();
    // Hidden until the caller has placed it, since a burst starts as soon as its node is shown.
    node->SetActive(false);
    return &m_EffectContainer->AddChild(std::move(node));
}

void CollideEffectManager::PlayCollideEffect(engine::Vec2 position) {
    if (!m_BrickGame || !m_BrickGame->m_EnableCollideEffect) return;
    // A spark is all look and no rule (nothing waits for it), so a board nobody sees makes none.
    if (m_EffectContainer && engine::Scene::NeverDrawn(*m_EffectContainer)) return;
    engine::Node* spark = nullptr;
    // The first ten sparks are created and added in order. From then on slots are reused in turn:
    // the eleventh spark takes slot 0, the twentieth slot 9 and the twenty-first slot 0 again.
    if (colliderEffectPool.size() < static_cast<std::size_t>(MAX_COLLIDE_EFFECT_COUNT)) {
        spark = Create(EffectPaths::COLLIDE);
        if (!spark) return;
        colliderEffectPool.push_back(spark);
    } else {
        spark = colliderEffectPool[mNextSpark];
        mNextSpark = (mNextSpark + 1) % colliderEffectPool.size();
    }
    spark->Transform().SetWorldPosition(position);
    spark->SetActive(true);
    // The burst stops itself and hides the spark after SPARK_SECONDS; a reused spark simply restarts.
    if (auto* burst = spark->GetComponent<BurstEffect>()) burst->Play();
}

// Times are measured from the last accepted start, and a refused call does not extend the wait:
// after a start at 10.0, a call at 10.3 is refused and one at 10.5 accepted. Keys are compared as
// exact floats, so positions that differ by a rounding error count as separate lines.
bool CollideEffectManager::Throttle(std::map<float, double>& times, float key) {
    const double now = engine::Time::GameTime();
    auto [it, fresh] = times.try_emplace(key, now);
    if (fresh) return true;
    if (now - it->second < PLAY_EFFECT_DURATION) return false;
    it->second = now;
    return true;
}

void CollideEffectManager::PlayBeam(std::map<float, engine::Node*>& table, std::string_view path, float key,
                                    engine::Vec2 local, bool horizontal) {
    // Indexing adds a null entry for a new line, which is filled through this reference. If
    // creation fails the entry is erased again, so no null beam stays in the table.
    engine::Node*& beam = table[key];
    if (!beam) {
        beam = Create(path);
        if (!beam) {
            table.erase(key);
            return;
        }
        beam->Transform().localPosition = local;
        // The templates are drawn for the default board; a board of another size gets beams of its size.
        auto& transform = beam->Transform();
        // Just the length follows the board; the thickness stays the template's. This happens once
        // per beam, as later plays reuse the sized node.
        const engine::Vec2 size = transform.Size();
        if (horizontal) {
            transform.SetSize({static_cast<float>(m_BrickGame->m_Width), size.y});
        } else {
            transform.SetSize({size.x, static_cast<float>(m_BrickGame->m_Height)});
        }
    }
    // A beam that is still active is not enabled anew by this, so the burst is restarted
    // explicitly afterwards.
    beam->SetActive(true);
    if (auto* burst = beam->GetComponent<BurstEffect>()) burst->Play();
}

engine::Vec2 CollideEffectManager::BoardOriginInContainer() const {
    // Board coordinates start at the brick container's origin, the lower-left corner of the brick area.
    const engine::Vec2 origin = m_BrickGame->m_BrickContainer
                                    ? m_BrickGame->m_BrickContainer->Transform().WorldPosition()
                                    : engine::Vec2{};
    // Goes through world space because the container need not share the brick container's origin.
    // With neither turned nor scaled, bricks at (120, 80) and a container at (100, 50) give (20,
    // 30).
    return m_EffectContainer->Transform().WorldToLocal(origin);
}

void CollideEffectManager::PlayHorizontalClearEffect(float positionY, bool isClearAll) {
    if (!m_BrickGame || !m_EffectContainer) return;
    // Both kinds of row beam share this time table, so a clear-all beam 0.1 seconds after a plain
    // one on the same row is dropped.
    if (!Throttle(mPlayHorizontalEffectTime, positionY)) return;
    // A row beam starts at the brick area's left edge, at the row's height.
    const engine::Vec2 local{BoardOriginInContainer().x,
                             m_EffectContainer->Transform().WorldToLocal({0.0f, positionY}).y};
    PlayBeam(isClearAll ? m_HorizontalClearAllEffectDic : m_HorizontalClearEffectDic,
             isClearAll ? EffectPaths::HORIZONTAL_CLEAR_ALL : EffectPaths::HORIZONTAL_CLEAR, positionY, local,
             true);
}

void CollideEffectManager::PlayVerticalClearEffect(float positionX, bool isClearAll) {
    if (!m_BrickGame || !m_EffectContainer) return;
    if (!Throttle(mPlayVerticalEffectTime, positionX)) return;
    // The mirror of the row case: x comes from the column's world position and y from the brick
    // area's lower edge.
    const engine::Vec2 local{m_EffectContainer->Transform().WorldToLocal({positionX, 0.0f}).x,
                             BoardOriginInContainer().y};
    PlayBeam(isClearAll ? m_VerticalClearAllEffectDic : m_VerticalClearEffectDic,
             isClearAll ? EffectPaths::VERTICAL_CLEAR_ALL : EffectPaths::VERTICAL_CLEAR, positionX, local,
             false);
}

void CollideEffectManager::PlayEarchquakeEffect() {
    if (!m_BrickGame) return;
    if (!m_Earthquake) {
        m_Earthquake = Create(EffectPaths::EARTHQUAKE);
        if (!m_Earthquake) return;
        m_Earthquake->Transform().localPosition = {};
        // The target is set once, at creation. A changed container makes Init forget the quake, so
        // the next one is created with the new board's bricks as its target.
        if (auto* shake = m_Earthquake->GetComponent<ShakeEffect>())
            shake->target = m_BrickGame->m_BrickContainer;
    }
    m_Earthquake->SetActive(true);
    // The shake hides its object after EARTHQUAKE_SECONDS; a second quake meanwhile starts it over.
    if (auto* shake = m_Earthquake->GetComponent<ShakeEffect>()) shake->Restart();
}

}  // namespace rebound
