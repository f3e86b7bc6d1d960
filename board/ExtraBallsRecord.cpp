#include "board/ExtraBallsRecord.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/JsonSerialization.h"

namespace rebound {
namespace {

// A missing member reads as 0; a number beyond the member's range as the nearest one it holds.
template <typename T>
T Member(const nlohmann::json& json, const char* name, bool& clamped) {
    const auto it = json.find(name);
    if (it == json.end()) return 0;
    const std::optional<T> value = json_serialization_detail::IntegerOf<T>(*it, clamped);
    if (!value)
        throw JsonSerializationError(std::string("ExtraAddBallRecord: \"") + name + "\" is not a number");
    return *value;
}

}  // namespace

// Found by the list envelope's reader through argument-dependent lookup.
void from_json(const nlohmann::json& json, ExtraAddBallRecord& record) {
    if (!json.is_object()) throw JsonSerializationError("ExtraAddBallRecord: a record is not an object");
    bool clamped = false;
    record.addBallCount = Member<int>(json, "addBallCount", clamped);
    record.expireTime = Member<std::int64_t>(json, "expireTime", clamped);
    record.round = Member<int>(json, "round", clamped);
    record.gameTime = Member<int>(json, "gameTime", clamped);
    record.recordType = static_cast<ExtraAddBallRecordType>(Member<int>(json, "recordType", clamped));
    if (clamped) engine::Log::Warning("ExtraAddBallRecord: a number out of range read as the nearest one");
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
