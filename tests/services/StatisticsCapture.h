#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/native/NativeBridge.h"
#include "services/CompanySDKInterfaces.h"

namespace rebound::testing {

/// Takes the place of the statistics native class and writes each protocol-103 upload into lines as
/// "103 op=… object=… entrance=… tab=…", so a test can look for it beside its log lines.
class StatisticsCapture : public engine::NativeClass {
public:
    explicit StatisticsCapture(std::vector<std::string>& lines) {
        Declare("upload103Statistics", [&lines](const engine::NativeArgs& args) {
            lines.push_back("103 op=" + engine::ArgString(args, 1) + " object=" + engine::ArgString(args, 2) +
                            " entrance=" + engine::ArgString(args, 4) + " tab=" + engine::ArgString(args, 3));
            return engine::NativeValue();
        });
    }

    /// Registers a capture for lines; engine::NativeBridge::Reset() takes it out again.
    static void Install(std::vector<std::string>& lines) {
        engine::NativeBridge::RegisterClass(CompanySDKInterfaces::Statistics::NATIVE_CLASS,
                                            std::make_shared<StatisticsCapture>(lines));
    }
};

}  // namespace rebound::testing
