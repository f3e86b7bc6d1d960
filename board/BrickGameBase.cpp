/*
 * Holds the board model: the grid of brick pointers, the pools the bricks come from and the colour
 * ramp over their numbers. ParseLevel sizes the grid from a sheet and fills it through
 * GenerateBrick, which takes a pooled object, stores its brick in the cell and prepares it.
 * LayoutBricks then turns cells into positions, and UpdateBrickNumberMax paints the bricks. Grid
 * row 0 is the lowest row. Lookups from scene objects to bricks go through one address map, filled
 * when a pool instantiates an object and on later misses.
 */
#include "board/BrickGameBase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "board/Ball.h"
#include "board/Brick.h"
#include "board/LevelSheet.h"
#include "board/bricks/GearBrick.h"
#include "board/skilleffects/EffectBase.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/ResourceManager.h"

namespace rebound {

// Ordered from the smallest numbers to the largest. CalBrickColorIndex scales to 0..4, so its
// factor must change along with the size of this array.
const std::array<engine::Color, 5> BrickGameBase::BRICK_COLORS = {
    engine::Color::Rgb(0xD92E11), engine::Color::Rgb(0xD79C04), engine::Color::Rgb(0x1CBC27),
    engine::Color::Rgb(0x1E55CC), engine::Color::Rgb(0x661AC6)};

namespace {

constexpr int GEAR_OPEN_TYPE = 19;

// Numbers above the highest type are variants of the gear: they share its template and pool, and
// GenerateBrick tells them apart by the original number.
int TemplateKey(int brickType) {
    return brickType <= MAX_BRICK_TYPE ? brickType : static_cast<int>(BrickType::Gear);
}

}  // namespace

// Creates one pool per type up front and hooks each, so that new objects enter the brick map
// before a lookup needs them. The hooks and the listener hold this object's address, so the
// destructor has to remove the listener, or the dispatcher would call a destroyed board.
BrickGameBase::BrickGameBase() {
    for (int type = 0; type <= MAX_BRICK_TYPE; ++type) {
        SceneObjectPool& pool = mBricksPoolDic[static_cast<BrickType>(type)];
        pool.onInstantiate = [this](engine::Node& go) { OnInstantiateBrick(go); };
    }
    EventDispatcher::AddEventListener(GameEvent::OnBreakTagBrick,
                                      EventDispatcher::Func::Of<&BrickGameBase::OnBreakTagBrick>(this));
}

BrickGameBase::~BrickGameBase() {
    EventDispatcher::RemoveEventListener(GameEvent::OnBreakTagBrick,
                                         EventDispatcher::Func::Of<&BrickGameBase::OnBreakTagBrick>(this));
}

void BrickGameBase::OnBreakTagBrick() {
    HasGetTagBonus = 1;
}

// With the default sizes, column 0 is centred at 15 + 45 = 60 and column 1 at 60 + 96 = 156; the
// last column, 10, lands at 1020, leaving the same 15 of padding on the right of the 1080 width.
engine::Vec2 BrickGameBase::CellCenter(int row, int col) const {
    const int half = m_CellSize / 2;
    return {static_cast<float>(m_Padding + half + col * (m_CellSize + m_Spacing)),
            static_cast<float>(m_Padding + half + row * (m_CellSize + m_Spacing))};
}

Brick* BrickGameBase::BrickAt(int row, int col) const {
    if (row < 0 || row >= GridRowCount() || col < 0) return nullptr;
    const auto& line = mBricks[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(line.size())) return nullptr;
    return line[static_cast<std::size_t>(col)];
}

// Replaces the grid only once the sheet has been read; an empty name or an unreadable sheet leaves
// the current grid as it was. The old bricks are not recycled here, only their pointers are
// dropped.
void BrickGameBase::ParseLevel(const std::string& levelSheetName) {
    if (levelSheetName.empty()) return;
    const std::optional<LevelSheet> sheet = LoadSheet(levelSheetName);
    if (!sheet) return;
    const int n = sheet->LineCount();
    mBricks.assign(static_cast<std::size_t>(n),
                   std::vector<Brick*>(static_cast<std::size_t>(m_Cols), nullptr));
    // With 14 rows at most 13 are visible at the start. Bricks from this row upwards are created
    // now but stay inactive.
    mVisibleRowsTop = std::min(m_Rows - 1, n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < m_Cols; ++c) {
            const BrickInfo& info = sheet->Cell(n - 1 - r, c);
            if (info.type == 0) continue;
            // Negative numbers and the end marker name no template; a sheet using them is faulty content,
            // and an empty cell is the harmless reading of it.
            if (info.type < 0 || info.type == MAX_BRICK_TYPE) {
                engine::Log::Warning("BrickGameBase sheet {} cell ({}, {}) has type {}; left empty",
                                     levelSheetName, r + 1, c + 1, info.type);
                continue;
            }
            engine::Node* go = GenerateBrick(info.type, r, c, info.count);
            if (r >= mVisibleRowsTop) go->SetActive(false);
        }
    }
}

