#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/SkillBase.h"
#include "board/harness/BoardSimulation.h"
#include "board/skilleffects/EffectManager.h"
#include "board/skilleffects/EffectSound.h"
#include "board/skilleffects/ObtainItemEffect.h"
#include "engine/core/Log.h"
#include "tests/board/SheetText.h"

namespace rebound::testing {

/// The skill the content tables would build: one effect of a kind and parameter text, cast on a trigger.
class EffectSkill : public SkillBase {
public:
    EffectSkill(SkillTriggerType trigger, int effectId, const std::string& param)
        : mTrigger(trigger), mEffect(EffectManager::Instance().GetEffectById(effectId, param)) {}

    void CastSkill(BrickGameBase& brickGame, AffectList& affectList) override {
        if (mEffect) mEffect->ProcessEffect(brickGame, affectList);
    }
    void Reset() override {
        if (mEffect) mEffect->Reset();
    }
    SkillTriggerType Trigger() const override { return mTrigger; }
    int SkillId() const override { return 0; }

    EffectBase* Effect() const { return mEffect.get(); }

private:
    SkillTriggerType mTrigger;
    std::unique_ptr<EffectBase> mEffect;
};

/// A brick type's passive skill for the test board.
struct Passive {
    SkillTriggerType trigger;
    int effectId;
    std::string param;
};

/// A real board run on the fake clock, whose bricks carry the passive skills a test gives them and whose
/// pass-through kinds do not count for the game, as the shipped item table says.
class EffectBoard : public ::testing::Test {
protected:
    void SetUp() override {
        BoardSound::ResetCounts();
        EffectSound::ResetCounts();
        BoardContent::Install(
            [this](int type) -> std::unique_ptr<SkillBase> {
                const auto it = passives.find(type);
                if (it == passives.end()) return nullptr;
                return std::make_unique<EffectSkill>(it->second.trigger, it->second.effectId,
                                                     it->second.param);
            },
            [](int type) { return !IsPassThroughType(static_cast<BrickType>(type)); });
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }

    void TearDown() override {
        engine::Log::SetSink({});
        BoardContent::Reset();
        ObtainItemEffect::sAddItem = {};
    }

    /// Starts a level of a sheet's lines (top line first, the last line is row 0).
    BrickGame& Start(const std::vector<std::vector<std::string>>& lines, int balls) {
        std::string error;
        EXPECT_TRUE(sim.StartLevel(test::SheetText(lines), balls, &error)) << error;
        return sim.Game();
    }

    /// A level of `rows` lines with the given cells (row, col → cell text).
    BrickGame& StartGrid(int rows, const std::map<std::pair<int, int>, std::string>& cells, int balls) {
        auto lines = test::EmptyLines(rows);
        for (const auto& [at, text] : cells) {
            auto& line = lines[static_cast<std::size_t>(rows - 1 - at.first)];
            if (line.size() <= static_cast<std::size_t>(at.second))
                line.resize(static_cast<std::size_t>(at.second) + 1);
            line[static_cast<std::size_t>(at.second)] = text;
        }
        return Start(lines, balls);
    }

    BrickGame& Game() { return sim.Game(); }
    Brick& At(int row, int col) {
        Brick* brick = Game().BrickAt(row, col);
        if (!brick) throw std::logic_error("no brick in the cell");
        return *brick;
    }

    /// Runs frames until pred holds or frames run out; whether it holds.
    template <typename Pred>
    bool RunUntil(Pred pred, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames && !pred(); ++i) sim.RunFrame();
        return pred();
    }
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) sim.RunFrame();
    }
    /// A straight-up shot from the middle: it passes column 5 only, up and back down.
    BoardSimulation::RoundResult ShootStraightUp() { return sim.PlayShot({540.0f, 1300.0f}, 120.0); }

    /// An item's cast: no ball, no brick.
    void CastItem(EffectBase& effect) {
        AffectList none;
        effect.ProcessEffect(Game(), none);
    }
    static std::unique_ptr<EffectBase> Make(int effectId, const std::string& param) {
        return EffectManager::Instance().GetEffectById(effectId, param);
    }

    int Logged(std::string_view text) const {
        int n = 0;
        for (const std::string& line : logged) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::map<int, Passive> passives;
    std::vector<std::string> logged;
    BoardSimulation sim{7};
};

}  // namespace rebound::testing
