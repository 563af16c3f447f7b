// The table that every odds panel shows.
#pragma once

#include "content/kit/kit.h"

namespace torimel {

// One row for each grade, led by its name in its colour, and a column under each of `headings`. The table
// fills the room that it is given; `cell` gives the text for a grade and a column.
Widget& oddsTable(Widget& parent, const std::vector<std::string>& headings,
                  const std::function<std::string(int grade, int column)>& cell);
// A frame around each column of such a table, for showing which one holds now.
std::vector<Ref<Widget>> oddsColumnMarks(Widget& table, int columns);

}  // namespace torimel
