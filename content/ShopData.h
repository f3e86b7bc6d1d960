#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ExcelData.h"

namespace rebound {

/// A shop row; the BallSkin rows are the skins on sale, in sheet order.
struct ShopData {
    static constexpr std::string_view SHEET = "Shop_Sheet1";
    static ExcelData<ShopData>& Instance();

    /// Corner labels; any other value leaves the entry's template label as it is.
    static constexpr int LABEL_HOT = 1;
    static constexpr int LABEL_FREE = 2;
    static constexpr int LABEL_DISCOUNT = 3;

    int id = 0;
    std::string name;
    /// A ShopItemType value.
    int itemType = 0;
    /// For a BallSkin row, the ball skin row it sells.
    int item = 0;
    /// Gems; shown in its shortest decimal form and charged truncated (see ChargedPrice).
    double price = 0.0;
    int label = 0;
    /// Percentage text of a discount label.
    std::string discount;

    template <typename Self, typename Visit>
    static void Columns(Self& row, Visit&& column) {
        column("id", row.id);
        column("name", row.name);
        column("itemType", row.itemType);
        column("item", row.item);
        column("price", row.price);
        column("label", row.label);
        column("discount", row.discount);
    }

    /// The gems a purchase takes: the price truncated towards zero (150.0 → 150, 99.9 → 99); a price
    /// beyond the range of int saturates rather than wrapping.
    int ChargedPrice() const;
    /// The price as the shop shows it: "150" for 150.0, "99.5" for 99.5.
    std::string PriceText() const;
    /// The corner label's text ("HOT", "FREE", or the discount followed by "%"), or none when the label
    /// value leaves the template's own label in place.
    std::optional<std::string> LabelText() const;

    /// A new list of the shop rows of this ShopItemType, in sheet order.
    static std::vector<ShopData> GetItemsByType(int type);
};

}  // namespace rebound
