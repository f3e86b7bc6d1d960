/*
 * Takes a pooled brick from reset through its hits to its break. Ball hits and other damage meet
 * in SetNumber, which recolours the brick or, at 0 or less, calls ClearBrick. That takes the brick
 * out of play at once but leaves its node active for the break effect, until HideBroken switches
 * it off and returns the borrowed effects. The delayed hide and the end of the tag effect share
 * one routine driven by game time. RecycleReset must run before a broken brick is used again.
 */
#include "board/Brick.h"

#include <exception>
#include <string>

#include "board/Ball.h"
#include "board/BoardSound.h"
#include "board/BrickGameBase.h"
#include "board/BrickNumberFit.h"
#include "board/bricks/ScratchAffectList.h"
#include "board/bricks/SpecialBrick.h"
#include "board/effects/BrickAnimator.h"
#include "board/effects/BurstEffect.h"
#include "board/effects/EffectCounterClock.h"
#include "board/effects/EffectPaths.h"
#include "board/effects/MaterialResorter.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ImageLayers.h"
#include "engine/render/Text.h"
#include "engine/routine/ComponentRoutines.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kBlack{0, 0, 0, 255};

engine::Node* Child(engine::Node* parent, std::string_view name) {
    return parent ? parent->FindDirectChild(std::string(name)) : nullptr;
}

template <typename T>
T* ComponentOf(engine::Node* node) {
    return node ? node->GetComponent<T>() : nullptr;
}

// Flat images have no shading of their own; the second image carries it as a darker tone of the colour.
engine::Color Shade(engine::Color c) {
    // The product is computed as int, so it cannot overflow the byte: 240 * 7 / 10 gives 168.
    auto dark = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 7 / 10); };
    return {dark(c.r), dark(c.g), dark(c.b), c.a};
}

void Hide(engine::Node* node) {
    if (node) node->SetActive(false);
}

}  // namespace

Brick::~Brick() = default;

// Searches once. The flag is set even when parts are missing, so they stay null and later code
// tests for them; children added after the first call are not noticed.
void Brick::FindParts() {
    if (mPartsFound) return;
    mPartsFound = true;
    engine::Node& root = GetNode();
    mCollider = root.GetComponent<engine::Collider2D>();
    mSquare = Child(&root, SQUARE);
    mTagMarker = Child(mSquare, TAG);
    mLook = ComponentOf<engine::ImageLayers>(mSquare);
    if (engine::ImageLayers* look = mLook) {
        engine::ImageLayer* face = look->Find(COLOR);
        engine::ImageLayer* lip = look->Find(COLOR2);
        // These point into the layers themselves, so SetColor recolours the picture by writing
        // through them. They hold only while the layers stay where they are in memory.
        mColor = face ? &face->color : nullptr;
        mColor2 = lip ? &lip->color : nullptr;
    }
    m_Text = ComponentOf<engine::Text>(Child(mSquare, NUMBER));
    mAnimator = ComponentOf<BrickAnimator>(mSquare);
}

engine::Collider2D* Brick::GetCollider() {
    FindParts();
    return mCollider;
}

void Brick::Init() {
    FindParts();
    auto& transform = Transform();
    transform.anchorMin = {0.0f, 0.0f};
    transform.anchorMax = {0.0f, 0.0f};
    // Shows the number the brick holds; the number itself changes only through GenerateBrick's SetNumber.
    if (m_Text) {
        m_Text->text = std::to_string(m_Number);
        m_Text->bold = true;
        FitNumber();
    }
    LoadBrokenEffect();
    isClearTarget = false;
}

void Brick::FitNumber() {
    // Only the eye needs the number fitted to its label: a board nobody sees (sim, solve) gives it the
    // brick's own size rather than open the font library to measure it.
    if (engine::Scene::NeverDrawn(GetNode())) {
        m_Text->fontSize = m_NumberFontSize;
        return;
    }
    m_Text->fontSize =
        BrickNumberFit::FontSize(m_Text->text, m_NumberFontSize, m_Text->GetNode().Transform().sizeDelta.x);
}

