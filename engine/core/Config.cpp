/*
 * Stores each known setting in a slot that pairs its key with its current value, starting from the
 * default. File text is parsed, converted to the type of each slot, range-checked and only then
 * applied; Set makes the same checks on a single value. The getters share Find, which checks both
 * name and type. Bad file content raises ConfigError, while a wrong name, type or range in a call
 * from code raises std::logic_error.
 */
#include "engine/core/Config.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

ConfigType TypeOf(const ConfigValue& value) {
    // Relies on ConfigType listing the variant's alternatives in the same order: a std::string has
    // index 3, which is Text.
    return static_cast<ConfigType>(value.index());
}

// The value of json as the setting's type, or nothing when json is of another type.
std::optional<ConfigValue> Convert(const nlohmann::json& json, ConfigType type) {
    if (type == ConfigType::Bool && json.is_boolean()) return json.get<bool>();
    if (type == ConfigType::Integer && json.is_number_integer()) {
        // is_number_integer also accepts unsigned values, and one above INT64_MAX would not
        // survive the conversion to a signed integer.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX) return std::nullopt;
        return json.get<std::int64_t>();
    }
    // is_number covers integers too, so 3 in the file is accepted for a number setting and becomes
    // 3.0.
    if (type == ConfigType::Number && json.is_number()) return json.get<double>();
    if (type == ConfigType::Text && json.is_string()) return json.get<std::string>();
    if (type == ConfigType::Map && json.is_object()) {
        ConfigMap map;
        for (const auto& [name, value] : json.items()) {
            // One entry that is not a string rejects the whole table; no partial map is returned.
            if (!value.is_string()) return std::nullopt;
            map[name] = value.get<std::string>();
        }
        return map;
    }
    return std::nullopt;
}

std::string_view JsonTypeName(const nlohmann::json& json) {
    if (json.is_boolean()) return "a boolean";
    // Must come before the is_number test, which is also true for integers.
    if (json.is_number_integer()) return "an integer";
    if (json.is_number()) return "a number";
    if (json.is_string()) return "a text";
    if (json.is_object()) return "an object";
    if (json.is_array()) return "an array";
    return "null";
}

// Empty when value lies in the key's range, otherwise what is wrong with it.
std::string RangeProblem(const ConfigKey& key, const ConfigValue& value) {
    double number = 0;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        number = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        number = *d;
    } else {
        return {};
    }
    // Both bounds are inclusive and either may be absent: with min 1 and no max, 1 passes and 0.5
    // is refused.
    if (key.min && number < *key.min) return fmt::format("must be at least {}", *key.min);
    if (key.max && number > *key.max) return fmt::format("must be at most {}", *key.max);
    return {};
}

}  // namespace

std::string_view ConfigTypeName(ConfigType type) {
    switch (type) {
        case ConfigType::Bool:
            return "a boolean";
        case ConfigType::Integer:
            return "an integer";
        case ConfigType::Number:
            return "a number";
        case ConfigType::Text:
            return "a text";
        case ConfigType::Map:
            return "an object of texts";
    }
    return "?";
}

Config::Config(std::vector<ConfigKey> keys) {
    for (auto& key : keys) {
        // Copied before key is moved into the slot, because the name serves as the map key and
        // again in the error message.
        std::string name = key.name;
        ConfigValue value = key.defaultValue;
        if (!mSlots.emplace(name, Slot{std::move(key), std::move(value)}).second) {
            throw std::logic_error("Duplicate setting " + name);
        }
    }
}

void Config::LoadFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings untranslated, so the byte position in a parse error matches
    // the file on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError(fmt::format("cannot read config file {}", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ConfigError(fmt::format("cannot read config file {}", file.string()));
    LoadText(text.str(), file.string());
}

