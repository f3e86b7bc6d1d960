/*
 * A board ball passing through casts the brick's skill and then clears the brick. The count on the
 * label comes from the add-ball effect inside that skill, so the text is rewritten on Init and
 * again whenever the skill is replaced. The idle node and label are looked up on demand and
 * cached.
 */
#include "board/bricks/AddBallBrick.h"

#include <string>

#include "board/Ball.h"
#include "board/effects/EffectPaths.h"
#include "board/skilleffects/AddBallEffect.h"
#include "engine/core/Node.h"
#include "engine/render/Text.h"

namespace rebound {

// Pointers already found are kept and only missing ones are searched for again. The label is
// sought under the idle node, so without that node it stays null.
void AddBallBrick::FindAddBallParts() {
    FindParts();
    engine::Node& root = GetNode();
    if (!mNormalEffect) mNormalEffect = root.FindDirectChild(std::string(NORMAL_EFFECT));
    if (!mBallNumText && mNormalEffect) {
        if (engine::Node* label = mNormalEffect->FindDirectChild(std::string(BALL_NUM))) {
            mBallNumText = label->GetComponent<engine::Text>();
        }
    }
}

// No number, no break effects of its own: only the parts and the label.
void AddBallBrick::Init() {
    FindAddBallParts();
    Transform().anchorMin = {0.0f, 0.0f};
    Transform().anchorMax = {0.0f, 0.0f};
    SetTextNum();
}

void AddBallBrick::SetNumber(int, HitType) {}

void AddBallBrick::Trigger(Ball& ball, engine::Collider2D&) {
    if (!IsBoardBall(ball)) return;
    CastPassSkill(ball);
    ClearBrick(HitType::Normal);
}

void AddBallBrick::PlayBrokenEffect(HitType, std::function<void()> callback) {
    FindAddBallParts();
    if (engine::Node* pickup = EffectFor(EffectPaths::ADD_BALL)) pickup->SetActive(true);
    if (mNormalEffect) mNormalEffect->SetActive(false);
    // The callback waits one second, leaving the burst time to show after the idle look is hidden.
    CallBackLater(std::move(callback), ADD_BALL_EFFECT_SECONDS);
}

void AddBallBrick::ResetData() {
    SpecialBrick::ResetData();
    FindAddBallParts();
    m_Number = 1;
    if (mNormalEffect) mNormalEffect->SetActive(true);
}

void AddBallBrick::SetSkill(std::unique_ptr<SkillBase> skill) {
    SpecialBrick::SetSkill(std::move(skill));
    SetTextNum();
}

// The count belongs to the add-ball effect inside the skill; a brick without one promises a single ball.
int AddBallBrick::BallNum() const {
    // A skill whose effect is null or of another kind also gives 1; an effect with ballNum 3 makes
    // the label "+3".
    const auto* addBall = m_Skill ? dynamic_cast<const AddBallEffect*>(m_Skill->Effect()) : nullptr;
    return addBall ? addBall->ballNum : 1;
}

void AddBallBrick::SetTextNum() {
    FindAddBallParts();
    if (mBallNumText) mBallNumText->text = "+" + std::to_string(BallNum());
}

}  // namespace rebound
