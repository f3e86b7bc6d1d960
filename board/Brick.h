#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/BrickType.h"
#include "board/SkillBase.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
class Image;
}  // namespace engine

namespace rebound {

class Ball;
class BrickGameBase;

/// A brick in one cell of the board. Numbered bricks lose one point per counted ball hit and break at 0;
/// special bricks (subclasses) cast their skill when hit, passed or broken.
class Brick : public engine::Component {
public:
    static constexpr int EDGE_UP = 1 << 0;
    static constexpr int EDGE_DOWN = 1 << 1;
    static constexpr int EDGE_LEFT = 1 << 2;
    static constexpr int EDGE_RIGHT = 1 << 3;
    static constexpr int MAX_COLLIDER_ANIM_COUNT = 15;
    static constexpr int MAX_BROKEN_EFFECT_COUNT = 15;

    // ---- template values (set when the template is built) ----
    BrickType m_Type = BrickType::Square;
    bool m_CanMove = true;
    int m_EdgeFlag = EDGE_UP | EDGE_DOWN | EDGE_LEFT | EDGE_RIGHT;
    bool m_NeedPlayBrokenEffect = true;

    // ---- state ----
    int m_Number = 0;
    std::unique_ptr<SkillBase> m_Skill;
    BrickGameBase* m_BrickGame = nullptr;
    int row = 0;
    int col = 0;
    bool erased = false;
    bool isClearTarget = false;
    bool isTag = false;
    bool needToBroken = false;
    engine::Color mCurrentColor;

    // ---- operations, in the order subclasses override them ----
    virtual void Init();
    virtual void SetNumber(int number, HitType hitType);
    /// A ball struck the solid collider; true when the hit counted.
    virtual bool Hit(Ball& ball, const engine::Collision2D& collision);
    virtual void LoadBrokenEffect();
    virtual void PlayBrokenEffect(HitType hitType, std::function<void()> callback);
    virtual void CheckClearSkill(AffectList& affectList);
    virtual void ReduceNum(int num, HitType hitType);
    virtual void ResetData();

    void ClearBrick(HitType hitType);
    void CheckHitSkill(AffectList& affectList);
    void SetColor(engine::Color color);
    void PlayColliderAnim();
    void PlayRayHitEffect();
    bool IsAffectGame() const;
    void RecycleReset();
    void MakeTag();
    void PlayTagEffect();
    /// Gives the brick its skill (or none); the add-ball brick relabels itself from it.
    virtual void SetSkill(std::unique_ptr<SkillBase> skill);

    bool hasUpEdge() const { return (m_EdgeFlag & EDGE_UP) != 0; }
    bool hasDownEdge() const { return (m_EdgeFlag & EDGE_DOWN) != 0; }
    bool hasLeftEdge() const { return (m_EdgeFlag & EDGE_LEFT) != 0; }
    bool hasRightEdge() const { return (m_EdgeFlag & EDGE_RIGHT) != 0; }
    /// Whether this brick shows a number at all (special bricks ignore numbers).
    bool HasNumberLabel() const { return mText != nullptr; }
    engine::Collider2D* GetCollider() const { return mCollider; }

protected:
    engine::Text* mText = nullptr;
    engine::Collider2D* mCollider = nullptr;
    engine::Node* mSquare = nullptr;
    engine::Node* mTagMarker = nullptr;
    engine::Image* mColor = nullptr;
    engine::Image* mColor2 = nullptr;
    engine::Node* mBrokenEffect = nullptr;
    engine::Node* mBombBrokenEffect = nullptr;
    engine::Node* mRayHitEffect = nullptr;
};

}  // namespace rebound
