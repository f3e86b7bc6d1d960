#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "services/OrderedDictionary.h"

namespace rebound {

/// Text handed to a reader that is not JSON, not a JSON object, or has an envelope member or an
/// element of the wrong type. Callers that read the player's records log `what()` and go on with
/// an empty collection, leaving the stored text as it is.
class JsonSerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The JSON envelopes of stored records and sheets. Elements, keys and values convert through the
/// nlohmann `to_json`/`from_json` functions of their type (found by ADL). Written text is compact;
/// a record's members come out as nlohmann orders an object, by name. Readers take any valid JSON
/// object: a missing member reads as empty (so "{}" is an empty collection), others are ignored.
template <typename... Types>
class JsonSerialization;

namespace json_serialization_detail {

inline nlohmann::json ParseObject(std::string_view text) {
    std::string why;
    nlohmann::json document = engine::ParseJson(text, &why);
    if (document.is_discarded()) throw JsonSerializationError("JsonSerialization: the text " + why);
    if (!document.is_object())
        throw JsonSerializationError("JsonSerialization: the text is not a JSON object");
    return document;
}

/// A JSON number as an integer of type T: a fraction is cut off, and a number beyond T's range (which
/// converted as it stands would be undefined) reads as the nearest value T holds, setting `clamped`.
/// None for a value that is not a number.
template <typename T>
std::optional<T> IntegerOf(const nlohmann::json& value, bool& clamped) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(Limits::max())) return clamped = true, Limits::max();
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n > static_cast<std::int64_t>(Limits::max())) return clamped = true, Limits::max();
        if (n < static_cast<std::int64_t>(Limits::min())) return clamped = true, Limits::min();
        return static_cast<T>(n);
    }
    if (value.is_number_float()) {
        const double n = std::trunc(value.get<double>());
        // Both bounds are powers of two (or one less), so the comparisons are exact in double.
        if (!(n < static_cast<double>(Limits::max()))) return clamped = true, Limits::max();
        if (!(n >= static_cast<double>(Limits::min()))) return clamped = true, Limits::min();
        return static_cast<T>(n);
    }
    return std::nullopt;
}

/// The array member `name` of `document` as a vector; missing means empty.
template <typename T>
std::vector<T> ReadMember(const nlohmann::json& document, const char* name) {
    const auto member = document.find(name);
    if (member == document.end()) return {};
    if (!member->is_array()) {
        throw JsonSerializationError(std::string("JsonSerialization: \"") + name + "\" is not an array");
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        std::vector<T> numbers;
        numbers.reserve(member->size());
        bool clamped = false;
        for (const nlohmann::json& element : *member) {
            const std::optional<T> number = IntegerOf<T>(element, clamped);
            if (!number) {
                throw JsonSerializationError(std::string("JsonSerialization: \"") + name +
                                             "\" holds an element that is not a number");
            }
            numbers.push_back(*number);
        }
        if (clamped) {
            engine::Log::Warning(
                "JsonSerialization: \"{}\" holds numbers out of range; read as the nearest ones", name);
        }
        return numbers;
    }
    try {
        return member->get<std::vector<T>>();
    } catch (const nlohmann::json::exception& error) {
        throw JsonSerializationError(std::string("JsonSerialization: \"") + name + "\": " + error.what());
    }
}

/// Compact text; a string with bad UTF-8 is mended rather than failing the write mid-game.
inline std::string Dump(const nlohmann::json& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace json_serialization_detail

/// List envelope: {"excel":[...]} with the elements in list order.
template <typename T>
class JsonSerialization<T> {
public:
    using List = std::vector<T>;

    JsonSerialization() = default;
    explicit JsonSerialization(List list) : mExcel(std::move(list)) {}

    List& ToList() { return mExcel; }
    const List& ToList() const { return mExcel; }

    /// For example {"excel":[1,4,7]}; an empty list is {"excel":[]}.
    std::string ToJsonText() const {
        nlohmann::json document = nlohmann::json::object();
        document["excel"] = mExcel;
        return json_serialization_detail::Dump(document);
    }

    /// Throws JsonSerializationError (see there).
    static JsonSerialization FromJsonText(std::string_view text) {
        const nlohmann::json document = json_serialization_detail::ParseObject(text);
        return JsonSerialization(json_serialization_detail::ReadMember<T>(document, "excel"));
    }

private:
    List mExcel;
};

/// Dictionary envelope: {"keys":[...],"values":[...]}, position i of both arrays being one entry,
/// in the dictionary's insertion order. Nothing sorts the entries.
template <typename TKey, typename TValue>
class JsonSerialization<TKey, TValue> {
public:
    using Dictionary = OrderedDictionary<TKey, TValue>;

    JsonSerialization() = default;
    explicit JsonSerialization(Dictionary dictionary) : mExcel(std::move(dictionary)) {}

    Dictionary& ToDictionary() { return mExcel; }
    const Dictionary& ToDictionary() const { return mExcel; }

    /// For example {"keys":[1,2],"values":[3,2]}; an empty dictionary is {"keys":[],"values":[]}.
    std::string ToJsonText() const {
        nlohmann::json keys = nlohmann::json::array();
        nlohmann::json values = nlohmann::json::array();
        for (const auto& [key, value] : mExcel) {
            keys.push_back(key);
            values.push_back(value);
        }
        nlohmann::json document = nlohmann::json::object();
        document["keys"] = std::move(keys);
        document["values"] = std::move(values);
        return json_serialization_detail::Dump(document);
    }

    /// Throws JsonSerializationError (see there). The game never writes arrays of different
    /// lengths or a repeated key; text that has them is read as far as it makes sense, with one
    /// logged line: pairs past the shorter array are dropped, and a repeated key keeps its first
    /// place and takes the later value.
    static JsonSerialization FromJsonText(std::string_view text) {
        const nlohmann::json document = json_serialization_detail::ParseObject(text);
        const auto keys = json_serialization_detail::ReadMember<TKey>(document, "keys");
        auto values = json_serialization_detail::ReadMember<TValue>(document, "values");
        const std::size_t count = std::min(keys.size(), values.size());
        if (keys.size() != values.size()) {
            engine::Log::Warning("JsonSerialization: {} keys but {} values; reading the first {} pairs",
                                 keys.size(), values.size(), count);
        }
        Dictionary dictionary;
        dictionary.Reserve(count);
        bool repeated = false;
        for (std::size_t i = 0; i < count; ++i) {
            repeated = repeated || dictionary.Contains(keys[i]);
            dictionary.Set(keys[i], std::move(values[i]));
        }
        if (repeated) engine::Log::Warning("JsonSerialization: a key repeats; the later value is kept");
        return JsonSerialization(std::move(dictionary));
    }

private:
    Dictionary mExcel;
};

}  // namespace rebound
