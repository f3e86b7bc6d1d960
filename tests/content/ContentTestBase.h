#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/ExcelDataManager.h"
#include "content/ItemManager.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "tests/TempDir.h"
#include "ui/ResourceManager.h"

namespace rebound::test {

/// The fixture sets under tests/fixtures/content/: each is an assets root with an Excel2Json/ folder.
inline std::filesystem::path ContentFixture(std::string_view set) {
    return std::filesystem::path(REBOUND_SOURCE_DIR) / "tests/fixtures/content" / set;
}

/// Fresh content singletons, a fresh in-memory player storage and a captured log for every test; the
/// resource store points at a fixture set of choice.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fresh();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }

    void TearDown() override {
        engine::Log::SetSink({});
        Fresh();
    }

    void UseAssets(const std::filesystem::path& root) {
        engine::ResourceStore::SetRoot(root);
        ResourceManager::ResetCache();
    }

    /// An assets root of its own in a fresh temporary directory with these sheets (name → text).
    std::filesystem::path WriteAssets(const std::map<std::string, std::string>& sheets) {
        const tests::TempDir& root = mAssets.emplace_back();
        std::filesystem::create_directories(root / "Excel2Json");
        for (const auto& [name, text] : sheets) root.Write("Excel2Json/" + name + ".json", text);
        return root.Path();
    }

    bool Logged(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> logged;

private:
    std::deque<tests::TempDir> mAssets;

    static void Fresh() {
        ExcelDataManager::ResetForTests();
        NewLevelConfig::ResetForTests();
        ItemManager::ResetForTests();
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
        engine::ResourceStore::Reset();
        ResourceManager::ResetCache();
    }
};

}  // namespace rebound::test
