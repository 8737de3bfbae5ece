/*
 * Turns the compile-time rows of PageLayoutData.inc into per-type, per-template tables of page
 * layouts and answers lookups into them. A static_assert checks at build time that the rows follow
 * the catalogue's type, template and layout counts, and that every label lies within its sheet.
 * BuildDispositionTables fills the global tables from the rows in order and sets gBuilt. The find
 * functions return null before it has run and after FreeDispositionTables. Pointers they return
 * point into the tables and go stale once the tables are freed or rebuilt.
 */
#include "printing/PageLayouts.h"

#include "label/LabelCatalogue.h"

#include <array>
#include <cstddef>

namespace {

using namespace LabelCatalogue;

struct LayoutPoint {
  int x;
  int y;
};

// A row with more positions than this fails to compile, since the fixed array cannot take the
// extra initializers.
constexpr int kMaxLabelsPerSheet = 9;

struct LayoutRow {
  int type;
  int templateNumber;
  int number;
  const char* name;
  int paperId;
  int orientation;
  int sheetWidth;
  int sheetHeight;
  int paperWidth;
  int paperHeight;
  int labelCount;
  int labelWidth;
  int labelHeight;
  // Counted from the positions passed to the macro and checked to equal labelCount.
  int pointCount;
  std::array<LayoutPoint, kMaxLabelsPerSheet> positions;
};

template <std::size_t N>
constexpr int CountOf(const LayoutPoint (&)[N]) {
  return static_cast<int>(N);
}

// The rows are shared with the picture generator, which draws the page-layout
// pictures from the same file.
// clang-format off
#define ZD_LAYOUT(type, templateNumber, number, name, paperId, orientation, sheetWidth,     \
                  sheetHeight, paperWidth, paperHeight, labelCount, labelWidth, labelHeight, \
                  ...)                                                                        \
  LayoutRow{type, templateNumber, number, name, paperId, orientation, sheetWidth,            \
            sheetHeight, paperWidth, paperHeight, labelCount, labelWidth, labelHeight,       \
            CountOf({__VA_ARGS__}), {{__VA_ARGS__}}},
// clang-format on

constexpr LayoutRow kRows[] = {
#include "printing/PageLayoutData.inc"
};
#undef ZD_LAYOUT

// The rows must run type by type and template by template, as many per
// template as the catalogue counts, numbered from 1 within their type, with
// every label wholly on its sheet.
constexpr bool RowsAgreeWithCatalogue() {
  // The total number of rows must equal the catalogue's layout count.
  if (std::size(kRows) != static_cast<std::size_t>(kLayoutCount)) return false;
  std::size_t row = 0;
  for (int t = 1; t <= kTypeCount; ++t) {
    int number = 0;
    for (int n = 1; n <= TemplateCounts[t - 1]; ++n) {
      for (int k = 0; k < LayoutsPerTemplate[t - 1][n - 1]; ++k, ++row) {
        const LayoutRow& r = kRows[row];
        // Numbers run on across all templates of a type. If a type's first template has 3 layouts,
        // its second template must start at number 4.
        if (r.type != t || r.templateNumber != n || r.number != ++number) return false;
        if (r.pointCount != r.labelCount) return false;
        for (int p = 0; p < r.pointCount; ++p) {
          const LayoutPoint& at = r.positions[p];
          // A label at x 100 with width 500 on a sheet 550 wide fails, since 600 > 550.
          if (at.x < 0 || at.y < 0 || at.x + r.labelWidth > r.sheetWidth ||
              at.y + r.labelHeight > r.sheetHeight)
            return false;
        }
      }
    }
  }
  return row == std::size(kRows);
}
static_assert(RowsAgreeWithCatalogue(), "PageLayoutData.inc disagrees with the catalogue");

// The find functions answer null while this is false.
bool gBuilt = false;
// Holds one vector of templates per type, at index type minus 1.
std::array<std::vector<LblTemplateLayouts>, kTypeCount> gTables;

LblDisposition MakeDisposition(const LayoutRow& row) {
  LblDisposition d;
  d.number = row.number;
  d.name = row.name;
  d.paperId = row.paperId;
  d.orientation = row.orientation;
  d.sheetWidth = row.sheetWidth;
  d.sheetHeight = row.sheetHeight;
  d.paperWidth = row.paperWidth;
  d.paperHeight = row.paperHeight;
  d.labelCount = row.labelCount;
  d.labelWidth = row.labelWidth;
  d.labelHeight = row.labelHeight;
  d.positions.reserve(static_cast<std::size_t>(row.labelCount));
  for (int p = 0; p < row.labelCount; ++p)
    d.positions.emplace_back(row.positions[p].x, row.positions[p].y);
  return d;
}

}  // namespace

void BuildDispositionTables() {
  // The tables are emptied first, so building twice leaves no duplicate records.
  FreeDispositionTables();
  std::size_t row = 0;
  for (int t = 1; t <= kTypeCount; ++t) {
    std::vector<LblTemplateLayouts>& templates = gTables[t - 1];
    templates.resize(static_cast<std::size_t>(TemplateCounts[t - 1]));
    // The type's display names, template by template, in record order.
    int name = 0;
    for (std::size_t n = 0; n < templates.size(); ++n) {
      templates[n].LayoutsPerTemplate = LayoutsPerTemplate[t - 1][n];
      for (int k = 0; k < templates[n].LayoutsPerTemplate; ++k)
        templates[n].LayoutNames.emplace_back(LayoutDisplayNames[t - 1][name++]);
    }
    // Rows are taken in the same order the static check walked them, so each row lands in its own
    // type and template.
    for (LblTemplateLayouts& layouts : templates)
      for (int k = 0; k < layouts.LayoutsPerTemplate; ++k)
        layouts.DispositionTable.push_back(MakeDisposition(kRows[row++]));
  }
  gBuilt = true;
}

void FreeDispositionTables() {
  for (std::vector<LblTemplateLayouts>& templates : gTables) templates.clear();
  gBuilt = false;
}

const LblTemplateLayouts* FindDispositionTable(int typeCommand, int templateIndex) {
  const std::optional<int> type = TypeOfCommand(typeCommand);
  if (!gBuilt || !type || templateIndex < 0) return nullptr;
  const std::vector<LblTemplateLayouts>& templates = gTables[*type - 1];
  if (static_cast<std::size_t>(templateIndex) >= templates.size()) return nullptr;
  return &templates[static_cast<std::size_t>(templateIndex)];
}

const LblDisposition* FindDisposition(int typeCommand, int templateIndex, int recordIndex) {
  const LblTemplateLayouts* layouts = FindDispositionTable(typeCommand, templateIndex);
  if (!layouts || recordIndex < 0 ||
      static_cast<std::size_t>(recordIndex) >= layouts->DispositionTable.size())
    return nullptr;
  return &layouts->DispositionTable[static_cast<std::size_t>(recordIndex)];
}

std::optional<wxString> DispositionPictureName(int typeCommand, int templateIndex,
                                               int recordIndex) {
  const std::optional<int> type = TypeOfCommand(typeCommand);
  // The indexes are checked against the catalogue's maximums, not the built tables, so this works
  // before BuildDispositionTables. The picture name counts both indexes from 1.
  if (!type || templateIndex < 0 || templateIndex >= kMaxTemplatesPerType || recordIndex < 0 ||
      recordIndex >= kMaxLayoutsPerType)
    return std::nullopt;
  return LayoutPictureName(*type, templateIndex + 1, recordIndex + 1);
}
