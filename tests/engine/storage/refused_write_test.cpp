#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStorage.h"
#include "engine/storage/SqliteDatabase.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

using tests::TempDir;

// A storage on a file of its own, with the log captured.
class RefusedWrite : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : infos).emplace_back(line);
        });
        storage = KeyValueStorage::Open(file);
        storage->SetInt("gems", 10);
        storage->SetString("old", "here");
    }
    void TearDown() override { Log::SetSink(nullptr); }

    // What a later run of the game reads from the file.
    std::unique_ptr<KeyValueStorage> Reopened() {
        storage.reset();
        return KeyValueStorage::Open(file);
    }

    TempDir dir;
    const std::filesystem::path file = dir / "player.db";
    std::unique_ptr<KeyValueStorage> storage;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

// The game writes through every refusal, reads its newest values from memory and, once the file
// takes writes again, stores all of them: sets, a delete and a changed kind.
TEST_F(RefusedWrite, PlayGoesOnFromMemoryAndTheChangesReachTheFileLater) {
    // A trigger stands in for whatever makes the file refuse (a lost permission, a damaged page).
    SqliteDatabase other(file.string());
    other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'refused'); END");

    storage->SetInt("gems", 99);
    storage->SetInt("gems", 100);
    storage->SetFloat("volume", 0.5f);
    storage->DeleteKey("old");
    EXPECT_EQ(storage->GetInt("gems"), 100);
    EXPECT_EQ(storage->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(storage->HasKey("old"));
    EXPECT_TRUE(storage->HasUnsavedChanges());
    ASSERT_EQ(errors.size(), 1u) << "one line for a run of refusals, not one per write";
    EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];

    other.Exec("DROP TRIGGER refuse");
    storage->Save();
    EXPECT_FALSE(storage->HasUnsavedChanges());
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_EQ(infos.size(), 1u) << "the recovery is told once";

    const auto again = Reopened();
    EXPECT_EQ(again->GetInt("gems"), 100);
    EXPECT_EQ(again->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(again->HasKey("old"));
}

TEST_F(RefusedWrite, ADeleteAllThatIsRefusedStillEmptiesTheFileLater) {
    SqliteDatabase other(file.string());
    other.Exec("CREATE TRIGGER refuse BEFORE DELETE ON entries BEGIN SELECT RAISE(ABORT, 'refused'); END");
    storage->DeleteAll();
    storage->SetInt("fresh", 1);
    EXPECT_FALSE(storage->HasKey("gems"));
    EXPECT_TRUE(storage->HasUnsavedChanges());

    other.Exec("DROP TRIGGER refuse");
    storage->SetInt("fresh", 2);  // the next change carries the earlier ones
    EXPECT_FALSE(storage->HasUnsavedChanges());
    const auto again = Reopened();
    EXPECT_FALSE(again->HasKey("gems"));
    EXPECT_FALSE(again->HasKey("old"));
    EXPECT_EQ(again->GetInt("fresh"), 2);
}

// The real refusal of a file-size limit (`ulimit -f`): writes fail with EFBIG instead of killing the
// process, as they do in the game, which ignores SIGXFSZ.
TEST_F(RefusedWrite, AFileSizeLimitDuringPlayLosesNothing) {
    storage->Save();  // an empty WAL: the next commit must grow it
    struct Limit {
        rlimit old{};
        Limit() {
            getrlimit(RLIMIT_FSIZE, &old);
            signal(SIGXFSZ, SIG_IGN);
            rlimit tight = old;
            tight.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &tight);
        }
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &old);
            signal(SIGXFSZ, SIG_DFL);
        }
    };
    {
        const Limit limit;
        for (int gems = 11; gems <= 20; ++gems) storage->SetInt("gems", gems);
        EXPECT_EQ(storage->GetInt("gems"), 20);
        EXPECT_TRUE(storage->HasUnsavedChanges());
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("File too large"), std::string::npos) << errors[0];
    storage->Save();
    EXPECT_FALSE(storage->HasUnsavedChanges());
    EXPECT_EQ(Reopened()->GetInt("gems"), 20);
}

}  // namespace
}  // namespace engine