void Config::LoadText(std::string_view text, std::string_view origin) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message starts with its own error id; the byte position is what helps.
        throw ConfigError(fmt::format("config file {} is not valid JSON (at byte {})", origin, e.byte));
    }
    if (!document.is_object()) {
        throw ConfigError(
            fmt::format("config file {} must hold a JSON object, not {}", origin, JsonTypeName(document)));
    }
    // Checked in full before anything is applied, so a bad file leaves the settings as they were.
    std::vector<std::pair<Slot*, ConfigValue>> changes;
    for (const auto& [name, json] : document.items()) {
        auto found = mSlots.find(name);
        if (found == mSlots.end()) {
            Log::Warning("config file {}: unknown key \"{}\" ignored", origin, name);
            continue;
        }
        Slot& slot = found->second;
        // The slot's current value supplies the expected type. It keeps the type of the default,
        // since neither loading nor Set stores another alternative.
        std::optional<ConfigValue> value = Convert(json, TypeOf(slot.value));
        if (!value) {
            throw ConfigError(fmt::format("config file {}: \"{}\" must be {}, not {}", origin, name,
                                          ConfigTypeName(TypeOf(slot.value)), JsonTypeName(json)));
        }
        if (std::string problem = RangeProblem(slot.key, *value); !problem.empty()) {
            throw ConfigError(fmt::format("config file {}: \"{}\" {}", origin, name, problem));
        }
        changes.emplace_back(&slot, std::move(*value));
    }
    // Reached only when every known key passed. If the second of two keys is out of range, the
    // throw above leaves the first unchanged too.
    for (auto& [slot, value] : changes) slot->value = std::move(value);
}

const Config::Slot& Config::Find(std::string_view key, ConfigType type) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto found = mSlots.find(key);
    if (found == mSlots.end()) throw std::logic_error("Unknown setting " + std::string(key));
    // Types must match exactly: GetNumber on an integer setting throws rather than converting.
    if (TypeOf(found->second.value) != type) {
        throw std::logic_error(
            fmt::format("Setting {} is {}", key, ConfigTypeName(TypeOf(found->second.value))));
    }
    return found->second;
}

bool Config::GetBool(std::string_view key) const {
    return std::get<bool>(Find(key, ConfigType::Bool).value);
}

std::int64_t Config::GetInt(std::string_view key) const {
    return std::get<std::int64_t>(Find(key, ConfigType::Integer).value);
}

double Config::GetNumber(std::string_view key) const {
    return std::get<double>(Find(key, ConfigType::Number).value);
}

// Refers to the stored text itself, so a later Set or load of this key shows through the
// reference. Copy it to keep the old value.
const std::string& Config::GetString(std::string_view key) const {
    return std::get<std::string>(Find(key, ConfigType::Text).value);
}

const ConfigMap& Config::GetMap(std::string_view key) const {
    return std::get<ConfigMap>(Find(key, ConfigType::Map).value);
}

std::vector<std::string> Config::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : mSlots) names.push_back(name);
    return names;
}

void Config::Set(std::string_view key, ConfigValue value) {
    auto found = mSlots.find(key);
    if (found == mSlots.end()) throw std::logic_error("Unknown setting " + std::string(key));
    Slot& slot = found->second;
    // An integer stands for a number, as in the file.
    if (TypeOf(slot.value) == ConfigType::Number) {
        // The cast reads the integer through i before the assignment replaces it inside value.
        if (const auto* i = std::get_if<std::int64_t>(&value)) value = static_cast<double>(*i);
    }
    // Compared after the widening above, so an integer passes for a number setting, but a double
    // for an integer setting is refused.
    if (value.index() != slot.value.index()) {
        throw std::logic_error(fmt::format("Setting {} is {}", key, ConfigTypeName(TypeOf(slot.value))));
    }
    if (std::string problem = RangeProblem(slot.key, value); !problem.empty()) {
        throw std::logic_error(fmt::format("Setting {} {}", key, problem));
    }
    slot.value = std::move(value);
}

}  // namespace engine
