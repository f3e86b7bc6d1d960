#pragma once

#include "engine/native/NativeClass.h"

namespace rebound {

/// The statistics native class on desktop: every upload becomes one line of the statistics sink, with
/// the fields in the game's order: {"t":UTC seconds,"protocol":103,"funId":…,"op":…,"object":…,
/// "entrance":…,"tab":…} (105 adds "related" and "adId"; 19 has "isNewUser" and "channel").
class DesktopStatistics : public engine::NativeClass {
public:
    DesktopStatistics();
};

/// The analytics service on desktop: design events as {"t":…,"analytics":"design","eventId":…} and level
/// progression events as {"t":…,"analytics":"progression","status":…,"level":…}.
class DesktopAnalytics : public engine::NativeClass {
public:
    DesktopAnalytics();
};

/// The install-attribution service on desktop: its start is one line {"t":…,"attribution":"started"}
/// (the key itself is never written).
class DesktopAttribution : public engine::NativeClass {
public:
    DesktopAttribution();
};

/// The maker's utility class on desktop: the feedback mail the player asked for is one line
/// {"t":…,"mail":{"to":…,"subject":…,"info":…}} and a "mailto:" address handed to the desktop's mail
/// program (engine::UrlOpener), the info as the mail's body.
class DesktopUtil : public engine::NativeClass {
public:
    DesktopUtil();
};

}  // namespace rebound