// A brick without a label ignores the call and keeps its m_Number.
void Brick::SetNumber(int number, HitType hitType) {
    if (!m_Text) return;
    if (number > 0) isClearTarget = true;
    // A labelled brick still in play that is given 0 while holding 0 (a sheet cell without a count) must
    // break like any other brick given 0, or it could never be cleared and the level never won.
    if (number == m_Number && (number > 0 || erased)) return;
    m_Number = number;
    m_Text->text = std::to_string(number);
    FitNumber();
    if (number <= 0) {
        ClearBrick(hitType);
        return;
    }
    if (m_BrickGame) SetColor(m_BrickGame->CalBrickColor(number));
}

// Returns false for a brick with nothing left, and true when the hit counted. The last hit, from 1
// to 0, breaks the brick inside SetNumber, and its hit skill is still checked afterwards.
bool Brick::Hit(Ball& ball, const engine::Collision2D& collision) {
    if (m_Number <= 0) return false;
    SetNumber(m_Number - 1, HitType::Normal);
    PlayColliderAnim();
    if (m_Skill) {
        ScratchAffectList scratch;
        AffectList& list = scratch.List();
        list.emplace_back(&ball);
        list.emplace_back(this);
        list.emplace_back(&collision);
        CheckHitSkill(list);
    }
    return true;
}

void Brick::LoadBrokenEffect() {
    mBrokenEffectPath = EffectPaths::BROKEN;
    mBombBrokenEffectPath = EffectPaths::BOMB_BROKEN;
}

// Keeps at most one borrowed effect per path until GiveBackEffects, so repeated hits reuse it. A
// failed borrow is not remembered and is tried again next time.
engine::Node* Brick::EffectFor(std::string_view path) {
    for (const BorrowedEffect& held : mEffects) {
        if (held.path == path) return held.node;
    }
    if (!m_BrickGame) return nullptr;
    engine::Node* effect = m_BrickGame->BrickEffects().Borrow(path, GetNode());
    if (effect) mEffects.push_back({path, effect});
    return effect;
}

void Brick::GiveBackEffects() {
    if (!m_BrickGame) return;
    for (const BorrowedEffect& held : mEffects) m_BrickGame->BrickEffects().GiveBack(held.path, *held.node);
    mEffects.clear();
}

// The callback runs before this returns when no effect is shown; otherwise it waits
// BROKEN_EFFECT_SECONDS on the timer routine.
void Brick::PlayBrokenEffect(HitType hitType, std::function<void()> callback) {
    if (m_BrickGame && !m_BrickGame->m_EnableCollideEffect) {
        callback();
        return;
    }
    const std::string_view path = hitType == HitType::Bomb ? mBombBrokenEffectPath : mBrokenEffectPath;
    // Bomb breaks are neither counted nor capped; other breaks over the cap skip the effect and
    // finish at once.
    if (hitType != HitType::Bomb && m_BrickGame) {
        if (m_BrickGame->mBrickBrokenAnimCount > MAX_BROKEN_EFFECT_COUNT) {
            callback();
            return;
        }
        HoldCounter(m_BrickGame->mBrickBrokenAnimCount, BROKEN_EFFECT_COUNT_SECONDS);
    }
    // An inactive brick gets no effect: its timers stand still, so a delayed callback would wait
    // until the brick came back.
    engine::Node* effect =
        m_NeedPlayBrokenEffect && GetNode().ActiveInHierarchy() ? EffectFor(path) : nullptr;
    if (effect) {
        // Shards fly in the brick's own colour.
        if (auto* burst = effect->GetComponent<BurstEffect>(); burst && path != mBombBrokenEffectPath) {
            burst->SetColor(mCurrentColor);
        }
        effect->SetActive(true);
        CallBackLater(std::move(callback), BROKEN_EFFECT_SECONDS);
    } else {
        callback();
    }
}

void Brick::CheckHitSkill(AffectList& affectList) {
    CastIfTriggered(SkillTriggerType::BallCollider, affectList);
}

void Brick::CheckClearSkill(AffectList& affectList) {
    CastIfTriggered(SkillTriggerType::BrickClear, affectList);
}

