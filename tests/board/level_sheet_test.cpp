/*
 * Checks that brick sheets and colour strings are read the way the board expects, and that
 * unusable sheets are turned away with a reason. Single cells go through ParseCell first, then
 * whole JSON texts go through Parse, which yields either a sheet or nothing plus an error message.
 * The line limit is probed from both sides: one line too many must fail, the exact maximum must
 * pass. Hex colours are checked apart and share nothing with the sheet cases.
 */
#include "board/LevelSheet.h"

#include <gtest/gtest.h>

#include "board/ColorUtil.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

// A field that does not read as a whole number becomes 0 without spoiling its neighbour: "x;5"
// keeps count 5, and 99999999999 is too big for an int, so "1;99999999999" keeps type 1 with count
// 0. Fields after the second are ignored.
TEST(LevelSheetCell, FieldsReadAsDecimalIntegersOrZero) {
    struct Case {
        const char* cell;
        BrickInfo expected;
    };
    const Case cases[] = {
        {"1;12", {1, 12}}, {"3;40", {3, 40}},  {"19;8", {19, 8}},         {"7", {7, 0}},
        {"6;0", {6, 0}},   {"1;7;99", {1, 7}}, {" 1 ; 5 ", {1, 5}},       {"1;abc", {1, 0}},
        {"x;5", {0, 5}},   {"1.5;3", {0, 3}},  {"1;99999999999", {1, 0}}, {";4", {0, 4}},
        {"", {0, 0}},      {"-2;3", {-2, 3}},  {"+1;+2", {1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelSheet::ParseCell(c.cell), c.expected) << c.cell;
}

TEST(LevelSheetParse, LinesColumnsAndJsonNumbers) {
    std::string error;
    // Keys are column numbers from 1 while Cell counts from 0, so key "11" is found at Cell(0,
    // 10).
    const auto sheet = LevelSheet::Parse(
        R"({"excel":[{"1":"1;12","11":"7","12":"1;5"},{"2":12,"3":null,"4":"","5":1.5,"6":true}]})", 11,
        &error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_EQ(sheet->LineCount(), 2);
    EXPECT_EQ(sheet->Cell(0, 0), (BrickInfo{1, 12}));
    EXPECT_EQ(sheet->Cell(0, 10), (BrickInfo{7, 0}));
    // A number is read as its text: 12 is type 12 without a count; 1.5 and true do not read.
    EXPECT_EQ(sheet->Cell(1, 1), (BrickInfo{12, 0}));
    EXPECT_EQ(sheet->Cell(1, 2), (BrickInfo{}));
    EXPECT_EQ(sheet->Cell(1, 3), (BrickInfo{}));
    EXPECT_EQ(sheet->Cell(1, 4), (BrickInfo{}));
    EXPECT_EQ(sheet->Cell(1, 5), (BrickInfo{}));
}

TEST(LevelSheetParse, RejectsTextThatIsNoSheet) {
    const char* bad[] = {"", "not json", "[1,2]", R"({"rows":[]})", R"({"excel":{}})", R"({"excel":"x"})"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(LevelSheet::Parse(text, 11, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Sheets a board cannot hold, or that would take the reader down, are refused with the reason.
TEST(LevelSheetParse, RefusesSheetsBeyondTheLimits) {
    const auto linesOf = [](int n) {
        std::string text = "{\"excel\":[";
        for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"1":"1;3"})";
        return text + "]}";
    };
    const std::string lines = linesOf(LevelSheet::MAX_LINES + 1);
    const std::string deepCell =
        "{\"excel\":[{\"1\":" + std::string(75000, '[') + std::string(75000, ']') + "}]}";
    // The padding alone fills the byte limit, so the JSON around it pushes the text over.
    const std::string huge =
        "{\"excel\":[{\"1\":\"" + std::string(ResourceManager::MAX_SHEET_BYTES, ' ') + "\"}]}";
    struct Case {
        const char* what;
        const std::string& text;
        const char* says;
    };
    const Case cases[] = {
        {"a line too many", lines, "has 501 lines; a board holds at most 500"},
        {"a cell nested 75,000 deep", deepCell, "deeper than 64 levels"},
        {"more than a megabyte", huge, "a sheet holds at most 1048576"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelSheet::Parse(c.text, 11, &error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    const auto most = LevelSheet::Parse(linesOf(LevelSheet::MAX_LINES), 11);
    ASSERT_TRUE(most);
    EXPECT_EQ(most->LineCount(), LevelSheet::MAX_LINES);
}

// Eight digits carry alpha first: 0x80102030 gives alpha 0x80 and red 0x10. A wrong length or a
// character that is no hex digit leaves all four channels 0; the sign in "#-12345" is such a
// character, although six characters follow the hash.
TEST(ColorUtil, HexToColor) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    const Case cases[] = {
        {"D92E11", {0xD9, 0x2E, 0x11, 0xFF}},
        {"#661AC6", {0x66, 0x1A, 0xC6, 0xFF}},
        {"0x80102030", {0x10, 0x20, 0x30, 0x80}},
        {"ff00ff00", {0x00, 0xFF, 0x00, 0xFF}},
        {"12345", {0, 0, 0, 0}},
        {"GGGGGG", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"#-12345", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorUtil::HexToColor(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace rebound
