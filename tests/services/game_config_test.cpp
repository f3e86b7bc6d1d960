#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "services/GameConfig.h"

namespace rebound {
namespace {

// The README's table is the only documentation of the file; a key missing there is a key nobody can find.
TEST(GameConfig, EveryKeyIsDocumentedInTheServicesReadme) {
    std::ifstream in(std::string(REBOUND_SOURCE_DIR) + "/services/README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GameConfig::ResetForTests();
    for (const auto& name : GameConfig::Instance().Names()) {
        EXPECT_NE(readme.find("| `" + name + "` |"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace rebound
