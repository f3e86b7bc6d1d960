/*
 * Checks how an effect's parameter text becomes its integer fields, and how the factory turns an
 * id into an effect. The text is a comma-separated list of name:value pairs. A bad entry costs one
 * log line and leaves the other entries in force, so the tests read the captured log along with
 * the fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/skilleffects/AddBallEffect.h"
#include "board/skilleffects/EffectManager.h"
#include "board/skilleffects/HorizontalClearEffect.h"
#include "engine/core/Log.h"

namespace rebound {
namespace {

class EffectParams : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    // The sink writes into this fixture's list, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::SetSink({}); }
    std::vector<std::string> logged;
};

TEST_F(EffectParams, TextSetsTheNamedIntegerFields) {
    struct Case {
        std::string text;
        int ballNum, round, isBase;
        /// A fragment of the one line logged, or empty for none.
        std::string error;
    };
    // Blanks around names and values are ignored, empty entries are skipped, a plus sign is
    // accepted and the last of two equal names wins. A lone "0" means no parameters. Names are
    // case-sensitive, and a value that is not a whole decimal number or does not fit an int leaves
    // its field at 0. The Chinese messages say that the type has no such field.
    const Case cases[] = {
        {"ballNum:1,round:-1,isBase:1", 1, -1, 1, ""},
        {"0", 0, 0, 0, ""},
        {"", 0, 0, 0, ""},
        {"   ", 0, 0, 0, ""},
        {" 0 ", 0, 0, 0, ""},
        {" ballNum : 3 , round :\t2 ", 3, 2, 0, ""},
        {"ballNum:1,,round:2,", 1, 2, 0, ""},
        {"ballNum:+4,ballNum:5", 5, 0, 0, ""},
        {"ballNum:2,speed:5,round:1", 2, 1, 0, "类型AddBallEffect里面没有speed字段"},
        {"BallNum:2", 0, 0, 0, "类型AddBallEffect里面没有BallNum字段"},
        {"ballNum:abc,round:3", 0, 3, 0, "not a decimal integer"},
        {"ballNum:1x", 0, 0, 0, "not a decimal integer"},
        {"ballNum:1.5", 0, 0, 0, "not a decimal integer"},
        {"ballNum:", 0, 0, 0, "not a decimal integer"},
        {"ballNum:99999999999", 0, 0, 0, "not a decimal integer"},
        {"ballNum,round:2", 0, 2, 0, "has no value"},
    };
    for (const Case& c : cases) {
        logged.clear();
        AddBallEffect effect(c.text);
        EXPECT_EQ(effect.ballNum, c.ballNum) << '"' << c.text << '"';
        EXPECT_EQ(effect.round, c.round) << '"' << c.text << '"';
        EXPECT_EQ(effect.isBase, c.isBase) << '"' << c.text << '"';
        if (c.error.empty()) {
            // The message is built only when the check fails, so front() is not called on an empty
            // log.
            EXPECT_TRUE(logged.empty()) << '"' << c.text << "\" logged " << logged.front();
        } else {
            // Stops the test on a wrong count, since the next line indexes the log.
            ASSERT_EQ(logged.size(), 1u) << '"' << c.text << '"';
            EXPECT_NE(logged[0].find(c.error), std::string::npos) << logged[0];
        }
    }
}

TEST_F(EffectParams, DefaultsStandUntilTextSetsThemAndResetZeroesThem) {
    HorizontalClearEffect ray("number:1");
    // lastRowNum starts at -1, not 0, so a text that leaves it out can be told from one that sets
    // it.
    EXPECT_EQ(ray.lastRowNum, -1);
    HorizontalClearEffect none("0");
    EXPECT_EQ(none.lastRowNum, -1);
    HorizontalClearEffect item("number:200,lastRowNum:2");
    EXPECT_EQ(item.number, 200);
    EXPECT_EQ(item.lastRowNum, 2);
    // Reset does not bring the defaults back: lastRowNum goes to 0, not to the -1 of a new effect.
    item.Reset();
    EXPECT_EQ(item.number, 0);
    EXPECT_EQ(item.lastRowNum, 0);
}

TEST_F(EffectParams, TheFactoryMakesEachKindAndRefusesOthers) {
    // Ordered by effect id from 1, so names[id - 1] belongs to id; changing the order breaks the
    // match.
    const char* names[] = {"AddBallEffect",       "HorizontalClearEffect",
                           "VerticalClearEffect", "ChangeDirectionEffect",
                           "EarthquakeEffect",    "RayEffect",
                           "BombEffect",          "IronBrickEffect",
                           "ObtainItemEffect",    "CrossClearEffect",
                           "BallThreeEffect"};
    for (int id = 1; id <= 11; ++id) {
        auto effect = EffectManager::Instance().GetEffectById(id, "");
        ASSERT_TRUE(effect) << id;
        EXPECT_EQ(effect->effectId, id);
        EXPECT_EQ(effect->ClassName(), names[id - 1]);
    }
    EXPECT_TRUE(logged.empty());
    // The ids just outside 1 to 11, and a negative one. Each gives null and one line meaning "no
    // such skill effect".
    for (int id : {0, 12, -1}) {
        logged.clear();
        EXPECT_FALSE(EffectManager::Instance().GetEffectById(id, "number:1"));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], "没有该技能效果：" + std::to_string(id));
    }
}

}  // namespace
}  // namespace rebound
