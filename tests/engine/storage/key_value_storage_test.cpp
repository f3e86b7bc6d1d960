/*
 * Checks what a caller may rely on when storing values by key. A parameterised fixture runs the
 * same reads, writes and deletes against a store on disk and one in memory. The plain tests cover
 * what needs a file: values found after reopening, WAL mode, and directories that are created or
 * cannot be. The last test swaps the store behind the static PlayerStorage and puts an in-memory
 * one back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/storage/KeyValueStorage.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

using tests::ReadBytes;
using tests::TempDir;

// Every behaviour of the interface must hold for the file the game uses and for the in-memory
// storage that tests and tools get.
class KeyValueStorageKinds : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        storage = GetParam() ? KeyValueStorage::Open(dir / "player.db") : KeyValueStorage::OpenInMemory();
    }
    // Declared before `storage`, so the store is closed before its directory is removed.
    TempDir dir;
    std::unique_ptr<KeyValueStorage> storage;
};

TEST_P(KeyValueStorageKinds, AKeyHoldsOneKindAndOtherGettersSeeTheDefault) {
    storage->SetInt("k", 7);
    EXPECT_EQ(storage->GetInt("k"), 7);
    // Numbers are not converted between kinds: the stored 7 does not come back as 7.0 but as the
    // default.
    EXPECT_EQ(storage->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(storage->GetString("k", "d"), "d");

    storage->SetString("k", "text");
    EXPECT_EQ(storage->GetInt("k", -1), -1) << "the integer went with the new kind";
    EXPECT_EQ(storage->GetString("k"), "text");

    storage->SetFloat("k", 2.25f);
    EXPECT_EQ(storage->GetString("k", "d"), "d");
    EXPECT_EQ(storage->GetFloat("k"), 2.25f);
    EXPECT_TRUE(storage->HasKey("k"));
}

TEST_P(KeyValueStorageKinds, MissingKeysReadTheDefaultAndAnEmptyStringIsStillAValue) {
    EXPECT_FALSE(storage->HasKey("none"));
    EXPECT_EQ(storage->GetInt("none"), 0);
    EXPECT_EQ(storage->GetInt("none", -1234), -1234);
    EXPECT_EQ(storage->GetFloat("none"), 0.0f);
    EXPECT_EQ(storage->GetString("none", "{}"), "{}");

    storage->SetString("empty", "");
    EXPECT_TRUE(storage->HasKey("empty"));
    EXPECT_EQ(storage->GetString("empty", "default"), "");
}

TEST_P(KeyValueStorageKinds, ValuesComeBackBitForBit) {
    for (int value : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}) {
        storage->SetInt("int", value);
        EXPECT_EQ(storage->GetInt("int"), value);
    }
    for (float value : {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity()}) {
        storage->SetFloat("float", value);
        // The default is none of the values written, so a lost value cannot pass for a stored one.
        const float back = storage->GetFloat("float", 99.0f);
        EXPECT_EQ(back, value);
        // -0.0f equals 0.0f in a comparison, so a lost sign shows only here.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    storage->SetFloat("float", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(storage->GetFloat("float", 1.0f)));

    // The length is given because the literal alone would end at the zero byte. The store must
    // keep text by length as well.
    const std::string withNul("a\0b", 3);
    const std::string large(200000, 'x');
    for (const std::string& value :
         {withNul, std::string("gr\xC3\xBC\xC3\x9F"), std::string("{\"value\":[1]}"), large}) {
        storage->SetString("string", value);
        EXPECT_EQ(storage->GetString("string"), value);
    }
}

TEST_P(KeyValueStorageKinds, DeleteRemovesOneKeyOrAll) {
    storage->SetInt("a", 1);
    storage->SetString("b", "2");
    storage->DeleteKey("a");
    // Deleting an absent key is no error and leaves the other keys alone.
    storage->DeleteKey("never-there");
    EXPECT_FALSE(storage->HasKey("a"));
    EXPECT_EQ(storage->GetInt("a", 5), 5);
    EXPECT_EQ(storage->GetString("b"), "2");
    storage->DeleteAll();
    EXPECT_FALSE(storage->HasKey("b"));
}

// Bool() runs each TEST_P once with false and once with true, and the lambda puts Memory or File
// into the test name.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, KeyValueStorageKinds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(KeyValueStorage, ValuesWrittenInOneRunAreReadInTheNext) {
    TempDir dir;
    {
        // No Save here: closing the store at the end of this scope must be enough to keep the
        // values.
        auto storage = KeyValueStorage::Open(dir / "player.db");
        storage->SetInt("gems", 120);
        storage->SetFloat("volume", 0.5f);
        storage->SetString("LAST_SING_TIME", "1797987723");
    }
    auto storage = KeyValueStorage::Open(dir / "player.db");
    EXPECT_EQ(storage->GetInt("gems"), 120);
    EXPECT_EQ(storage->GetFloat("volume"), 0.5f);
    EXPECT_EQ(storage->GetString("LAST_SING_TIME"), "1797987723");
}

TEST(KeyValueStorage, TheFileIsInWalModeAndSaveLeavesEverythingInTheMainFile) {
    TempDir dir;
    auto storage = KeyValueStorage::Open(dir / "player.db");
    storage->SetInt("gems", 42);
    const std::string header = ReadBytes(dir / "player.db").substr(0, 20);
    // Must stop the test on failure, since the next lines index up to byte 19.
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2) << "write version 2 means WAL";
    EXPECT_EQ(header[19], 2) << "read version 2 means WAL";

    // A copy of the main file alone, taken while the storage is still open, must hold the value:
    // that is what Save() promises at pause and quit.
    storage->Save();
    std::filesystem::copy_file(dir / "player.db", dir / "copy.db");
    // SQLite finds a WAL file by the name of its database, so under this new name it cannot pick
    // up player.db-wal.
    auto copy = KeyValueStorage::Open(dir / "copy.db");
    EXPECT_EQ(copy->GetInt("gems"), 42);
}

TEST(KeyValueStorage, OpenCreatesMissingDirectories) {
    TempDir dir;
    const auto file = dir / "a" / "b" / "player.db";
    auto storage = KeyValueStorage::Open(file);
    storage->SetInt("x", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(KeyValueStorage, ADataDirectoryThatCannotBeCreatedThrowsNamingIt) {
    TempDir dir;
    // A plain file in the middle of the path makes creating the directory fail for any user,
    // whereas missing permissions would not stop root.
    tests::WriteBytes(dir / "plain-file", "not a directory");
    const auto dataDir = dir / "plain-file" / "rebound";
    try {
        KeyValueStorage::Open(dataDir / "player.db");
        // Records the failure and returns without throwing, so the handler below sees only real
        // errors.
        FAIL() << "expected StorageError";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find(dataDir.string()), std::string::npos) << error.what();
    }
}

TEST(PlayerStorage, IsInMemoryUntilInstalledAndInstallReplacesIt) {
    // PlayerStorage is static and may hold data from earlier in the process, so the test starts
    // from a new in-memory store.
    PlayerStorage::Install(nullptr);
    PlayerStorage::Get().SetInt("k", 1);
    EXPECT_EQ(PlayerStorage::Get().GetInt("k"), 1);

    TempDir dir;
    PlayerStorage::Install(KeyValueStorage::Open(dir / "player.db"));
    // Installing a store does not carry over the values of the one it replaces.
    EXPECT_FALSE(PlayerStorage::Get().HasKey("k"));
    PlayerStorage::Get().SetInt("k", 2);
    // Takes the file store out before `dir` removes its files, and leaves no trace for later
    // tests.
    PlayerStorage::Install(nullptr);
    EXPECT_FALSE(PlayerStorage::Get().HasKey("k")) << "a fresh in-memory storage after installing nothing";
    EXPECT_EQ(KeyValueStorage::Open(dir / "player.db")->GetInt("k"), 2);
}

}  // namespace
}  // namespace engine
