#include "board/ExtraBallsRecord.h"

#include <nlohmann/json.hpp>

#include "services/JsonSerialization.h"

namespace rebound {

// Found by the list envelope's reader through argument-dependent lookup.
void from_json(const nlohmann::json& json, ExtraAddBallRecord& record) {
    record.addBallCount = json.value("addBallCount", 0);
    record.expireTime = json.value("expireTime", std::int64_t{0});
    record.round = json.value("round", 0);
    record.gameTime = json.value("gameTime", 0);
    record.recordType = static_cast<ExtraAddBallRecordType>(json.value("recordType", 0));
}

std::string ExtraAddBallRecordText::Write(const std::vector<ExtraAddBallRecord>& records) {
    // The envelope writer orders members by name; this format keeps the record's own order.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ExtraAddBallRecord& record : records) {
        nlohmann::ordered_json item;
        item["addBallCount"] = record.addBallCount;
        item["expireTime"] = record.expireTime;
        item["round"] = record.round;
        item["gameTime"] = record.gameTime;
        item["recordType"] = static_cast<int>(record.recordType);
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json document;
    document["excel"] = std::move(list);
    return document.dump();
}

std::vector<ExtraAddBallRecord> ExtraAddBallRecordText::Read(std::string_view text) {
    return JsonSerialization<ExtraAddBallRecord>::FromJsonText(text).ToList();
}

}  // namespace rebound
