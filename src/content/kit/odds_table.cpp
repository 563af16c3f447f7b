/*
 * Builds the table of odds by grade, and the frames that mark its columns. Both take the name
 * width and the side padding from the same constants, which keeps each frame over its column.
 */
#include "content/kit/odds_table.h"

#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr float kNameWidth = 170, kSide = 10;

}  // namespace

// Calls `cell` while building, row by row, and doesn't keep it, so the texts are those of that
// moment.
Widget& oddsTable(Widget& parent, const std::vector<std::string>& headings,
                  const std::function<std::string(int grade, int column)>& cell) {
  auto& table = parent.column({.gap = 8});
  auto& head = table.row({.h = 48, .padding = {kSide, 0}});
  label(head, "등급", {.w = kNameWidth}, {.size = 28, .color = kSoft});
  for (const std::string& heading : headings) label(head, heading, {}, {.size = 28, .color = kSoft});

  for (int grade = 0; grade < kGrades; ++grade) {
    auto& row = plate(table, kWell, {.flow = Flow::Row, .padding = kSide});
    auto& chip = plate(row, {.fill = kGradeFills[grade], .radius = 14, .outline = 3}, {.w = kNameWidth});
    label(chip, hud().randomstatgradelist[grade]);
    for (int column = 0; column < std::ssize(headings); ++column) {
      label(row, cell(grade, column), {}, {.color = kGradeColors[grade]});
    }
  }
  return table;
}

std::vector<Ref<Widget>> oddsColumnMarks(Widget& table, int columns) {
  // Starts at 10 + 170 = 180, past the grade names. `columns` must equal the number of headings,
  // or the frames miss their columns.
  auto& row = table.row({.overlay = true, .padding = {kSide + kNameWidth, 0, kSide, 0}});
  std::vector<Ref<Widget>> marks;
  for (int column = 0; column < columns; ++column) {
    marks.push_back(plate(row.stack(), {.radius = 16, .rim = kGold, .rimWidth = 4}, {.margin = {4, -4}}));
  }
  return marks;
}

}  // namespace torimel
