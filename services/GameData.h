#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rebound {

/// The typed player data store over the platform storage (`engine::PlayerStorage::Get()`). Plain
/// values are read from the storage every time; JSON-valued entries are parsed once per run and
/// cached, so a later SetString of the same key is not seen by GetArray/GetJson until a restart.
/// Main thread only. Nothing here fails for storage: a write the save refuses stays in memory and
/// reaches the file later (see `engine::KeyValueStorage`).
class GameData {
public:
    /// Called after every write of the gem balance; the application points it at "OnGemsChangeEvent".
    static inline std::function<void()> onGemsChanged;

    static GameData& GetInstance();
    /// A fresh singleton with an empty JSON cache, and no gem handler; for tests.
    static void ResetForTests();

    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);
    /// Stored as the integer 1 or 0; any non-zero integer reads as true.
    bool GetBool(std::string_view key, bool defaultValue = false);
    void SetBool(std::string_view key, bool value);
    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    /// Stores `value` only when it is greater than the stored integer (a missing key counts as 0).
    void MaxInt(std::string_view key, int value);
    /// Adds in 32-bit two's complement: the sum wraps instead of overflowing.
    void AddInt(std::string_view key, int add);
    /// Kept as decimal text; text that is not wholly a decimal 64-bit integer reads as the default.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    void SetLong(std::string_view key, std::int64_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    void SetFloat(std::string_view key, float value);

    /// The array under member "value" of the key's cached document, created empty when missing.
    /// Stored text that is not JSON is logged and read as empty; the text itself stays in the
    /// storage until SaveJson writes the document.
    nlohmann::json& GetArray(std::string_view key);
    /// The key's cached object document; unreadable text reads as {} (kept in storage as above).
    nlohmann::json& GetJson(std::string_view key);
    /// Writes the cached document as compact JSON; does nothing for a key not read in this run.
    void SaveJson(std::string_view key);

    /// Element `index` of GetArray(key); a missing element, or one of another type, reads as 0,
    /// 0.0, false or no string. A negative index is a programming error (std::logic_error).
    int GetIntInArray(std::string_view key, int index);
    float GetFloatInArray(std::string_view key, int index);
    bool GetBoolInArray(std::string_view key, int index);
    std::optional<std::string> GetStringInArray(std::string_view key, int index);
    /// Replace the element and save the document when it reads differently from `value`; an index
    /// past the end grows the array with nulls. A boolean is written as the number 1 or 0.
    void SetIntInArray(std::string_view key, int index, int value);
    void SetFloatInArray(std::string_view key, int index, float value);
    void SetBoolInArray(std::string_view key, int index, bool value);
    void SetStringInArray(std::string_view key, int index, std::string_view value);

    /// Element `index` of GetArray(key) when it is an object, else null. The pointer stays valid
    /// until the document is next changed in its array.
    nlohmann::json* GetSubJsonInArray(std::string_view key, int index);
    /// Element `index` of the array member `key` of `obj` when it is an object, else null.
    static nlohmann::json* GetSubJsonInArray(nlohmann::json& obj, std::string_view key, int index);
    /// Adds `add` to the integer member `key` of `obj`, creating it as 0; writes nothing to the
    /// storage: the caller saves the document that holds `obj`.
    static void AddToJsonNode(nlohmann::json& obj, std::string_view key, int add);

    /// The gem balance, "gems". Setting it always calls onGemsChanged, even for the same value.
    int GetGems();
    void SetGems(int gems);

    /// Asks the platform storage to put everything on disk now.
    void Save();

private:
    GameData();
    nlohmann::json& CachedDocument(std::string_view key, const char* defaultText);
    const nlohmann::json* ElementAt(std::string_view key, int index);
    nlohmann::json& ElementForWrite(std::string_view key, int index);

    std::unique_ptr<nlohmann::json> mJson;
};

}  // namespace rebound
