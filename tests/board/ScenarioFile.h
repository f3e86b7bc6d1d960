#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace rebound::test {

/// The text of a scenario sheet of tests/scenarios.
inline std::string ScenarioText(const std::string& name) {
    std::ifstream in(std::string(REBOUND_SOURCE_DIR) + "/tests/scenarios/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace rebound::test
