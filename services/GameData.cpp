/*
 * Plain values pass straight through to the player storage, while JSON entries live as parsed
 * documents in mJson, one member per storage key. Array getters and setters reach their element
 * through GetArray, which loads the document on first access. The array setters change the cached
 * document and then call SaveJson, which writes it whole. Code that edits a document through a
 * returned reference or pointer has to call SaveJson itself, or the change is lost with the cache.
 */
#include "services/GameData.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/storage/KeyValueStorage.h"

namespace rebound {
namespace {

using nlohmann::json;

constexpr const char* GEMS_KEY = "gems";
constexpr const char* ARRAY_DEFAULT_TEXT = "{ \"value\" : [] }";
constexpr const char* OBJECT_DEFAULT_TEXT = "{}";

engine::KeyValueStorage& Storage() {
    return engine::PlayerStorage::Get();
}

std::unique_ptr<GameData>& Singleton() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

// For example 2147483647 + 1 gives -2147483648, where signed addition would be undefined.
int WrappingAdd(int a, int b) {
    // Unsigned arithmetic wraps by definition; the conversion back is modular since C++20.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Element readers: anything missing or of another type reads as the zero of the kind. Numbers
// that do not fit an int read as 0 rather than being cast with undefined behaviour.
int ReadInt(const json* element) {
    if (!element) return 0;
    if (element->is_boolean()) return element->get<bool>() ? 1 : 0;
    // Unsigned is tested first because is_number_integer is also true for unsigned numbers, and
    // reading a huge one as int64 would turn it negative.
    if (element->is_number_unsigned()) {
        const auto value = element->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : 0;
    }
    if (element->is_number_integer()) {
        const auto value = element->get<std::int64_t>();
        const bool fits =
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : 0;
    }
    if (element->is_number_float()) {
        // Truncation goes toward zero: 2.9 reads as 2 and -2.9 as -2. NaN fails both range
        // comparisons and so reads as 0.
        const double value = std::trunc(element->get<double>());
        const bool fits =
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : 0;
    }
    return 0;
}

float ReadFloat(const json* element) {
    if (!element) return 0.0f;
    if (element->is_boolean()) return element->get<bool>() ? 1.0f : 0.0f;
    if (element->is_number()) return static_cast<float>(element->get<double>());
    return 0.0f;
}

bool ReadBool(const json* element) {
    if (!element) return false;
    if (element->is_boolean()) return element->get<bool>();
    // A fraction counts as true here, although ReadInt would cut it to 0: 0.5 reads as true but as
    // the integer 0.
    if (element->is_number()) return element->get<double>() != 0.0;
    return false;
}

// Has to run before an index is cast to size_t, where -1 would become a huge position and
// ElementForWrite would try to grow the array up to it.
void RequireIndex(int index) {
    if (index < 0) throw std::logic_error("GameData: negative array index " + std::to_string(index));
}

// Expects an index already checked by RequireIndex. The result points into `array` and is not a
// copy, so edits through it change the document.
json* ObjectAt(json& array, int index) {
    const auto position = static_cast<std::size_t>(index);
    if (!array.is_array() || position >= array.size()) return nullptr;
    json& element = array[position];
    return element.is_object() ? &element : nullptr;
}

}  // namespace

GameData::GameData() : mJson(std::make_unique<json>(json::object())) {}
GameData::~GameData() = default;

GameData& GameData::GetInstance() {
    auto& instance = Singleton();
    if (!instance) instance.reset(new GameData());  // the constructor is private to keep one instance
    return *instance;
}

void GameData::ResetForTests() {
    // Drops cached documents with any unsaved edits; the storage is not touched, so later reads
    // parse its text again.
    Singleton().reset();
    onGemsChanged = nullptr;
}

bool GameData::HasKey(std::string_view key) {
    return Storage().HasKey(key);
}
void GameData::DeleteKey(std::string_view key) {
    Storage().DeleteKey(key);
}

std::string GameData::GetString(std::string_view key, std::string_view defaultValue) {
    return Storage().GetString(key, defaultValue);
}
void GameData::SetString(std::string_view key, std::string_view value) {
    Storage().SetString(key, value);
}

bool GameData::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}
void GameData::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

int GameData::GetInt(std::string_view key, int defaultValue) {
    return Storage().GetInt(key, defaultValue);
}
void GameData::SetInt(std::string_view key, int value) {
    Storage().SetInt(key, value);
}

void GameData::MaxInt(std::string_view key, int value) {
    // A negative value is not stored under a missing key: -5 is not greater than the assumed 0.
    if (value > GetInt(key, 0)) SetInt(key, value);
}

void GameData::AddInt(std::string_view key, int add) {
    SetInt(key, WrappingAdd(GetInt(key, 0), add));
}

std::int64_t GameData::GetLong(std::string_view key, std::int64_t defaultValue) {
    const std::string text = GetString(key);
    const char* const end = text.data() + text.size();
    std::int64_t value = 0;
    // Both results matter: "12abc" parses as 12 without an error but stops before the end, while a
    // number beyond 64 bits consumes its digits and reports an error. A missing key reads as empty
    // text and fails too, giving the default.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12abc", "", "+5" and numbers beyond 64 bits are all not a stored long.
    return error == std::errc() && stop == end ? value : defaultValue;
}

void GameData::SetLong(std::string_view key, std::int64_t value) {
    SetString(key, std::to_string(value));
}

float GameData::GetFloat(std::string_view key, float defaultValue) {
    return Storage().GetFloat(key, defaultValue);
}
void GameData::SetFloat(std::string_view key, float value) {
    Storage().SetFloat(key, value);
}

// Returns a reference into mJson. Its object is a node-based map, so caching another key later
// does not move this document.
json& GameData::CachedDocument(std::string_view key, const char* defaultText) {
    const auto cached = mJson->find(key);
    if (cached != mJson->end() && !cached->is_null()) return *cached;
    // A failed parse yields a discarded value, which is not an object, so the check below covers
    // both broken text and valid JSON of another kind, such as [1,2].
    json document = engine::ParseJson(GetString(key, defaultText));
    if (!document.is_object()) {
        // The bad text stays in the storage: only a write of a new document replaces it.
        engine::Log::Warning("GameData: the stored text of '{}' is not a JSON object; reading it as empty",
                             key);
        document = json::parse(defaultText);
    }
    return (*mJson)[std::string(key)] = std::move(document);
}

json& GameData::GetArray(std::string_view key) {
    // Indexing adds a missing "value" as null, so a stored {} becomes an empty array without a
    // warning. With {"value":5} the 5 is logged and replaced in the cache only, until SaveJson
    // runs.
    json& value = CachedDocument(key, ARRAY_DEFAULT_TEXT)["value"];
    if (!value.is_array()) {
        if (!value.is_null())
            engine::Log::Warning("GameData: '{}' holds a \"value\" that is not an array", key);
        value = json::array();
    }
    return value;
}

json& GameData::GetJson(std::string_view key) {
    return CachedDocument(key, OBJECT_DEFAULT_TEXT);
}

void GameData::SaveJson(std::string_view key) {
    const auto cached = mJson->find(key);
    if (cached == mJson->end() || cached->is_null()) return;
    // Replacing bad UTF-8 in a string someone set keeps the write from throwing mid-game.
    SetString(key, cached->dump(-1, ' ', false, json::error_handler_t::replace));
}

// The pointer leads into the cached array, so it must be used before that array grows.
const json* GameData::ElementAt(std::string_view key, int index) {
    RequireIndex(index);
    const json& array = GetArray(key);
    return static_cast<std::size_t>(index) < array.size() ? &array[static_cast<std::size_t>(index)] : nullptr;
}

// With 2 elements and index 4, three nulls are appended and the last one is returned. Growth can
// relocate the elements, which invalidates earlier pointers into the array.
json& GameData::ElementForWrite(std::string_view key, int index) {
    RequireIndex(index);
    json& array = GetArray(key);
    while (array.size() <= static_cast<std::size_t>(index)) array.push_back(nullptr);
    return array[static_cast<std::size_t>(index)];
}

int GameData::GetIntInArray(std::string_view key, int index) {
    return ReadInt(ElementAt(key, index));
}
float GameData::GetFloatInArray(std::string_view key, int index) {
    return ReadFloat(ElementAt(key, index));
}
bool GameData::GetBoolInArray(std::string_view key, int index) {
    return ReadBool(ElementAt(key, index));
}

std::optional<std::string> GameData::GetStringInArray(std::string_view key, int index) {
    const json* element = ElementAt(key, index);
    // An empty optional keeps a missing element distinct from a stored empty string.
    if (!element || !element->is_string()) return std::nullopt;
    return element->get<std::string>();
}

void GameData::SetIntInArray(std::string_view key, int index, int value) {
    // Compares with the value as read, so setting 0 on a missing element neither grows the array
    // nor saves.
    if (GetIntInArray(key, index) == value) return;
    ElementForWrite(key, index) = value;
    SaveJson(key);
}

void GameData::SetFloatInArray(std::string_view key, int index, float value) {
    // A float survives the trip through the JSON double unchanged, so setting the same number
    // again compares equal and skips the write.
    if (GetFloatInArray(key, index) == value) return;
    ElementForWrite(key, index) = value;
    SaveJson(key);
}

void GameData::SetBoolInArray(std::string_view key, int index, bool value) {
    // An element holding 5 already reads as true, so setting true leaves the 5 in place.
    if (GetBoolInArray(key, index) == value) return;
    ElementForWrite(key, index) = value ? 1 : 0;
    SaveJson(key);
}

void GameData::SetStringInArray(std::string_view key, int index, std::string_view value) {
    // No string differs from every string, so setting "" on a missing element does write it,
    // unlike 0 or false in the other setters.
    if (GetStringInArray(key, index) == value) return;
    ElementForWrite(key, index) = std::string(value);
    SaveJson(key);
}

json* GameData::GetSubJsonInArray(std::string_view key, int index) {
    RequireIndex(index);
    return ObjectAt(GetArray(key), index);
}

json* GameData::GetSubJsonInArray(json& obj, std::string_view key, int index) {
    RequireIndex(index);
    if (!obj.is_object()) return nullptr;
    const auto member = obj.find(key);
    return member == obj.end() ? nullptr : ObjectAt(*member, index);
}

void GameData::AddToJsonNode(json& obj, std::string_view key, int add) {
    if (!obj.is_object() && !obj.is_null())
        throw std::logic_error("GameData::AddToJsonNode needs a JSON object");
    // A null `obj` turns into an object here, and a new member starts as null, which ReadInt takes
    // as 0. Adding 3 to {"n":5} gives 8; a text member "5" also reads as 0 and becomes 3.
    json& member = obj[std::string(key)];
    member = WrappingAdd(ReadInt(&member), add);
}

int GameData::GetGems() {
    return GetInt(GEMS_KEY, 0);
}

void GameData::SetGems(int gems) {
    SetInt(GEMS_KEY, gems);
    // Runs after the store, so a handler that calls GetGems sees the new balance.
    if (onGemsChanged) onGemsChanged();
}

void GameData::Save() {
    Storage().Save();
}

}  // namespace rebound
