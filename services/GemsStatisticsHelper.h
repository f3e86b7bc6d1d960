#pragma once

namespace rebound {

/// Reports gem gains, spendings and shortages as protocol-103 events through the statistics bridge.
/// Reports never change game state.
class GemsStatisticsHelper {
public:
    GemsStatisticsHelper() = delete;

    /// "bricks_gems_get": object = num, entrance "", tab = the gain's source code.
    static void GemsGet(int num, int type);
    /// "bricks_gems_expend": object = the spending code, entrance = the item field, tab = the level field.
    static void GemsExpend(int type, int itemType, int level);
    /// "bricks_gems_lack": a spending refused for lack of gems; fields as GemsExpend.
    static void GemsLack(int type, int itemType, int level);
};

}  // namespace rebound
