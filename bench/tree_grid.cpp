// The tree-grid's time to first paint with a million rows against that with a thousand: from an empty model to
// the first painted rows, in one run. The grid must not cost more than twice as much for the million.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/app.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace {

struct Record {
  std::uint64_t size;
  std::uint32_t folder;
  ui::Check check;
};

// Plain records, as the programs keep them; texts are made when a row is drawn.
class Files : public ui::ListModel {
 public:
  explicit Files(std::size_t count) : records_(count) {
    for (std::size_t i = 0; i < count; ++i) {
      records_[i] = {i * 7919 % 100'000'000, static_cast<std::uint32_t>(i / 1000), ui::Check::kUnchecked};
    }
  }
  std::size_t Count() override { return records_.size(); }
  std::wstring Text(ui::RowId row, int column) override {
    const Record& record = records_[row];
    if (column == 0) return L"file " + std::to_wstring(row) + L".dat";
    if (column == 1) return std::to_wstring(record.size / 1024) + L" KB";
    return L"folder " + std::to_wstring(record.folder);
  }
  ui::Check CheckOf(ui::RowId row) override { return records_[row].check; }
  void SetCheck(ui::RowId row, ui::Check state) override { records_[row].check = state; }

 private:
  std::vector<Record> records_;
};

double FirstPaint(std::size_t rows) {
  const auto start = std::chrono::steady_clock::now();
  Files files(rows);
  ui::Form form(nullptr, L"Files");
  ui::TreeGrid grid(form, files, {.tree = false, .multipleSelection = true});
  grid.SetColumns({{L"Name", 200}, {L"Size", 90, ui::Align::kRight}, {L"Folder", 120}});
  bool painted = false;
  grid.OnPaintCell = [&](ui::TreeGridCell&) {
    painted = true;
    return false;
  };
  form.SetLayout(ui::Column({ui::Stretch(grid)}));
  form.FitToContent(520, 400);
  form.ShowModeless();
  ::UpdateWindow(form.Handle());
  ::UpdateWindow(grid.Handle());
  const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!painted) {
    std::fprintf(stderr, "the grid of %zu rows painted no row\n", rows);
    std::exit(1);
  }
  return elapsed;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  ui::Initialise();
  FirstPaint(1000);  // the first window of a process loads what all later ones share
  FirstPaint(1'000'000);
  std::vector<double> few, many;
  for (int run = 0; run < 7; ++run) {
    few.push_back(FirstPaint(1000));
    many.push_back(FirstPaint(1'000'000));
  }
  const double ratio = Median(many) / Median(few);
  std::printf("tree-grid first paint: 1,000 rows %.1f ms, 1,000,000 rows %.1f ms (medians of 7)\n", Median(few),
              Median(many));
  std::printf("tree-grid first paint, 1,000,000 vs 1,000 rows: %.2f (limit 2)\n", ratio);
  return ratio <= 2.0 ? 0 : 1;
}