void Brick::CastIfTriggered(SkillTriggerType trigger, AffectList& affectList) {
    if (!m_Skill || m_Skill->Trigger() != trigger) return;
    if (!m_BrickGame) {
        engine::Log::Warning("Brick {} has a skill but no board to cast it on", GetNode().Name());
        return;
    }
    m_Skill->CastSkill(*m_BrickGame, affectList);
}

// Damage may exceed what is left: 3 reduced by 5 stores -2, which breaks the brick just as 0 does.
// Unlike Hit, this checks no hit skill and plays no collision animation.
void Brick::ReduceNum(int num, HitType hitType) {
    if (erased) return;
    SetNumber(m_Number - num, hitType);
    if (hitType == HitType::Ray) PlayRayHitEffect();
}

void Brick::ClearBrick(HitType hitType) {
    if (erased) return;
    // Set before anything else, so a skill cast below that reaches this brick again is turned away
    // by the check above.
    erased = true;
    Hide(mSquare);
    // The node stays active while the effect plays, so the collider is switched off separately to
    // let balls through at once.
    if (mCollider) mCollider->SetEnabled(false);
    // Must come before PlayBrokenEffect, which may call HideBroken immediately, and that does
    // nothing without this flag.
    needToBroken = true;
    PlayBrokenEffect(hitType, [this] { HideBroken(); });
    if (dynamic_cast<SpecialBrick*>(this)) {
        ScratchAffectList scratch;
        AffectList& list = scratch.List();
        // The empty first entry stands where Hit puts the ball, so the brick is the second entry
        // in both lists.
        list.emplace_back();
        list.emplace_back(this);
        CheckClearSkill(list);
    }
    // Pass-through types leave the round's counts, the score and the break sound alone.
    if (!IsPassThroughType(m_Type) && m_BrickGame) {
        ++m_BrickGame->mCurrentRoundClearBrickCount;
        ++m_BrickGame->mOneShootBrickCount;
        m_BrickGame->AddScore(10);
        BoardSound::PlayBrickBreakSound();
    }
    if (isTag) {
        EventDispatcher::TriggerEvent(GameEvent::OnBreakTagBrick);
        EventDispatcherOf<engine::Vec2>::TriggerEvent(GameEvent::OnAddTagGift, Transform().WorldPosition());
    }
}

