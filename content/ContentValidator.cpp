/*
 * Checks the content sheets by loading its own copies of the six tables and comparing their rows
 * with each other, with the layout sheets and with the limits of the board. Run loads every table
 * before the first check, because the checks look up ids across tables. Each check adds its lines
 * to one shared report through Add, and Run moves that report out at the end. A LogCapture diverts
 * the engine log meanwhile, which lets CheckSkills turn what the effect factory logs into
 * problems. Row numbers count from 1, and 0 stands for the sheet as a whole.
 */
#include "content/ContentValidator.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "board/BrickType.h"
#include "board/SkillBase.h"
#include "board/aiming/GuideLevels.h"
#include "board/skilleffects/EffectManager.h"
#include "content/BallSkinData.h"
#include "content/EffectData.h"
#include "content/ItemData.h"
#include "content/ItemRules.h"
#include "content/ItemType.h"
#include "content/LayoutSheetCheck.h"
#include "content/LevelData.h"
#include "content/NewLevelConfig.h"
#include "content/ShopData.h"
#include "content/SkillData.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

// Skill rows and effect rows are both held to this range. A new effect kind needs LAST_EFFECT
// raised, or CheckSkills rejects its rows before the factory is asked.
constexpr int FIRST_EFFECT = 1;
constexpr int LAST_EFFECT = 11;
// The board reads this many columns of a layout sheet (its m_Cols).
constexpr int LAYOUT_COLUMNS = 11;
// Level 1 shows the animated aim guide, which belongs to this layout.
constexpr std::string_view FIRST_GUIDE_SHEET = "20001_Sheet1";

/// The file behind a sheet name, as the resource store finds a text: as given, then ".json", then ".txt".
std::string SheetFile(std::string_view sheet) {
    const std::string name(sheet);
    const std::filesystem::path folder = engine::ResourceStore::Root() / "Excel2Json";
    for (const char* extension : {"", ".json", ".txt"}) {
        std::error_code error;
        // The overload with an error code makes a path that cannot be examined count as not found
        // instead of throwing.
        if (std::filesystem::is_regular_file(folder / (name + extension), error)) {
            return "Excel2Json/" + name + extension;
        }
    }
    // When no file matches, the bare name is still returned, so a problem about a missing sheet
    // can name it.
    return "Excel2Json/" + name;
}

/// Holds the engine log while the checks run: the loaders log every fault they also return, and the
/// effect factory only says through the log what it made of a parameter text.
class LogCapture {
public:
    // The sink captures this object's address, so the object must not be copied and has to outlive
    // the sink; the destructor replaces the sink before mFaults is destroyed. Info lines are
    // dropped, and lines of other levels are kept as faults.
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) mFaults.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Mark and Since work as a pair: the mark is the number of faults held at one moment, and
    // Since returns those that came later. With 3 faults held Mark gives 3, and after two more
    // arrive Since(3) returns the fourth and fifth.
    std::size_t Mark() const { return mFaults.size(); }
    std::vector<std::string> Since(std::size_t mark) const {
        return {mFaults.begin() + static_cast<std::ptrdiff_t>(mark), mFaults.end()};
    }

private:
    std::vector<std::string> mFaults;
};

class Validator {
public:
    ContentReport Run() {
        // Must exist before the first Load, so that what the loaders log is captured as well. It
        // lasts until Run returns.
        LogCapture capture;
        const bool wasEnabled = engine::Log::IsEnabled();
        // CheckSkills relies on log lines reaching the sink, so logging is switched on for the run
        // and the former setting is put back after the last check.
        engine::Log::SetEnabled(true);
        auto items = Load<ItemData>();
        auto skills = Load<SkillData>();
        auto effects = Load<EffectData>();
        auto levels = Load<LevelData>();
        auto skins = Load<BallSkinData>();
        auto shop = Load<ShopData>();
        CheckItems(items, skills);
        CheckSkills(skills, capture);
        CheckEffects(effects);
        const int layouts = CheckLevels(levels);
        CheckShop(shop, skins);
        const int tags = CheckTags(levels);
        CheckGuideEnds();
        engine::Log::SetEnabled(wasEnabled);

        // Built after all the checks and before the report is moved out, since it reads the final
        // number of problems.
        mReport.summary = fmt::format(
            "content: {} levels ({} layout sheets), {} items, {} skills, {} effects, {} ball skins, {} shop "
            "rows, "
            "{} tag levels; {} problems",
            levels.table.dataMap.Size(), layouts, items.table.dataMap.Size(), skills.table.dataMap.Size(),
            effects.table.dataMap.Size(), skins.table.dataMap.Size(), shop.table.dataMap.Size(), tags,
            mReport.problems.size());
        return std::move(mReport);
    }

private:
    template <typename Row>
    struct Loaded {
        ExcelData<Row> table{std::string(Row::SHEET)};
        SheetLoad load;

