/*
 * Checks Config as a typed table in which every key is declared with a default and, where wanted,
 * limits. Loading overrides declared keys, warns about unknown ones, and either applies a text as
 * a whole or leaves the table as it was. Failures come in two kinds: unusable input raises
 * ConfigError with a message for whoever wrote the file, while misuse by the calling code raises
 * std::logic_error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Log.h"

namespace {

using engine::Config;
using engine::ConfigError;
using engine::ConfigMap;

// Each entry gives the key, the default, the lowest and the highest value. The type of the default
// fixes the type of the key, so "count" refuses 2.5 while "rate" takes it as a number and judges
// it by its limits.
Config Sample() {
    return Config({
        {"flag", true, {}, {}},
        {"count", std::int64_t{3}, 0.0, 10.0},
        {"rate", 0.5, 0.0, 1.0},
        {"host", std::string("none"), {}, {}},
        {"values", ConfigMap{{"a", "1"}}, {}, {}},
    });
}

TEST(Config, DefaultsHoldUntilAFileOverridesThem) {
    Config config = Sample();
    EXPECT_TRUE(config.GetBool("flag"));
    EXPECT_EQ(config.GetInt("count"), 3);
    EXPECT_EQ(config.GetString("host"), "none");

    // "flag" is left out on purpose, to show that a key the text does not mention keeps its
    // default.
    config.LoadText(R"({"count": 7, "rate": 1, "host": "h:1", "values": {"k": "v"}})", "test.json");
    EXPECT_TRUE(config.GetBool("flag"));
    EXPECT_EQ(config.GetInt("count"), 7);
    EXPECT_DOUBLE_EQ(config.GetNumber("rate"), 1.0);  // an integer is a number too
    EXPECT_EQ(config.GetString("host"), "h:1");
    // A map from the file replaces the default as a whole: the entry "a" is gone, not merged with
    // "k".
    EXPECT_EQ(config.GetMap("values"), (ConfigMap{{"k", "v"}}));
}

TEST(Config, AFileThatCannotBeUsedIsOneLineAndChangesNothing) {
    struct Case {
        std::string text;
        std::vector<std::string> mentions;
    };
    // The mentions are fragments the message must contain: the key, what was expected, and what
    // was found or which limit was broken.
    const Case cases[] = {
        {R"({"flag": "yes"})", {"test.json", "\"flag\"", "a boolean", "a text"}},
        {R"({"count": 2.5})", {"\"count\"", "an integer", "a number"}},
        {R"({"count": 11})", {"\"count\"", "at most 10"}},
        {R"({"rate": -0.1})", {"\"rate\"", "at least 0"}},
        {R"({"host": 5})", {"\"host\"", "a text"}},
        {R"({"values": {"k": 1}})", {"\"values\"", "an object of texts"}},
        {R"({"values": ["k"]})", {"\"values\"", "an array"}},
        {R"({"host": "x", "count": "7"})", {"\"count\""}},  // a later bad key keeps the earlier one out too
        {R"({"flag": tru)", {"test.json", "not valid JSON"}},
        {"", {"not valid JSON"}},
        {"[1, 2]", {"must hold a JSON object", "an array"}},
    };
    for (const Case& c : cases) {
        Config config = Sample();
        try {
            config.LoadText(c.text, "test.json");
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ConfigError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            for (const auto& word : c.mentions) EXPECT_NE(message.find(word), std::string::npos) << message;
        }
        // Both values must still be the defaults. In the case that sets "host" to "x" before a bad
        // "count", applying keys as they are read would leave "x" here.
        EXPECT_EQ(config.GetString("host"), "none") << c.text;
        EXPECT_EQ(config.GetInt("count"), 3) << c.text;
    }
}

TEST(Config, UnknownKeysAreWarnedAboutOnceEachAndIgnored) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Config config = Sample();
    config.LoadText(R"({"colour": "red", "count": 4, "speed": 2})", "test.json");
    // The sink refers to the local vector, so it is removed before the assertion below, which may
    // return early.
    engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"colour\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"speed\""), std::string::npos);
    EXPECT_EQ(config.GetInt("count"), 4);
}

TEST(Config, AMissingFileIsNamed) {
    // The process id keeps the name apart from those of other runs going on at the same time; the
    // file is never created.
    const auto file = std::filesystem::temp_directory_path() /
                      ("rebound-config-missing-" + std::to_string(getpid()) + ".json");
    Config config = Sample();
    try {
        config.LoadFile(file);
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
    }
}

TEST(Config, ReadingOrSettingAKeyAsTheWrongTypeIsAProgrammingError) {
    Config config = Sample();
    EXPECT_THROW(config.GetString("flag"), std::logic_error);
    EXPECT_THROW(config.GetBool("nothing"), std::logic_error);
    EXPECT_THROW(config.Set("host", true), std::logic_error);
    // The limits hold for Set as well as for files: 2.0 is above the maximum of 1.0.
    EXPECT_THROW(config.Set("rate", 2.0), std::logic_error);
    config.Set("rate", std::int64_t{1});
    EXPECT_DOUBLE_EQ(config.GetNumber("rate"), 1.0);
    // Declaring a key twice is refused, so neither default silently wins.
    EXPECT_THROW(Config({{"a", true, {}, {}}, {"a", false, {}, {}}}), std::logic_error);
}

}  // namespace
