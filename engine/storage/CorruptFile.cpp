#include "engine/storage/CorruptFile.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <fstream>

#include "engine/storage/KeyValueStorage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every SQLite file begins with these 16 bytes, and its header is 100 bytes long.
constexpr std::array<char, 16> SQLITE_MAGIC = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                               'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr std::uintmax_t SQLITE_HEADER_SIZE = 100;

// The files SQLite keeps beside a database; they belong to it and must travel with it, or a hot
// journal would be played into the fresh database that takes the old name.
constexpr std::array<const char*, 3> SIBLING_SUFFIXES = {"-wal", "-journal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool NameTaken(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* suffix : SIBLING_SUFFIXES) {
        if (fs::exists(WithSuffix(base, suffix), ec)) return true;
    }
    return false;
}

void MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        throw StorageError(fmt::format("KeyValueStorage: cannot move the unusable database '{}' to '{}': {}",
                                       from.string(), to.string(), ec.message()));
    }
}

}  // namespace

std::optional<std::string> DatabaseHeaderProblem(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) return std::nullopt;
    // SQLite itself takes a file of a byte or two for an empty database and writes over it.
    if (size < SQLITE_HEADER_SIZE) return fmt::format("only {} bytes long", size);
    std::array<char, SQLITE_MAGIC.size()> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return "unreadable header";
    if (head != SQLITE_MAGIC) return "not an SQLite file";
    return std::nullopt;
}

fs::path MoveCorruptDatabaseAside(const fs::path& file, std::int64_t utcSeconds) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp(utcSeconds);
    fs::path target = base;
    for (int counter = 1; NameTaken(target); ++counter) target = fmt::format("{}-{}", base, counter);

    MoveFile(file, target);
    for (const char* suffix : SIBLING_SUFFIXES) {
        const fs::path sibling = WithSuffix(file, suffix);
        std::error_code ec;
        if (fs::exists(sibling, ec)) MoveFile(sibling, WithSuffix(target, suffix));
    }
    return target;
}

std::string UtcStamp(std::int64_t utcSeconds) {
    using namespace std::chrono;
    const sys_seconds time{seconds{utcSeconds}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

}  // namespace engine
