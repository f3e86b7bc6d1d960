/*
 * Checks how ResourceStore turns a path and a kind into a text, image, sound or template, and
 * which paths it won't accept. Files come from a fixtures folder, while templates are registered
 * by the tests themselves. The store's root, its templates and the log sink are shared by the
 * whole process, so the fixture sets the root and sink before each test and resets them
 * afterwards. Warnings are collected to tell a silent miss from a logged refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace engine {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(REBOUND_SOURCE_DIR) / "tests/fixtures/assets";

class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourceStore::SetRoot(kFixtures);
        // The sink gets a view of the line, so the text is copied into a string before it is kept.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) mWarnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does; a
        // later log line would otherwise write into a destroyed vector.
        Log::SetSink({});
        ResourceStore::Reset();
    }
    std::vector<std::string> mWarnings;
};

enum class Found { Nothing, Text, Image, Sound, Template };

// Turns the optional variant into a plain value that tests can compare. An alternative not named
// here falls through to Template, so a new resource type needs its own line.
Found KindOf(const std::optional<Resource>& r) {
    if (!r) return Found::Nothing;
    if (std::holds_alternative<TextResource>(*r)) return Found::Text;
    if (std::holds_alternative<ImageResource>(*r)) return Found::Image;
    if (std::holds_alternative<SoundResource>(*r)) return Found::Sound;
    return Found::Template;
}

TEST_F(ResourceStoreTest, PathsResolveWithOrWithoutTheirExtension) {
    struct Case {
        const char* path;
        ResourceKind kind;
        Found expected;
    };
    // A path without an extension is matched against the files of the kind asked for, and Any
    // accepts whichever exists. A folder is no resource, even for Any.
    const Case cases[] = {
        {"Excel2Json/Level_1", ResourceKind::Text, Found::Text},
        {"Excel2Json/Level_1.json", ResourceKind::Text, Found::Text},
        {"Animation/notes", ResourceKind::Text, Found::Text},
        {"Text/plain", ResourceKind::Text, Found::Text},
        {"UIRes/default", ResourceKind::Image, Found::Image},
        {"UIRes/default.png", ResourceKind::Image, Found::Image},
        {"Music/button", ResourceKind::Sound, Found::Sound},
        {"Music/button.wav", ResourceKind::Sound, Found::Sound},
        {"UIRes/default", ResourceKind::Any, Found::Image},
        {"Music/button", ResourceKind::Any, Found::Sound},
        {"Excel2Json/Level_1", ResourceKind::Any, Found::Text},
        // A kind finds only its own files.
        {"UIRes/default.png", ResourceKind::Text, Found::Nothing},
        {"UIRes/default", ResourceKind::Sound, Found::Nothing},
        {"Music/button", ResourceKind::Image, Found::Nothing},
        {"Excel2Json/Level_1", ResourceKind::Template, Found::Nothing},
        {"Excel2Json", ResourceKind::Any, Found::Nothing},
        {"Excel2Json/Missing", ResourceKind::Any, Found::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOf(ResourceStore::Load(c.path, c.kind)), c.expected)
            << c.path << " as kind " << static_cast<int>(c.kind);
    }
    // Finding nothing is an ordinary answer and logs no warning, unlike a broken file or a refused
    // path.
    EXPECT_TRUE(mWarnings.empty());
}

TEST_F(ResourceStoreTest, ResourcesCarryTheirContent) {
    const auto text = ResourceStore::Load("Text/plain", ResourceKind::Text);
    // The assertion comes first because the next line dereferences the optional. std::get then
    // throws if the resource is of another type.
    ASSERT_TRUE(text);
    EXPECT_EQ(std::get<TextResource>(*text).text, "no extension\n");

    const auto image = ResourceStore::Load("UIRes/default", ResourceKind::Image);
    ASSERT_TRUE(image);
    const auto& png = std::get<ImageResource>(*image);
    EXPECT_EQ(png.file, kFixtures / "UIRes/default.png");
    // Width and height differ, so swapping them would be noticed.
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);

    const auto sound = ResourceStore::Load("Music/button", ResourceKind::Sound);
    ASSERT_TRUE(sound);
    EXPECT_EQ(std::get<SoundResource>(*sound).file, kFixtures / "Music/button.wav");
}

TEST_F(ResourceStoreTest, FileThatIsNotAPngIsNoImage) {
    // The file is found but can't be read as a PNG, so the result is empty and a single warning
    // names the file.
    EXPECT_FALSE(ResourceStore::Load("UIRes/broken", ResourceKind::Image));
    ASSERT_EQ(mWarnings.size(), 1u);
    EXPECT_NE(mWarnings[0].find("broken.png"), std::string::npos) << mWarnings[0];
}

TEST_F(ResourceStoreTest, TemplatesAreFoundByTheirRegisteredPath) {
    ResourceStore::RegisterTemplate("UIRes/GeneralDialog/Confirm",
                                    Template("Confirm", [] { return std::make_unique<Node>("Confirm"); }));
    // Any reaches registered templates as well as files.
    for (ResourceKind kind : {ResourceKind::Template, ResourceKind::Any}) {
        const auto found = ResourceStore::Load("UIRes/GeneralDialog/Confirm", kind);
        ASSERT_EQ(KindOf(found), Found::Template);
        EXPECT_EQ(std::get<TemplateResource>(*found)->Instantiate()->Name(), "Confirm(Clone)");
    }
    // A template's path is no text, and template paths are case-sensitive: "confirm" doesn't find
    // "Confirm".
    EXPECT_FALSE(ResourceStore::Load("UIRes/GeneralDialog/Confirm", ResourceKind::Text));
    EXPECT_FALSE(ResourceStore::Load("UIRes/GeneralDialog/confirm", ResourceKind::Template));
}

TEST_F(ResourceStoreTest, TemplatesAreBuiltByNameAndListedByFolder) {
    for (const char* path : {"UIRes/GeneralDialog/Confirm", "UIRes/GeneralDialog/Notice", "UIRes/Layers/Shop",
                             "UIRes/GeneralDialogs/Other"}) {
        const std::string name = std::filesystem::path(path).filename().string();
        // The inner lambda copies the name because the template may be built long after this pass
        // of the loop has ended.
        ResourceStore::RegisterTemplate(path,
                                        Template(name, [name] { return std::make_unique<Node>(name); }));
    }
    // The closing slash matters: without it "UIRes/GeneralDialogs/Other" would match the prefix
    // too.
    EXPECT_EQ(ResourceStore::TemplatePaths("UIRes/GeneralDialog/"),
              (std::vector<std::string>{"UIRes/GeneralDialog/Confirm", "UIRes/GeneralDialog/Notice"}));
    // With no folder given every template is listed. Exactly four also shows that none is left
    // over from an earlier test.
    EXPECT_EQ(ResourceStore::TemplatePaths().size(), 4u);
    EXPECT_TRUE(ResourceStore::TemplatePaths("Nowhere/").empty());

    Node parent("parent");
    // The copy becomes a child of the node passed in, and its name gets the "(Clone)" suffix.
    Node& built = ResourceStore::Instantiate("UIRes/Layers/Shop", parent);
    EXPECT_EQ(built.Name(), "Shop(Clone)");
    EXPECT_EQ(built.Parent(), &parent);
    EXPECT_EQ(ResourceStore::FindTemplate("UIRes/Layers/Shop")->Name(), "Shop");
    EXPECT_EQ(ResourceStore::FindTemplate("UIRes/Layers/Nope"), nullptr);
    // FindTemplate answers an unknown path with null, while Instantiate has no node to return and
    // throws.
    EXPECT_THROW(ResourceStore::Instantiate("UIRes/Layers/Nope", parent), std::logic_error);
    // A path no load could find is a programming error at registration, not a silent miss later.
    EXPECT_THROW(ResourceStore::RegisterTemplate("../Shop", Template("Shop", {})), std::logic_error);
}

// Every one of these names a file that exists, but outside the assets root or not in its plain form.
TEST_F(ResourceStoreTest, PathsThatCouldLeaveTheRootAreRefused) {
    // The explicit length of 16 keeps the zero byte inside the string. Built from the literal
    // alone it would end there and become "Text/plain", a path that loads.
    const std::string unsafe[] = {
        "../assets/Text/plain",
        "Text/../Text/plain",
        "Text/plain/..",
        (kFixtures / "Text/plain").string(),
        "/etc/hostname",
        "Text\\plain",
        std::string("Text/plain\0.json", 16),
        "",
    };
    for (const std::string& path : unsafe) {
        // Cleared for each path, so the count of one below belongs to this path alone.
        mWarnings.clear();
        EXPECT_FALSE(ResourceStore::Load(path, ResourceKind::Any)) << path;
        EXPECT_EQ(mWarnings.size(), 1u) << "refusal is logged: " << path;
    }
}

}  // namespace
}  // namespace engine
