/*
 * Turns a shop row's raw columns into the amount charged and the texts displayed, and filters the
 * loaded table by item type.
 */
#include "content/ShopData.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace rebound {

int ShopData::ChargedPrice() const {
    // NaN would fail both range checks below and reach the cast to int, which is undefined for it.
    if (std::isnan(price)) return 0;
    const double whole = std::trunc(price);
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

std::string ShopData::PriceText() const {
    return fmt::format("{}", price);
}

std::optional<std::string> ShopData::LabelText() const {
    switch (label) {
        case LABEL_HOT:
            return "HOT";
        case LABEL_FREE:
            return "FREE";
        case LABEL_DISCOUNT:
            return discount + "%";
        default:
            return std::nullopt;
    }
}

std::vector<ShopData> ShopData::GetItemsByType(int type) {
    std::vector<ShopData> rows;
    for (const auto& [id, row] : Instance().dataMap) {
        // Matching rows are copied, so callers may change the list without touching the table.
        if (row.itemType == type) rows.push_back(row);
    }
    return rows;
}

}  // namespace rebound
