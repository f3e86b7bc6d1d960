/*
 * Runs one action of the data command on the player store: dump, get or set. Results go to
 * standard output and errors to standard error with exit code 2, so a script can read the output
 * alone. The readers at the top are strict about the whole text, and set uses them both to choose
 * a new key's kind and to refuse a value that does not fit a stored one.
 */
#include "app/commands/DataCommand.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/storage/KeyValueStorage.h"

namespace rebound {
namespace {

using Entry = engine::KeyValueStorage::Entry;

int Fail(const std::string& message) {
    std::fprintf(stderr, "rebound data: %s\n", message.c_str());
    return 2;
}

// The number must fill the whole text: "12" reads as 12, while "12a", "+12", an empty text and a
// value beyond the range of int give none.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ReadFloat(const std::string& text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; the isfinite test turns them away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

nlohmann::ordered_json ValueJson(const Entry& entry) {
    switch (entry.kind) {
        case Entry::Kind::Int:
            return std::stoll(entry.value);
        case Entry::Kind::Float: {
            const auto value = ReadFloat(entry.value);
            // A stored float that does not read as a finite number is shown as its text, since
            // JSON has no infinity or NaN.
            return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(entry.value);
        }
        case Entry::Kind::String:
            break;
    }
    return entry.value;
}

std::optional<Entry> Find(engine::KeyValueStorage& store, const std::string& key) {
    for (Entry& entry : store.Entries()) {
        if (entry.key == key) return entry;
    }
    return std::nullopt;
}

}  // namespace

void DataCommand::DeclareOptions(CommandOptions& options) {
    options.Option("action", mAction, "dump, get or set", OptionCheck::None, "dump|get|set");
    options.Option("key", mKey, "The key to get or set", OptionCheck::None, "KEY");
    options.Option("value", mValue, "The value to set", OptionCheck::None, "VALUE");
}

int DataCommand::Run(const AppContext&) {
    engine::KeyValueStorage& store = engine::PlayerStorage::Get();
    // A missing action becomes an empty text, matches no branch and ends at the usage message
    // below.
    const std::string action = mAction ? mAction->string() : "";
    if (action == "dump") {
        if (mKey) return Fail("dump takes no key");
        // Starting from an explicit object makes an empty store print {} instead of null.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const Entry& entry : store.Entries()) out[entry.key] = ValueJson(entry);
        std::cout << out.dump() << '\n';
        return 0;
    }
    if (action == "get") {
        if (!mKey || mValue) return Fail("get takes one KEY");
        const auto entry = Find(store, mKey->string());
        if (!entry) return Fail("no key \"" + mKey->string() + "\" in the store");
        std::cout << entry->value << '\n';
        return 0;
    }
    if (action == "set") {
        if (!mKey || !mValue) return Fail("set takes KEY VALUE");
        const std::string key = mKey->string();
        std::string value = mValue->string();
        // The game keeps times and other long numbers as text: a value in double quotes is stored as text.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            // The outer quotes are dropped, so "12" in quotes is stored as the two-character text
            // 12. The length test keeps a lone quote from counting as a pair.
            store.SetString(key, value.substr(1, value.size() - 2));
            return 0;
        }
        const auto stored = Find(store, key);
        const auto asInt = ReadInt(value);
        const auto asFloat = ReadFloat(value);
        // A stored kind wins over the look of the value: 12 for a Float key stays a Float. For a
        // new key the narrowest reading is tried first: 12 is an Int, 1.5 a Float, abc a String.
        // 3000000000 does not fit an int and so becomes a Float.
        const Entry::Kind kind = stored    ? stored->kind
                                 : asInt   ? Entry::Kind::Int
                                 : asFloat ? Entry::Kind::Float
                                           : Entry::Kind::String;
        if (kind == Entry::Kind::Int) {
            // The refusal returns before any write, so the stored value stays as it was.
            if (!asInt) return Fail("\"" + key + "\" holds an integer; \"" + value + "\" is not one");
            store.SetInt(key, *asInt);
        } else if (kind == Entry::Kind::Float) {
            if (!asFloat) return Fail("\"" + key + "\" holds a number; \"" + value + "\" is not one");
            store.SetFloat(key, *asFloat);
        } else {
            store.SetString(key, value);
        }
        return 0;
    }
    return Fail("give dump, get KEY or set KEY VALUE");
}

}  // namespace rebound