        /// Each row with its sheet row number, in sheet order.
        template <typename Visit>
        void ForEach(Visit&& visit) const {
            // LoadData stores one row number for each row it keeps, in the order of dataMap, so
            // the two are paired by position. If row 2 of three was skipped, rowNumbers is 1, 3
            // and the second kept row is correctly reported as row 3.
            std::size_t i = 0;
            for (const auto& [id, row] : table.dataMap) visit(row, load.rowNumbers.at(i++));
        }
    };

    template <typename Row>
    Loaded<Row> Load() {
        Loaded<Row> loaded;
        loaded.load = loaded.table.LoadData();
        // Load faults enter the report ahead of the checks. A sheet that could not be read leaves
        // its table empty, so references into it are then reported as missing too.
        for (const SheetProblem& problem : loaded.load.problems)
            Add(Row::SHEET, problem.row, problem.message);
        return loaded;
    }

    // Every problem line is formed here. A row of 0 leaves the row out of the text, for faults
    // that belong to no single row.
    void Add(std::string_view sheet, int row, const std::string& message) {
        if (row > 0) {
            mReport.problems.push_back(fmt::format("{} row {}: {}", SheetFile(sheet), row, message));
        } else {
            mReport.problems.push_back(fmt::format("{}: {}", SheetFile(sheet), message));
        }
    }

    void CheckItems(const Loaded<ItemData>& items, const Loaded<SkillData>& skills) {
        // Each button of the item bar casts the item row of its id.
        for (const auto& [id, firstLevel] : ItemRules::FirstLevels()) {
            if (!items.table.Find(id))
                Add(ItemData::SHEET, 0, fmt::format("the item button {} has no row", id));
        }
        items.ForEach([&](const ItemData& item, int row) {
            const bool passive = item.type == static_cast<int>(ItemType::Passive);
            if (!passive && item.type != static_cast<int>(ItemType::Active)) {
                Add(ItemData::SHEET, row,
                    fmt::format("id {}: type {} is neither 1 (Active) nor 2 (Passive)", item.id, item.type));
            }
            // The board asks for a passive skill by brick type and that number is looked up as the
            // item id (ContentBoardHooks::PassiveSkillFor), so the id has to be a real brick type.
            // The lower bound shuts out Empty itself.
            if (passive && (item.id <= static_cast<int>(BrickType::Empty) || item.id >= MAX_BRICK_TYPE)) {
                Add(ItemData::SHEET, row,
                    fmt::format("id {}: a passive item's id must be a brick type 1..{}", item.id,
                                MAX_BRICK_TYPE - 1));
            }
            // A passive row with skill 0 only sets affectGame for its brick type.
            if (!(passive && item.skill == 0) && !skills.table.Find(item.skill)) {
                Add(ItemData::SHEET, row,
                    fmt::format("id {}: skill {} is not in {}", item.id, item.skill, SkillData::SHEET));
            }
            if (item.price < 0)
                Add(ItemData::SHEET, row, fmt::format("id {}: price {} is negative", item.id, item.price));
        });
    }

    // Besides checking ranges, this makes each skill's effect once as a trial. The effect is
    // dropped at the end of the visit; only whether it was made and what was logged matter.
    void CheckSkills(const Loaded<SkillData>& skills, const LogCapture& capture) {
        skills.ForEach([&](const SkillData& skill, int row) {
            if (skill.trigger < static_cast<int>(SkillTriggerType::BallCollider) ||
                skill.trigger > static_cast<int>(SkillTriggerType::ClickUse)) {
                Add(SkillData::SHEET, row,
                    fmt::format("id {}: trigger {} is not 1..3", skill.id, skill.trigger));
            }
            if (skill.effect < FIRST_EFFECT || skill.effect > LAST_EFFECT) {
                Add(SkillData::SHEET, row,
                    fmt::format("id {}: effect {} is not {}..{}", skill.id, skill.effect, FIRST_EFFECT,
                                LAST_EFFECT));
                // An unknown kind is not passed to the factory, so the row is not reported a
                // second time for the same cause.
                return;
            }
            // Taken right before the factory call, so that faults logged by the loaders or for
            // earlier rows are not blamed on this row.
            const std::size_t mark = capture.Mark();
            const auto effect = EffectManager::Instance().GetEffectById(skill.effect, skill.effectParam);
            if (!effect)
                Add(SkillData::SHEET, row,
                    fmt::format("id {}: effect {} was not made", skill.id, skill.effect));
            // Read whether or not an effect came back, because the factory can return one and
            // still log a fault about its parameter text.
            for (const std::string& fault : capture.Since(mark)) {
                Add(SkillData::SHEET, row,
                    fmt::format("id {}: effectParam \"{}\": {}", skill.id, skill.effectParam, fault));
            }
        });
    }