void Brick::HideBroken() {
    // Reached from a timer: whatever went wrong with the brick meanwhile must not end the round.
    try {
        // ResetData clears the flag, so a brick already reset for new use is not hidden by a late
        // call.
        if (needToBroken) {
            GetNode().SetActive(false);
            GiveBackEffects();
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Brick hiding {} failed: {}", GetNode().Name(), e.what());
    }
}

void Brick::SetColor(engine::Color color) {
    // Remembered even when there is no layer to paint, because the break effect takes its shard
    // colour from here.
    mCurrentColor = color;
    if (mColor) *mColor = color;
    if (mColor2) *mColor2 = Shade(color);
}

void Brick::PlayColliderAnim() {
    if (m_BrickGame) {
        if (m_BrickGame->mBrickColliderAniCount > MAX_COLLIDER_ANIM_COUNT) return;
        HoldCounter(m_BrickGame->mBrickColliderAniCount, COLLIDER_ANIM_SECONDS);
    }
    if (mAnimator && mAnimator->IsActiveAndEnabled()) mAnimator->SetTrigger(BrickAnimator::TRIGGER_COLLIDER);
}

// The clock sits on the board's node, so it does not depend on this brick staying active. Callers
// check m_BrickGame first.
void Brick::HoldCounter(int& counter, float seconds) {
    m_BrickGame->GetNode().GetOrAddComponent<EffectCounterClock>().Hold(counter, seconds);
}

void Brick::PlayRayHitEffect() {
    if (m_BrickGame && !m_BrickGame->m_EnableCollideEffect) return;
    if (!GetNode().ActiveInHierarchy()) return;
    engine::Node* effect = EffectFor(EffectPaths::RAY_HIT);
    // An effect still showing is left to finish; further ray hits do not restart it.
    if (!effect || effect->ActiveSelf()) return;
    // The effect hides itself after RAY_HIT_EFFECT_SECONDS (its template's duration).
    effect->SetActive(true);
}

bool Brick::IsAffectGame() const {
    return BoardContent::AffectsGame(static_cast<int>(m_Type));
}

void Brick::RecycleReset() {
    FindParts();
    if (mSquare && !mSquare->ActiveSelf()) mSquare->SetActive(true);
    // A shake cut short (its board hidden mid-quake) may have left the body off its rest.
    if (mSquare) mSquare->Transform().localPosition = {};
    // A HideBroken left from the previous use is dropped here, before the brick's state is made
    // fresh.
    DropTimers();
    ResetData();
}

// The routine needs no stopping: with both slots empty it leaves its loop when it next resumes,
// and a timer set before then is simply picked up by it.
void Brick::DropTimers() {
    mCallback = nullptr;
    if (mTagEffect) {
        mTagEffect->Destroy();
        mTagEffect = nullptr;
    }
}

void Brick::ResetData() {
    FindParts();
    m_NeedPlayBrokenEffect = true;
    needToBroken = false;
    // At 0 the brick refuses hits until SetNumber gives it a count.
    m_Number = 0;
    isTag = false;
    m_CanMove = true;
    GiveBackEffects();
    erased = false;
    isClearTarget = false;
    if (mCollider) mCollider->SetEnabled(true);
    // This type gets 99 in place of the 0 above, so Hit accepts it without a SetNumber, and it
    // disappears without a break effect.
    if (m_Type == BrickType::ObtainItem) {
        m_Number = 99;
        m_NeedPlayBrokenEffect = false;
    }
    // The skill object stays with the brick across reuse; only its state starts over.
    if (m_Skill) m_Skill->Reset();
    ShowTagMarker(false);
    if (m_Text) m_Text->color = kWhite;
}

void Brick::MakeTag() {
    FindParts();
    isTag = true;
    ShowTagMarker(true);
    if (m_Text) m_Text->color = kBlack;
}

// The marker can be a child node, a layer of the combined image, or both, so both are switched.
void Brick::ShowTagMarker(bool shown) {
    if (mTagMarker) mTagMarker->SetActive(shown);
    if (mLook) mLook->Show(TAG, shown);
}

void Brick::PlayTagEffect() {
    auto templ = MaterialResorter::Instance().LoadTemplateAndResort(EffectPaths::GIFT_APPEAR);
    if (!templ) return;
    // Only one tag effect exists at a time; a second call replaces it and starts its time afresh.
    if (mTagEffect) mTagEffect->Destroy();
    mTagEffect = &templ->Instantiate(GetNode());
    mTagEffectEndAt = engine::Time::GameTime() + TAG_EFFECT_SECONDS;
    RunTimers();
}

void Brick::SetSkill(std::unique_ptr<SkillBase> skill) {
    m_Skill = std::move(skill);
}

// There is a single slot: a new callback replaces one still waiting, which then never runs.
void Brick::CallBackLater(std::function<void()> callback, float seconds) {
    mCallback = std::move(callback);
    mCallbackAt = engine::Time::GameTime() + seconds;
    RunTimers();
}

void Brick::RunTimers() {
    // One routine serves both timers. If it is already running, it reads the new deadline on its
    // next pass.
    if (!mTimers.IsRunning()) mTimers = engine::StartRoutine(*this, TimersRoutine());
}

// A callback set at game time 10.0 for 0.5 seconds runs on the first frame at or after 10.5, and
// never in the frame that set it. If the brick is inactive then, it runs on the first pass once
// the brick is active again.
engine::Routine Brick::TimersRoutine() {
    while (mCallback || mTagEffect) {
        co_await engine::NextFrame{};
        // A brick out of play keeps its timers until it is back.
        if (!IsActiveAndEnabled()) continue;
        const double now = engine::Time::GameTime();
        if (mCallback && now >= mCallbackAt) {
            // Moved out and cleared before the call, so a callback that sets a new one through
            // CallBackLater does not have it wiped afterwards.
            auto callback = std::move(mCallback);
            mCallback = nullptr;
            callback();
        }
        if (mTagEffect && now >= mTagEffectEndAt) {
            mTagEffect->Destroy();
            mTagEffect = nullptr;
        }
    }
}

}  // namespace rebound
