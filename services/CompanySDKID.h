#pragma once

namespace rebound {

/// The fixed identifiers the maker's device SDK knows the game by. The credentials are settings
/// (GameConfig), never constants.
struct CompanySDKID {
    static constexpr int IDForProtocol103 = 1862;
    /// The function id of "open_app", the one protocol-103 event outside IDForProtocol103.
    static constexpr int IDForOpenApp = 1889;
    static constexpr int IDForProtocol45 = 1859;
    static constexpr int Cid = 358;
    static constexpr int IDForProtocol19 = 444;
    static constexpr int IDForProtocol105 = 444;
    static constexpr const char* CidString = "358";
    static constexpr const char* DataChannelString = "350";
};

}  // namespace rebound
