/*
 * Checks how named resources are looked up, cached and turned into typed results, running the
 * manager against a disposable copy of fixture files. A test typically loads something, deletes or
 * rewrites the file behind it and loads again, so the second result shows whether the cache or the
 * disk answered. Failures surface either as ResourceNotFoundError or ResourceFormatError, or as a
 * fallback or empty value plus a warning that the fixture's log sink may collect. The store root,
 * the cache and the sink are shared by the whole process, so the fixture sets them up and clears
 * them around each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/TempDir.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;
using engine::ResourceKind;

// Each test gets its own copy of the fixture assets, so it may add and delete files.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The cache is emptied because several tests load the same names, such as Level_1; an entry
    // left by an earlier test would answer in place of this test's files.
    void SetUp() override {
        fs::copy(fs::path(REBOUND_SOURCE_DIR) / "tests/fixtures/assets", mRoot, fs::copy_options::recursive);
        engine::ResourceStore::SetRoot(mRoot);
        ResourceManager::ResetCache();
        // The line arrives as a view, so it is copied into a string before it is kept.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) mWarnings.emplace_back(line);
        });
    }
    // The sink's lambda holds a pointer to this fixture, so it has to be replaced before the
    // fixture and its mWarnings are destroyed.
    void TearDown() override {
        engine::Log::SetSink({});
        ResourceManager::ResetCache();
        engine::ResourceStore::Reset();
    }

    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load. The folder must already exist, since ofstream creates none and a failed
        // open is not reported here.
        std::ofstream(mRoot / relative) << text;
    }
    bool Warned(const std::string& text) const {
        for (const auto& w : mWarnings) {
            if (w.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Has to stay declared before mRoot, whose initialiser asks it for the path.
    const tests::TempDir mDir;
    const fs::path mRoot = mDir.Path();
    std::vector<std::string> mWarnings;
};

TEST_F(ResourceManagerTest, CacheAnswersWhateverKindIsAskedAndOnlyWhenCaching) {
    ResourceManager::LoadResource("Excel2Json/Level_1", true, ResourceKind::Text);
    // With the file gone, the cache is the sole source left. A fresh lookup as Image would not
    // accept this JSON file, so getting the text back shows that a cached entry is returned
    // without looking at the kind.
    fs::remove(mRoot / "Excel2Json/Level_1.json");
    const engine::Resource cached =
        ResourceManager::LoadResource("Excel2Json/Level_1", false, ResourceKind::Image);
    EXPECT_TRUE(std::holds_alternative<engine::TextResource>(cached));

    // The second argument is the caching flag. With false nothing is stored, so removing the file
    // makes the same request fail.
    ResourceManager::LoadResource("Text/plain", false, ResourceKind::Text);
    fs::remove(mRoot / "Text/plain");
    try {
        ResourceManager::LoadResource("Text/plain", false, ResourceKind::Text);
        FAIL() << "an uncached resource is looked up again";
    } catch (const ResourceNotFoundError& e) {
        // The error carries the path as it was requested, without the root.
        EXPECT_EQ(e.Path(), "Text/plain");
        EXPECT_NE(std::string(e.what()).find("Text/plain"), std::string::npos);
    }
}

TEST_F(ResourceManagerTest, ImageAndSoundKindsLoadOnlyTheirOwnOthersLoadAnything) {
    struct Case {
        const char* path;
        ResourceKind kind;
        bool found;
    };
    // Image and Sound are strict, so a JSON file or a PNG of the wrong sort counts as not found.
    // Text, Template and Any take whatever lies at the path: Text accepts the PNG, Template the
    // WAV clip.
    const Case cases[] = {
        {"Excel2Json/Level_1", ResourceKind::Image, false},
        {"Excel2Json/Level_1", ResourceKind::Sound, false},
        {"UIRes/default", ResourceKind::Sound, false},
        {"UIRes/default", ResourceKind::Text, true},
        {"Music/button", ResourceKind::Template, true},
        {"Music/button", ResourceKind::Any, true},
    };
    for (const Case& c : cases) {
        bool found = true;
        try {
            // Caching stays off so that one row cannot answer the next: Music/button is loaded as
            // Template and then again as Any.
            ResourceManager::LoadResource(c.path, false, c.kind);
        } catch (const ResourceNotFoundError&) {
            found = false;
        }
        EXPECT_EQ(found, c.found) << c.path << " as kind " << static_cast<int>(c.kind);
    }
}

TEST_F(ResourceManagerTest, MissingSpriteFallsBackToTheDefaultAndIsLookedUpAgainLater) {
    const engine::ImageResource ball = ResourceManager::LoadSprite("BrickGame/Skin/ball_1", true);
    EXPECT_EQ(ball.width, 5);
    fs::remove(mRoot / "BrickGame/Skin/ball_1.png");
    EXPECT_EQ(ResourceManager::LoadSprite("BrickGame/Skin/ball_1", true).file, ball.file)
        << "found once, cached";
    EXPECT_TRUE(mWarnings.empty());

    // ball_2 has no file yet, so the default image comes back although caching was requested. The
    // file is then added and the default removed: a remembered miss would still return the default
    // here.
    const engine::ImageResource fallback = ResourceManager::LoadSprite("BrickGame/Skin/ball_2", true);
    EXPECT_EQ(fallback.file, mRoot / "UIRes/default.png");
    EXPECT_TRUE(Warned("BrickGame/Skin/ball_2"));
    fs::copy_file(mRoot / "UIRes/default.png", mRoot / "BrickGame/Skin/ball_2.png");
    fs::remove(mRoot / "UIRes/default.png");
    EXPECT_EQ(ResourceManager::LoadSprite("BrickGame/Skin/ball_2", true).file,
              mRoot / "BrickGame/Skin/ball_2.png")
        << "a miss is not cached";
    // The default's file is gone by now, so for the missing ball_3 it can come from the cache
    // alone.
    EXPECT_EQ(ResourceManager::LoadSprite("BrickGame/Skin/ball_3", true).file, fallback.file)
        << "the default image itself is cached";
}

TEST_F(ResourceManagerTest, CachedResourceOfAnotherKindIsNotASprite) {
    // Puts a text in the cache under the path that LoadSprite asks for next. As the cache ignores
    // kinds, LoadSprite has to notice the wrong type itself and fall back.
    ResourceManager::LoadResource("Text/plain", true, ResourceKind::Text);
    EXPECT_EQ(ResourceManager::LoadSprite("Text/plain", true).file, mRoot / "UIRes/default.png");
    EXPECT_TRUE(Warned("Not a sprite: Text/plain"));
}

TEST_F(ResourceManagerTest, SheetIsTheExcelArrayReadAfreshEachTime) {
    const nlohmann::json rows = ResourceManager::LoadSheet("Level_1");
    ASSERT_TRUE(rows.is_array());
    // Stops the test on a wrong size, because indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["line"], "1;2;0");
    // Replaces the file that was just read; a cached text would still give two rows.
    Write("Excel2Json/Level_1.json", R"({"excel": []})");
    EXPECT_TRUE(ResourceManager::LoadSheet("Level_1").empty());
}

TEST_F(ResourceManagerTest, UnusableSheetsAndAnimationsSayWhatIsWrong) {
    struct Case {
        const char* name;
        bool sheet;
        const char* message;
    };
    const Case cases[] = {
        {"NoExcel", true, "Excel2Json/NoExcel has no \"excel\" array"},
        {"ExcelNotArray", true, "Excel2Json/ExcelNotArray has no \"excel\" array"},
        {"Broken", true, "Excel2Json/Broken is not valid JSON"},
        {"notes", false, "Animation/notes is not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // Both loaders return json, so one expression can pick between them by the row's flag.
            // The next line is reached when nothing was thrown, and ADD_FAILURE lets the remaining
            // rows run.
            c.sheet ? ResourceManager::LoadSheet(c.name) : ResourceManager::LoadAnim(c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ResourceFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A file that is absent is reported with a different exception than one that exists but cannot
    // be used.
    EXPECT_THROW(ResourceManager::LoadSheet("Missing"), ResourceNotFoundError);
    EXPECT_THROW(ResourceManager::LoadAnim("Missing"), ResourceNotFoundError);
}

TEST_F(ResourceManagerTest, AnimationTextIsCached) {
    EXPECT_EQ(ResourceManager::LoadAnim("pop")["frames"].size(), 2u);
    // Unlike a sheet, an animation survives the loss of its file after the first load.
    fs::remove(mRoot / "Animation/pop.json");
    EXPECT_EQ(ResourceManager::LoadAnim("pop")["name"], "pop");
}

TEST_F(ResourceManagerTest, AudioClipIsTriedTwiceBeforeTheErrorReachesTheCaller) {
    const auto clip = ResourceManager::LoadAudioClip("button", false);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->file, mRoot / "Music/button.wav");

    // The first failed attempt becomes a warning, and the exception of the second one passes
    // through to the caller.
    EXPECT_THROW(ResourceManager::LoadAudioClip("missing", true), ResourceNotFoundError);
    EXPECT_TRUE(Warned("Music/missing")) << "the first failure is logged";

    // The text is cached under the full path, while LoadAudioClip adds the Music/ folder itself
    // and so meets that entry. A resource of the wrong type gives an empty result and a warning,
    // not an exception.
    Write("Music/credits.txt", "a text where a clip was expected");
    ResourceManager::LoadResource("Music/credits", true, ResourceKind::Text);
    EXPECT_FALSE(ResourceManager::LoadAudioClip("credits", true));
    EXPECT_TRUE(Warned("Not a AudioClip: Music/credits"));
}

TEST_F(ResourceManagerTest, TemplateOfAnotherKindIsNone) {
    // The template is registered in the store under the path that LoadTemplate is given below.
    engine::ResourceStore::RegisterTemplate("UIRes/GeneralDialog/Confirm", engine::Template("Confirm", [] {
                                                return std::make_unique<engine::Node>("Confirm");
                                            }));
    const engine::TemplateResource dialog =
        ResourceManager::LoadTemplate("UIRes/GeneralDialog/Confirm", true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Name(), "Confirm");
    // The JSON file exists, so the lookup succeeds and its wrong type yields an empty result; the
    // path after it leads to nothing and throws.
    EXPECT_FALSE(ResourceManager::LoadTemplate("Excel2Json/Level_1", false));
    EXPECT_THROW(ResourceManager::LoadTemplate("UIRes/GeneralDialog/Missing", false), ResourceNotFoundError);
}

}  // namespace
}  // namespace rebound