// A set sheetSource takes precedence and delivers text to parse; otherwise the resource store
// delivers rows. Failures are logged and come back as nullopt, except that exceptions other than
// runtime_error pass through.
std::optional<LevelSheet> BrickGameBase::LoadSheet(const std::string& levelSheetName) const {
    if (sheetSource) {
        const std::optional<std::string> text = sheetSource(levelSheetName);
        // Stands as the reason when the source has no such sheet; otherwise the parser gets the
        // string to report its own.
        std::string error = "not found";
        std::optional<LevelSheet> sheet = text ? LevelSheet::Parse(*text, m_Cols, &error) : std::nullopt;
        if (!sheet)
            engine::Log::Error("BrickGameBase level sheet {}: {}; the board stays empty", levelSheetName,
                               error);
        return sheet;
    }
    try {
        std::string error;
        std::optional<LevelSheet> sheet =
            LevelSheet::FromRows(ResourceManager::LoadSheet(levelSheetName), m_Cols, &error);
        if (!sheet) {
            engine::Log::Error("BrickGameBase level sheet {}: {}; the board stays empty", levelSheetName,
                               error);
        }
        return sheet;
    } catch (const std::runtime_error& e) {
        engine::Log::Error("BrickGameBase level sheet {}: {}; the board stays empty", levelSheetName,
                           e.what());
        return std::nullopt;
    }
}

