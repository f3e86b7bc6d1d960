#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "board/BrickType.h"
#include "board/SkillBase.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class Text;
class ImageLayers;
}  // namespace engine

namespace rebound {

class Ball;
class BrickGameBase;
class BrickAnimator;

/// A brick in one cell of the board. Numbered bricks lose one point per counted ball hit and break at 0;
/// special bricks (subclasses) cast their skill when hit, passed or broken.
///
/// Casts hand the skill an AffectList of: [0] `Ball*` (an empty std::any when there is no ball),
/// [1] `Brick*` (always the base pointer, whatever the subclass), [2] `const engine::Collision2D*` for a
/// solid hit or `bool` (hit by a skill) for a three-ball brick's clear.
///
/// The brick's scene object (built by BrickTemplates) carries the Brick component and its 2D collider on
/// its root, a child "square" (the body, with the animator, the image layers "color"/"color2", the number
/// label "number" and the tag marker "Tag"); the break and ray-hit effects are borrowed from the board while
/// they play.
class Brick : public engine::Component {
public:
    static constexpr int EDGE_UP = 1 << 0;
    static constexpr int EDGE_DOWN = 1 << 1;
    static constexpr int EDGE_LEFT = 1 << 2;
    static constexpr int EDGE_RIGHT = 1 << 3;
    static constexpr int EDGE_ALL = EDGE_UP | EDGE_DOWN | EDGE_LEFT | EDGE_RIGHT;
    /// A counter above this blocks further hit animations / break effects.
    static constexpr int MAX_COLLIDER_ANIM_COUNT = 15;
    static constexpr int MAX_BROKEN_EFFECT_COUNT = 15;
    /// Seconds a started hit animation / break effect holds its place in the board's counter.
    static constexpr float COLLIDER_ANIM_SECONDS = 0.2f;
    static constexpr float BROKEN_EFFECT_COUNT_SECONDS = 1.0f;
    /// Seconds a shown break effect keeps the brick's object active.
    static constexpr float BROKEN_EFFECT_SECONDS = 3.0f;
    static constexpr float RAY_HIT_EFFECT_SECONDS = 0.4f;
    static constexpr float TAG_EFFECT_SECONDS = 1.3f;
    /// Big enough to read a three-digit number at a glance on a 90-unit cell of the 1080-wide canvas.
    static constexpr int NUMBER_FONT_SIZE = 40;

    // Names of the scene parts, shared with BrickTemplates.
    static constexpr std::string_view SQUARE = "square";
    static constexpr std::string_view TAG = "Tag";
    static constexpr std::string_view COLOR = "color";
    static constexpr std::string_view COLOR2 = "color2";
    static constexpr std::string_view NUMBER = "number";

    ~Brick() override;

    // ---- template values (set when the template is built) ----
    BrickType m_Type = BrickType::Square;
    bool m_CanMove = true;
    int m_EdgeFlag = EDGE_ALL;
    bool m_NeedPlayBrokenEffect = true;
    /// The number label's size (smaller in the half-cell of a triangle).
    int m_NumberFontSize = NUMBER_FONT_SIZE;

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
    /// Sets the brick up for use; the board calls it for every brick it creates.
    virtual void Init();
    /// Stores and shows the number; 0 or less breaks the brick. Ignored by bricks without a number label.
    virtual void SetNumber(int number, HitType hitType);
    /// A ball struck the solid collider; true when the hit counted.
    virtual bool Hit(Ball& ball, const engine::Collision2D& collision);
    /// Chooses the effects that the brick's breaks show.
    virtual void LoadBrokenEffect();
    /// Shows the break effect and calls back when the brick may be hidden (at once, or later).
    virtual void PlayBrokenEffect(HitType hitType, std::function<void()> callback);
    virtual void CheckClearSkill(AffectList& affectList);
    virtual void ReduceNum(int num, HitType hitType);
    virtual void ResetData();

    /// Breaks the brick now: hides it, scores, casts the clear skill, reports the tag. Once per life.
    void ClearBrick(HitType hitType);
    void CheckHitSkill(AffectList& affectList);
    void SetColor(engine::Color color);
    void PlayColliderAnim();
    void PlayRayHitEffect();
    bool IsAffectGame() const;
    /// Shows the body again and resets the state for the brick's next use from the pool.
    void RecycleReset();
    void MakeTag();
    void PlayTagEffect();
    /// Gives the brick its skill (or none); the add-ball brick relabels itself from it.
    virtual void SetSkill(std::unique_ptr<SkillBase> skill);

    bool hasUpEdge() const { return (m_EdgeFlag & EDGE_UP) != 0; }
    bool hasDownEdge() const { return (m_EdgeFlag & EDGE_DOWN) != 0; }
    bool hasLeftEdge() const { return (m_EdgeFlag & EDGE_LEFT) != 0; }
    bool hasRightEdge() const { return (m_EdgeFlag & EDGE_RIGHT) != 0; }
    /// Whether this brick shows its number (special bricks ignore numbers).
    bool HasNumberLabel() const { return m_Text != nullptr; }
    /// The collider on the brick's root object; found on first use, so it is known before Init.
    engine::Collider2D* GetCollider();

protected:
    /// Finds the scene parts once; later calls do nothing.
    void FindParts();
    /// Counts one more on counter (a board field) and takes it back after seconds, not below 0.
    void HoldCounter(int& counter, float seconds);
    /// The effect of path that this brick holds, borrowed from the board on first need; none without a
    /// board or a template. It goes back when the broken brick is hidden or the brick is reset.
    engine::Node* EffectFor(std::string_view path);
    /// Calls callback after seconds of game time while the brick stays in play (dropped on reset).
    void CallBackLater(std::function<void()> callback, float seconds);
    /// Casts the skill when its trigger matches.
    void CastIfTriggered(SkillTriggerType trigger, AffectList& affectList);

    engine::Text* m_Text = nullptr;
    engine::Collider2D* mCollider = nullptr;
    engine::Node* mSquare = nullptr;
    /// The tag marker: layers "Tag" of the body's look, or a node "Tag" where the look has nodes to cover.
    engine::Node* mTagMarker = nullptr;
    engine::ImageLayers* mLook = nullptr;
    /// The colours of the body's layers "color" and "color2", which the ramp paints.
    engine::Color* mColor = nullptr;
    engine::Color* mColor2 = nullptr;
    BrickAnimator* mAnimator = nullptr;
    /// Templates of the effect shown by a break by balls or rays, and by a bomb's blast.
    std::string_view mBrokenEffectPath;
    std::string_view mBombBrokenEffectPath;

private:
    /// Sizes the number's font so that the whole number fits the label.
    void FitNumber();
    void ShowTagMarker(bool shown);
    struct BorrowedEffect {
        std::string_view path;
        engine::Node* node = nullptr;
    };
    /// Hands every borrowed effect back to the board.
    void GiveBackEffects();
    /// Deactivates the broken brick once its effect is over, unless it was reset meanwhile.
    void HideBroken();
    void DropTimers();
    /// Makes sure the timers run: the end of the break effect and of the tag gift. They run as a routine
    /// while one is pending, rather than in an Update of every brick, so the scene's per-frame walk passes
    /// idle bricks by.
    void RunTimers();
    engine::Routine TimersRoutine();

    bool mPartsFound = false;
    std::function<void()> mCallback;
    double mCallbackAt = 0.0;
    engine::Node* mTagEffect = nullptr;
    double mTagEffectEndAt = 0.0;
    engine::RoutineHandle mTimers;
    std::vector<BorrowedEffect> mEffects;
};

}  // namespace rebound