    void CheckEffects(const Loaded<EffectData>& effects) {
        effects.ForEach([&](const EffectData& effect, int row) {
            if (effect.id < FIRST_EFFECT || effect.id > LAST_EFFECT) {
                Add(EffectData::SHEET, row,
                    fmt::format("id {} is not an effect kind {}..{}", effect.id, FIRST_EFFECT, LAST_EFFECT));
            }
        });
    }

    /// Returns the number of distinct layout sheets checked.
    int CheckLevels(const Loaded<LevelData>& levels) {
        // Counts the rows that were kept, so a skipped repeat does not raise the highest id
        // allowed. With ids 1, 2 and 4 the count is 3, and the row with id 4 is reported.
        const int count = static_cast<int>(levels.table.dataMap.Size());
        const nlohmann::json raw = RawRows(LevelData::SHEET);
        // Maps each layout sheet name to the first level that uses it.
        std::map<std::string, int, std::less<>> sheetLevel;
        levels.ForEach([&](const LevelData& level, int row) {
            // With unique ids, every id inside 1..N means the ids are exactly 1..N.
            if (level.id < 1 || level.id > count) {
                Add(LevelData::SHEET, row,
                    fmt::format("id {} is outside 1..{}: level ids must run from 1 without gaps", level.id,
                                count));
            }
            if (level.ballNum < 1)
                Add(LevelData::SHEET, row,
                    fmt::format("id {}: ballNum {} is below 1", level.id, level.ballNum));
            if (level.maxScore < 1) {
                Add(LevelData::SHEET, row,
                    fmt::format("id {}: maxScore {} is below 1", level.id, level.maxScore));
            }
            if (level.id == 1 && level.name != FIRST_GUIDE_SHEET) {
                Add(LevelData::SHEET, row,
                    fmt::format(
                        "id 1: the first level must be {}, the sheet of the first aim guide, not \"{}\"",
                        FIRST_GUIDE_SHEET, level.name));
            }
            if (level.name.empty()) {
                Add(LevelData::SHEET, row, fmt::format("id {}: no layout sheet name", level.id));
                // Nothing below can work without a name: there is no sheet to open, and an empty
                // name should not be entered as a sheet.
                return;
            }
            // emplace leaves an existing entry alone, so on a repeat first->second is still the
            // level that took the sheet first. The layout is checked only for that level, which
            // keeps its faults from being listed twice.
            const auto [first, fresh] = sheetLevel.emplace(level.name, level.id);
            if (!fresh) {
                // The guides and introductions are keyed by sheet name: a shared sheet would show them twice.
                Add(LevelData::SHEET, row,
                    fmt::format("id {}: layout sheet \"{}\" is already the sheet of level {}", level.id,
                                level.name, first->second));
                return;
            }
            // Row numbers start at 1 and the raw array at 0, so row 5 is raw[4]. The tests that
            // follow also cover the empty array RawRows returns when the sheet cannot be read.
            const std::size_t index = static_cast<std::size_t>(row - 1);
            const bool statesBricks = raw.is_array() && index < raw.size() && raw[index].is_object() &&
                                      raw[index].contains("bricks");
            CheckLayout(level, row, statesBricks);
        });
        // A name is entered before its sheet is opened, so sheets that turn out missing or
        // unreadable are part of this number.
        return static_cast<int>(sheetLevel.size());
    }

    /// The sheet's rows as written, for what the typed rows cannot tell (whether a column was given).
    static nlohmann::json RawRows(std::string_view sheet) {
        try {
            return ResourceManager::LoadSheet(sheet);
        } catch (const std::runtime_error&) {
            // The failure is already in the report from loading the table, so it is not added
            // again. With no raw rows, no level counts as stating its bricks.
            return nlohmann::json::array();
        }
    }

