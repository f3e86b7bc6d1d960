/*
 * Puts damaged, foreign or very short bytes at player.db, opens a KeyValueStorage on them and
 * checks that the bytes were moved whole to a stamped name and that a fresh, writable store took
 * their place. ExpectSetAside carries that check, and many tests only build the bytes, often by
 * cutting or patching a valid database. The wall clock is pinned, so the stamped name is known in
 * advance. Logged errors show how many files were set aside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/CorruptFile.h"
#include "engine/storage/KeyValueStorage.h"
#include "engine/storage/SqliteDatabase.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

using tests::ReadBytes;
using tests::TempDir;
using tests::WriteBytes;

constexpr std::int64_t NOW = 1797987723;  // 2026-12-23 01:02:03 UTC
// Holds the stamp of NOW, so the two must change together.
constexpr const char* CORRUPT_NAME = "player.db.corrupt-20261223T010203Z";

std::string RandomBytes(std::size_t count) {
    // The fixed seed makes equal counts give equal bytes, so a test can call this again to get the
    // expected content.
    std::mt19937 generator(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(generator());
    return bytes;
}

std::string ValidDatabaseBytes() {
    TempDir dir;
    {
        auto storage = KeyValueStorage::Open(dir / "player.db");
        // The keys include key3, which ExpectSetAside later expects to be missing, and their
        // number makes the file larger than one page of 4096 bytes.
        for (int i = 0; i < 50; ++i) storage->SetInt("key" + std::to_string(i), i);
        // Brings everything into the main file, the only one whose bytes are returned.
        storage->Save();
    }
    return ReadBytes(dir / "player.db");
}

std::string ForeignDatabaseBytes() {
    TempDir dir;
    {
        SqliteDatabase db((dir / "other.db").string());
        // A well-formed database, so only its content can show that it does not belong to the
        // store.
        db.Exec("CREATE TABLE entries(name TEXT, score INTEGER); INSERT INTO entries VALUES('a', 1)");
    }
    return ReadBytes(dir / "other.db");
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

class CorruptDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::SetSource([] { return NOW; });
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        WallClock::SetSource(nullptr);
    }

    // Opens a player.db holding `bytes`; expects it moved aside whole and a working fresh store.
    void ExpectSetAside(const std::string& bytes) {
        WriteBytes(dir / "player.db", bytes);
        auto storage = KeyValueStorage::Open(dir / "player.db");
        // Needs `errors` empty on entry. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("KeyValueStorage"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(CORRUPT_NAME), std::string::npos) << errors[0];
        // Compared as a flag: a failure must not print kilobytes of binary.
        EXPECT_TRUE(ReadBytes(dir / CORRUPT_NAME) == bytes) << "the old bytes are kept untouched";
        EXPECT_EQ(storage->GetInt("key3", -1), -1);
        storage->SetInt("gems", 5);
        // Closes the store first, so the next Open has to find the value on disk.
        storage.reset();
        EXPECT_EQ(KeyValueStorage::Open(dir / "player.db")->GetInt("gems"), 5);
        EXPECT_EQ(errors.size(), 1u) << "the fresh file opens without complaint";
    }

    TempDir dir;
    std::vector<std::string> errors;
};

TEST_F(CorruptDatabase, GarbageBytesAreSetAside) {
    ExpectSetAside(RandomBytes(8192));
}

TEST_F(CorruptDatabase, ATruncatedDatabaseIsSetAside) {
    // 100 bytes are exactly the SQLite file header: it is intact, but nothing follows it.
    ExpectSetAside(ValidDatabaseBytes().substr(0, 100));
}

TEST_F(CorruptDatabase, ADatabaseMissingItsLaterPagesIsSetAside) {
    const std::string valid = ValidDatabaseBytes();
    // With a file of one page, substr would return all of it and nothing would be missing.
    ASSERT_GT(valid.size(), 4096u);
    ExpectSetAside(valid.substr(0, 4096));
}

// SQLite would take a file this short for an empty database and write over it.
TEST_F(CorruptDatabase, AFewBytesAreSetAsideNotOverwritten) {
    ExpectSetAside("x");
}

TEST_F(CorruptDatabase, AnSqliteFileWithAForeignTableIsSetAside) {
    ExpectSetAside(ForeignDatabaseBytes());
}

TEST_F(CorruptDatabase, ADamagedHeaderIsSetAside) {
    std::string bytes = ValidDatabaseBytes();
    // An SQLite file is recognised by the fixed text it begins with, and this breaks its first
    // letter.
    bytes[0] = 'X';
    ExpectSetAside(bytes);
}

TEST_F(CorruptDatabase, AnEmptyFileIsANewDatabase) {
    WriteBytes(dir / "player.db", "");
    auto storage = KeyValueStorage::Open(dir / "player.db");
    storage->SetInt("gems", 1);
    EXPECT_TRUE(errors.empty());
    // The -shm and -wal files belong to the store, which is still open in WAL mode. No name with
    // "corrupt" means nothing was set aside.
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"player.db", "player.db-shm", "player.db-wal"}));
}

TEST_F(CorruptDatabase, SiblingFilesGoWithTheBadFile) {
    const std::string wal = RandomBytes(1000);
    WriteBytes(dir / "player.db-wal", wal);
    WriteBytes(dir / "player.db-journal", "journal");
    ExpectSetAside(RandomBytes(4096));
    EXPECT_TRUE(ReadBytes(dir / (std::string(CORRUPT_NAME) + "-wal")) == wal);
    EXPECT_EQ(ReadBytes(dir / (std::string(CORRUPT_NAME) + "-journal")), "journal");
    // Only the journal is checked for absence, as a store in WAL mode makes a player.db-wal of its
    // own.
    EXPECT_FALSE(std::filesystem::exists(dir / "player.db-journal"));
}

TEST_F(CorruptDatabase, ASecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
    WriteBytes(dir / "player.db",
               "first bad file, long enough to pass the length check of the header ..............");
    KeyValueStorage::Open(dir / "player.db").reset();
    // Overwrites the fresh store left by the first Open. The clock stands still, so this file
    // would get the same stamped name and receives the suffix -1.
    WriteBytes(dir / "player.db", RandomBytes(300));
    KeyValueStorage::Open(dir / "player.db").reset();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(ReadBytes(dir / CORRUPT_NAME).substr(0, 5), "first");
    EXPECT_TRUE(ReadBytes(dir / (std::string(CORRUPT_NAME) + "-1")) == RandomBytes(300));
}

// Damaged header fields that SQLite reports in other ways than "not a database": each must still
// give the player a working save, never a start that fails every time.
TEST_F(CorruptDatabase, AHeaderFieldOutOfRangeIsSetAside) {
    struct Damage {
        const char* what;
        std::size_t offset;
        // Values with zero bytes are built with an explicit length, because a plain C string would
        // end at the first zero.
        std::string bytes;
    };
    const Damage damages[] = {
        {"schema format 5", 44, std::string("\0\0\0\5", 4)},
        {"read version 3", 19, "\3"},
        {"write version 3", 18, "\3"},
        {"page size 3", 16, std::string("\0\3", 2)},
        {"text encoding 7", 56, std::string("\0\0\0\7", 4)},
    };
    const std::string valid = ValidDatabaseBytes();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // All cases share `dir` and the same stamp. Without an empty directory the second bad file
        // would get the suffix -1, and ExpectSetAside would compare the first one.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        errors.clear();
        std::string bytes = valid;
        bytes.replace(damage.offset, damage.bytes.size(), damage.bytes);
        ExpectSetAside(bytes);
    }
}

// Every byte of the header, and a sample of bytes further in, set to a few values: the store opens,
// with the old data or a fresh file, and takes and keeps a write.
TEST_F(CorruptDatabase, AnyDamageStillOpensAWorkingStore) {
    const std::string valid = ValidDatabaseBytes();
    std::mt19937 random(14);
    std::vector<std::size_t> offsets;
    for (std::size_t offset = 0; offset < 100; ++offset) offsets.push_back(offset);
    for (int i = 0; i < 60; ++i)
        offsets.push_back(std::uniform_int_distribution<std::size_t>(100, valid.size() - 1)(random));
    int setAside = 0;
    for (const std::size_t offset : offsets) {
        // 0x00 or 0xFF may be what the byte already holds. The third value always differs from it,
        // and the mask wraps 255 to 0, so each offset gets at least one real change.
        for (const int value : {0x00, 0xFF, (static_cast<unsigned char>(valid[offset]) + 1) & 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(offset) + " = " + std::to_string(value));
            const TempDir here;
            std::string bytes = valid;
            bytes[offset] = static_cast<char>(value);
            WriteBytes(here / "player.db", bytes);
            const std::size_t before = errors.size();
            {
                // Declared outside the macro, whose statement is a scope of its own, so that the
                // store can be used after it.
                std::unique_ptr<KeyValueStorage> storage;
                ASSERT_NO_THROW(storage = KeyValueStorage::Open(here / "player.db"));
                storage->SetInt("probe", 7);
                EXPECT_FALSE(storage->HasUnsavedChanges());
            }
            EXPECT_EQ(KeyValueStorage::Open(here / "player.db")->GetInt("probe"), 7);
            // Adds one for a case that logged any error, in either Open. `errors` is not cleared
            // between cases, hence the count taken before.
            setAside += errors.size() > before;
        }
    }
    // Guards the test itself: if no case was set aside, the changes would not have reached
    // anything that matters.
    EXPECT_GT(setAside, 0);
}

TEST(UtcStamp, FormatsUtcSecondsCompactly) {
    // The epoch, the pinned clock, and the last second of a leap day.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "19700101T000000Z"},
        {NOW, "20261223T010203Z"},
        {1709251199, "20240229T235959Z"},
    };
    for (const auto& [seconds, stamp] : cases) EXPECT_EQ(UtcStamp(seconds), stamp) << seconds;
}

}  // namespace
}  // namespace engine
