#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rebound {

class BrickGameBase;
class EffectBase;

/// Arguments of a cast by position: 0 the ball (or nothing), 1 the brick, 2 the collision or, for a
/// three-ball brick, whether it was hit by a skill. Every file that fills or reads a list includes the
/// full classes of the pointers in it: some C++ libraries tell the type of a pointer to a class that was
/// only declared apart from the same pointer type elsewhere, and the read would find nothing.
using AffectList = std::vector<std::any>;

/// When a brick's skill is cast.
enum class SkillTriggerType : int { None = 0, BallCollider = 1, BrickClear = 2, ClickUse = 3 };

/// What a brick or an item casts. The content tables build the real skills; the board only casts them.
class SkillBase {
public:
    virtual ~SkillBase() = default;
    virtual void CastSkill(BrickGameBase& brickGame, AffectList& affectList) = 0;
    /// Back to the state of a fresh skill (its effect's per-game state).
    virtual void Reset() = 0;
    virtual SkillTriggerType Trigger() const = 0;
    virtual int SkillId() const = 0;
    /// The effect the skill casts, or none; a brick may show what its effect will give.
    virtual const EffectBase* Effect() const { return nullptr; }
};

/// The content the board consults about brick types. Until the content tables exist, no type carries a
/// skill and every type counts for the game.
class BoardContent {
public:
    using SkillFactory = std::function<std::unique_ptr<SkillBase>(int brickType)>;
    using AffectGameRule = std::function<bool(int brickType)>;

    /// The passive skill a brick of this template type carries, or none.
    static std::unique_ptr<SkillBase> PassiveSkillFor(int brickType);
    /// Whether a brick of this type must be cleared to win and ends the game on reaching row 0.
    static bool AffectsGame(int brickType);

    static void Install(SkillFactory skills, AffectGameRule affectGame);
    static void Reset();

    /// A ball skin as the board shows it: the sprite name under "BrickGame/Skin/" and the skin's radius.
    struct BallSkin {
        std::string icon;
        int radius = 0;
    };
    using BallSkinRule = std::function<std::optional<BallSkin>(int skinId)>;
    /// The skin of that id, or none (until the content tables are loaded, every id).
    static std::optional<BallSkin> BallSkinFor(int skinId);
    static void InstallBallSkins(BallSkinRule skins);
};

}  // namespace rebound
