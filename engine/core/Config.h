#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A text-to-text table setting, e.g. the remote values a stand-in service hands out.
using ConfigMap = std::map<std::string, std::string>;
/// A setting's value; its alternative is the setting's type, fixed by the built-in default.
using ConfigValue = std::variant<bool, std::int64_t, double, std::string, ConfigMap>;
/// The alternatives of ConfigValue, in its order.
enum class ConfigType : std::size_t { Bool, Integer, Number, Text, Map };

/// One known setting: its name, built-in default and, for numbers, the allowed range.
struct ConfigKey {
    std::string name;
    ConfigValue defaultValue;
    std::optional<double> min;
    std::optional<double> max;
};

/// A configuration file that cannot be used; what() is one line naming the file and, where it is
/// about one setting, the setting.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Settings with built-in defaults, overridden by a JSON object file. The table of known keys belongs
/// to the caller; a file key outside it is warned about once and ignored.
class Config {
public:
    explicit Config(std::vector<ConfigKey> keys);

    /// Reads a JSON object over the current values. Throws ConfigError on an unreadable file, text that
    /// is not a JSON object, a value of the wrong type or out of range; nothing is changed then.
    void LoadFile(const std::filesystem::path& file);
    /// As LoadFile, from text; origin names the text in messages.
    void LoadText(std::string_view text, std::string_view origin);

    bool GetBool(std::string_view key) const;
    std::int64_t GetInt(std::string_view key) const;
    /// A number setting; an integer in the file is a number too.
    double GetNumber(std::string_view key) const;
    const std::string& GetString(std::string_view key) const;
    const ConfigMap& GetMap(std::string_view key) const;

    /// Replaces one value, checked like a file value (tests and commands set settings this way).
    void Set(std::string_view key, ConfigValue value);

    /// The known keys, in name order.
    std::vector<std::string> Names() const;

private:
    struct Slot {
        ConfigKey key;
        ConfigValue value;
    };
    const Slot& Find(std::string_view key, ConfigType type) const;

    std::map<std::string, Slot, std::less<>> mSlots;
};

/// The name of a setting type as messages write it ("a boolean", "a text" …).
std::string_view ConfigTypeName(ConfigType type);

}  // namespace engine