    // Opens one level's layout sheet and files each fault where it has to be mended: under the
    // level table when the reference is wrong, under the layout sheet when its lines are.
    void CheckLayout(const LevelData& level, int row, bool statesBricks) {
        nlohmann::json lines;
        try {
            lines = ResourceManager::LoadSheet(level.name);
        } catch (const ResourceNotFoundError&) {
            Add(LevelData::SHEET, row,
                fmt::format("id {}: layout sheet \"{}\" is missing", level.id, level.name));
            return;
        } catch (const ResourceFormatError& error) {
            // Reported in two places: the level row shows which level is affected, and the sheet's
            // own line carries the error's message.
            Add(LevelData::SHEET, row,
                fmt::format("id {}: layout sheet \"{}\" is unreadable", level.id, level.name));
            Add(level.name, 0, error.what());
            return;
        }
        // An empty sheet gets this one line; the test for missing targets below leaves it out,
        // since having no targets follows from having no lines.
        if (lines.empty()) Add(level.name, 0, "has no lines");
        const LayoutCheck check = CheckLayoutLines(lines, LAYOUT_COLUMNS);
        for (const SheetProblem& problem : check.problems) Add(level.name, problem.row, problem.message);
        if (!lines.empty() && check.clearTargets == 0)
            Add(level.name, 0, "has no brick to clear: its level would be won before the first shot");
        // Compared only when the row gives the column, because an absent one would read as 0 and
        // seem to disagree. A row stating 40 for a sheet with 38 targets is reported.
        if (statesBricks && level.bricks != check.clearTargets) {
            Add(LevelData::SHEET, row,
                fmt::format("id {}: bricks {} disagrees with layout sheet \"{}\", which has {} to clear",
                            level.id, level.bricks, level.name, check.clearTargets));
        }
    }

    void CheckShop(const Loaded<ShopData>& shop, const Loaded<BallSkinData>& skins) {
        shop.ForEach([&](const ShopData& entry, int row) {
            // The item number is looked up as a skin id only for ball skin entries. Other kinds of
            // entry leave here, before the price test as well.
            if (entry.itemType != static_cast<int>(ShopItemType::BallSkin)) return;
            if (!skins.table.Find(entry.item)) {
                Add(ShopData::SHEET, row,
                    fmt::format("id {}: ball skin {} is not in {}", entry.id, entry.item,
                                BallSkinData::SHEET));
            }
            if (entry.price < 0.0)
                Add(ShopData::SHEET, row, fmt::format("id {}: price {} is negative", entry.id, entry.price));
        });
    }

    /// Every aim guide end point has its row, or its guide would never show.
    void CheckGuideEnds() {
        for (int index = 0; index < GuideLevels::END_COUNT; ++index) {
            if (!GuideLevels::EndX(index))
                Add(GuideLevels::SHEET, 0,
                    fmt::format("has no end point {} (a row with \"id\" {} and \"x\")", index, index));
        }
    }

    /// Returns the number of tag levels read.
    int CheckTags(const Loaded<LevelData>& levels) {
        nlohmann::json rows;
        try {
            rows = ResourceManager::LoadSheet(NewLevelConfig::SHEET);
        } catch (const std::runtime_error& error) {
            Add(NewLevelConfig::SHEET, 0, error.what());
            // An unreadable tag sheet is one problem and counts as 0 tag levels; the remaining
            // checks still run.
            return 0;
        }
        int tags = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            // Parsed by NewLevelConfig's own function, so the rule for a readable level is not
            // written a second time here.
            const std::optional<int> level = NewLevelConfig::ReadTagLevel(rows[i]);
            if (!level) {
                Add(NewLevelConfig::SHEET, row, "\"level\" is not a decimal integer");
                continue;
            }
            // Counts each level that could be read, even if the level table turns out to lack it.
            ++tags;
            if (!levels.table.Find(*level)) {
                Add(NewLevelConfig::SHEET, row,
                    fmt::format("level {} is not in {}", *level, LevelData::SHEET));
            }
        }
        return tags;
    }

    ContentReport mReport;
};

}  // namespace

ContentReport ValidateContent() {
    // Each call uses a new Validator, because Run moves the report out and leaves the object
    // without a usable one.
    return Validator().Run();
}

}  // namespace rebound