// Throws logic_error for a missing template, container or brick component and for a cell outside
// the grid. The cell's pointer is overwritten without recycling a brick already there, so the cell
// should be empty.
engine::Node* BrickGameBase::GenerateBrick(int brickType, int row, int col, int count, int /*arg*/) {
    const int key = TemplateKey(brickType);
    if (key <= 0 || !m_BrickTemplates[static_cast<std::size_t>(key)]) {
        throw std::logic_error("BrickGameBase::GenerateBrick: no template for brick type " +
                               std::to_string(brickType));
    }
    if (row < 0 || row >= GridRowCount() || col < 0 || col >= m_Cols) {
        throw std::logic_error("BrickGameBase::GenerateBrick: cell (" + std::to_string(row) + ", " +
                               std::to_string(col) + ") is outside the grid");
    }
    if (!m_BrickContainer) throw std::logic_error("BrickGameBase::GenerateBrick: no brick container");
    engine::Node& go = mBricksPoolDic[static_cast<BrickType>(key)].Acquire(
        *m_BrickTemplates[static_cast<std::size_t>(key)], *m_BrickContainer);
    Brick* brick = FindBrick(go);
    if (!brick)
        throw std::logic_error("BrickGameBase::GenerateBrick: template " + std::to_string(key) +
                               " has no brick");
    mBricks[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = brick;
    // Init runs before the cell and the board are assigned below, so it cannot rely on them. Skill
    // and number follow after, since SetNumber may break the brick at once when the count is 0 or
    // less, and breaking uses the skill and the board.
    brick->Init();
    brick->row = row;
    brick->col = col;
    brick->m_BrickGame = this;
    brick->SetSkill(BoardContent::PassiveSkillFor(key));
    go.SetName(fmt::format("Brick({}, {}) {} {}", row + 1, col + 1, BrickTypeName(brick->m_Type), count));
    brick->SetNumber(count, HitType::Normal);
    if (brick->isClearTarget) ++mBrickRestCount;
    if (brickType == GEAR_OPEN_TYPE) {
        if (auto* gear = dynamic_cast<GearBrick*>(brick)) gear->ChangeState(true);
    }
    return &go;
}

void BrickGameBase::LayoutBricks(float offsetY, bool ignoreCanMove) {
    for (int r = 0; r < GridRowCount(); ++r) {
        for (int c = 0; c < static_cast<int>(mBricks[static_cast<std::size_t>(r)].size()); ++c) {
            Brick* brick = mBricks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // A brick that is held in place keeps its old position, even though the others around
            // it are shifted by offsetY.
            if (!brick || !(ignoreCanMove || CanMoveDown(*brick))) continue;
            const engine::Vec2 centre = CellCenter(r, c);
            brick->Transform().localPosition = {centre.x, centre.y + offsetY};
        }
    }
}

// Walks down the column from the brick itself to the first gap; one fixed brick in that unbroken
// stack holds up everything on it. For a brick in row 5, a fixed one in row 3 blocks it if row 4
// is filled, but not if row 4 is empty. Relies on the brick's row and col matching its cell.
bool BrickGameBase::CanMoveDown(const Brick& brick) const {
    for (int r = brick.row; r >= 0; --r) {
        const Brick* below = BrickAt(r, brick.col);
        if (!below) break;
        if (!below->m_CanMove) return false;
    }
    return true;
}

// Takes two passes because every colour depends on the final maximum. Unless first is set, one row
// above the visible ones is included, so that it is painted on the same scale.
void BrickGameBase::UpdateBrickNumberMax(bool first) {
    const int k = std::min(mVisibleRowsTop + (first ? 0 : 1), GridRowCount());
    mBrickNumberMax = 0;
    // Only shown numbers set the ramp: the hidden stand-in numbers of special bricks (99 for a bomb) would
    // otherwise turn every numbered brick red.
    for (int r = 0; r < k; ++r) {
        for (Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
            if (brick && brick->HasNumberLabel())
                mBrickNumberMax = std::max(mBrickNumberMax, brick->m_Number);
        }
    }
    for (int r = 0; r < k; ++r) {
        for (Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
            if (brick) brick->SetColor(CalBrickColor(brick->m_Number));
        }
    }
}

int BrickGameBase::CalBrickColorIndex(int number) const {
    // Also keeps the division below from dividing by zero, as top would be 0 for a maximum of 1.
    if (mBrickNumberMax <= 1) return 0;
    // Wide, so that numbers up to the largest int neither overflow nor leave the 5 colours.
    const std::int64_t top = std::int64_t{mBrickNumberMax} - 1;
    // With a maximum of 9, top is 8: number 1 gives 0, number 5 gives 4 * 4 / 8 = 2 and number 9
    // gives 4. A special brick's 99 is clamped to 8 and also gives 4.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{number} - 1, 0, top) * 4 / top);
}

engine::Color BrickGameBase::CalBrickColor(int number) const {
    return BRICK_COLORS[static_cast<std::size_t>(CalBrickColorIndex(number))];
}

// Remembers the answer by address, including a null one, so a Brick added to the node after a
// failed lookup would not be found.
Brick* BrickGameBase::FindBrick(const engine::Node& node) {
    const auto it = mBrickMap.find(&node);
    if (it != mBrickMap.end()) return it->second;
    Brick* brick = node.GetComponent<Brick>();
    mBrickMap.emplace(&node, brick);
    return brick;
}

Brick* BrickGameBase::FindBrick(const engine::Component& component) {
    const auto it = mBrickMap.find(&component);
    if (it != mBrickMap.end()) return it->second;
    Brick* brick = component.GetNode().GetComponent<Brick>();
    mBrickMap.emplace(&component, brick);
    return brick;
}

void BrickGameBase::OnInstantiateBrick(engine::Node& go) {
    Brick* brick = go.GetComponent<Brick>();
    mBrickMap[&go] = brick;
    // The collider gets its own entry, so a collision finds its brick without a component search.
    if (brick && brick->GetCollider()) mBrickMap[brick->GetCollider()] = brick;
}

void BrickGameBase::RecycleBricks() {
    // A new game: what the old game's skills still meant to do is void.
    mLastingSkills.clear();
    if (!m_BrickContainer) return;
    // Runs from the last child down, so a child that leaves the container while being recycled
    // cannot shift those still to be visited.
    for (std::size_t i = m_BrickContainer->ChildCount(); i-- > 0;) {
        engine::Node& child = m_BrickContainer->Child(i);
        Brick* brick = FindBrick(child);
        if (!brick) continue;
        brick->RecycleReset();
        // Objects are acquired by template key but returned by m_Type; the two must agree for a
        // brick to land back in its own pool.
        mBricksPoolDic[brick->m_Type].Recycle(child);
    }
}

void BrickGameBase::RecycleBrick(Brick& brick) {
    // The object may return as an ordinary brick, so the board must not go on treating it as the
    // tagged one.
    if (tagBrick == &brick) tagBrick = nullptr;
    const auto lasting = [](const std::unique_ptr<SkillBase>& skill) {
        return skill && skill->Effect() && skill->Effect()->IsLasting();
    };
    // Kept skills are dropped here once their effect no longer lasts, so the list does not grow
    // through a long game.
    std::erase_if(mLastingSkills, [&lasting](const auto& skill) { return !lasting(skill); });
    // The brick comes back with a fresh skill; one that still has rounds to act in stays with the board.
    if (lasting(brick.m_Skill)) mLastingSkills.push_back(std::move(brick.m_Skill));
    brick.RecycleReset();
    mBricksPoolDic[brick.m_Type].Recycle(brick.GetNode());
}

BrickEffectPool& BrickGameBase::BrickEffects() {
    // The effects' parent node is created under the board's own node, so the first call needs the
    // board to be attached to one.
    if (!mBrickEffects.IsReady()) mBrickEffects.Init(GetNode().CreateChild(BrickEffectsName));
    return mBrickEffects;
}

// Bricks that are erased or do not affect the game are passed over; an empty grid counts as clear.
bool BrickGameBase::IsAllBrickClear() const {
    for (const auto& line : mBricks) {
        for (const Brick* brick : line) {
            if (brick && !brick->erased && brick->IsAffectGame()) return false;
        }
    }
    return true;
}

}  // namespace rebound
