// The note list: building the rows of the largest board of the largest
// generated net (every row read back from the logs), on disk and in memory;
// the same log reads without making rows, the floor of a build; builds of
// one board of 800 notes and more, to see the cost grow with the rows; and
// moving the cursor in a list of ten thousand rows.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "generated_net_logs.h"
#include "logindex/log_index.h"
#include "logindex/scan_display.h"
#include "logindex/scanner.h"
#include "record/article_log.h"
#include "record/list_rows.h"
#include "testing/log_generator.h"
#include "testing/memory_env.h"
#include "testing/screen_fixture.h"
#include "views/list_building.h"
#include "views/list_screen.h"

namespace tavi {
namespace {

using logindex::LogIndex;

double Seconds() {
  struct timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A generated net scanned into an index, its logs in memory or in a
// directory of their own.
class Net {
 public:
  Net(const logindex::NetShape& shape, bool on_disk) : logs_(shape, on_disk) {
    logs_.Configure(settings_);
    settings_.logmax = 16383;
    logs_.Scan(settings_, index_);
  }

  // The board with the most notes.
  int LargestBoard() const {
    std::map<int, size_t> notes;
    for (size_t i = 0; i < index_.article_count(); ++i) {
      const auto& a = index_.article(i);
      if (i == 0 || a.board() != index_.article(i - 1).board() || a.note() != index_.article(i - 1).note()) {
        ++notes[a.board()];
      }
    }
    int best = 0;
    for (auto [board, count] : notes) {
      if (count > notes[best]) best = board;
    }
    return best;
  }

  void Build(int board) {
    try {
      BuildNoteList(ListBuilding{logs_.env(), settings_, line_, index_}, list_, board);
    } catch (const ProgramExit& e) {
      std::fprintf(stderr, "build failed: %s\n", e.message.c_str());
      std::abort();
    }
  }

  // A build as the list view makes it: the rows of the first page (22, the
  // cursor on the first row) read and shown first. The seconds from the
  // start to the showing.
  double BuildFirstPage(int board) {
    double start = Seconds(), shown = 0;
    FirstPage first{[](ListStorage&) { return size_t{0}; }, 22, [&] { shown = Seconds(); }};
    try {
      BuildNoteList(ListBuilding{logs_.env(), settings_, line_, index_}, list_, board, &first);
    } catch (const ProgramExit& e) {
      std::fprintf(stderr, "build failed: %s\n", e.message.c_str());
      std::abort();
    }
    return shown - start;
  }

  // The reads of a build, without the rows: each log opened once, each
  // note's first article read from its offset to its author line, 4 KiB
  // at a time.
  size_t ReadOnly(int board) {
    size_t lines = 0;
    std::map<size_t, File> logs;
    std::string_view author = AuthorLinePrefix(index_.header_style != 0);
    for (size_t i = 0; i < index_.article_count(); ++i) {
      const auto& a = index_.article(i);
      if (a.board() != board) continue;
      if (i > 0 && index_.article(i - 1).board() == board && index_.article(i - 1).note() == a.note()) {
        continue;
      }
      auto [at, opened] = logs.try_emplace(a.log_file(), File::OverBytes("", true));
      if (opened) {
        at->second = OpenFile(logs_.env(), ArticleLogPath(settings_, index_, i), "rt");
        at->second.SetReadSize(4096);
      }
      File& log = at->second;
      if (!log.Seek(a.offset())) std::abort();
      std::string_view until = a.response() == 0 ? author : "Title:";
      do {
        if (!ReadLine(log, line_)) std::abort();
        ++lines;
      } while (!line_.view().starts_with(until));
    }
    return lines;
  }

  const ListStorage& list() const { return list_; }

 private:
  GeneratedNetLogs logs_;
  Settings settings_;
  LogIndex index_;
  LineBuffer line_;
  ListStorage list_;
};

void Rows(benchmark::State& state, const ListStorage& list) {
  state.counters["rows"] = static_cast<double>(list.row_count);
  state.counters["per_row"] = benchmark::Counter(
      static_cast<double>(list.row_count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NoteListOfTheLargestBoard(benchmark::State& state) {
  Net net(logindex::LargestNet(), state.range(0) != 0);
  int board = net.LargestBoard();
  for (auto _ : state) net.Build(board);
  Rows(state, net.list());
}
BENCHMARK(BM_NoteListOfTheLargestBoard)->ArgName("on_disk")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The list shown: the key to its first page.
void BM_NoteListFirstPageOfTheLargestBoard(benchmark::State& state) {
  Net net(logindex::LargestNet(), state.range(0) != 0);
  int board = net.LargestBoard();
  for (auto _ : state) state.SetIterationTime(net.BuildFirstPage(board));
  Rows(state, net.list());
}
BENCHMARK(BM_NoteListFirstPageOfTheLargestBoard)->ArgName("on_disk")->Arg(1)->Arg(0)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LogReadsOfTheLargestBoard(benchmark::State& state) {
  Net net(logindex::LargestNet(), state.range(0) != 0);
  int board = net.LargestBoard();
  for (auto _ : state) benchmark::DoNotOptimize(net.ReadOnly(board));
  net.Build(board);
  Rows(state, net.list());
}
BENCHMARK(BM_LogReadsOfTheLargestBoard)->ArgName("on_disk")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One board of the largest net's kind holding about `notes` notes (about
// three articles in ten open a note).
logindex::NetShape OneBoard(int notes) {
  logindex::NetShape shape = logindex::LargestNet();
  shape.boards = 1;
  shape.articles = std::min(notes * 10 / 3, 16000);
  shape.mails = 0;
  shape.topics = 0;
  return shape;
}

void BM_NoteListOfOneBoard(benchmark::State& state) {
  Net net(OneBoard(static_cast<int>(state.range(0))), true);
  for (auto _ : state) net.Build(0);
  Rows(state, net.list());
}
BENCHMARK(BM_NoteListOfOneBoard)->ArgName("notes")->Arg(800)->Arg(1600)->Arg(3200)->Arg(4800)
    ->Unit(benchmark::kMillisecond);

void BM_LogReadsOfOneBoard(benchmark::State& state) {
  Net net(OneBoard(static_cast<int>(state.range(0))), true);
  for (auto _ : state) benchmark::DoNotOptimize(net.ReadOnly(0));
  net.Build(0);
  Rows(state, net.list());
}
BENCHMARK(BM_LogReadsOfOneBoard)->ArgName("notes")->Arg(800)->Arg(4800)->Unit(benchmark::kMillisecond);

// A list of ten thousand rows on a 25-line screen without a terminal.
struct LongList {
  static constexpr size_t kRows = 10000;
  LongList() {
    list.texts = AllocateParagraphs(kRows * kListRowTextBytes / ParagraphBlock::kParagraph);
    for (size_t r = 0; r < kRows; ++r) {
      std::string text = NoteRowText(0, static_cast<uint16_t>(r + 1), 3, "ハンドル", NoteTitleField("Title: 表題"));
      std::copy(text.begin(), text.end(), reinterpret_cast<char*>(list.texts.data()) + r * kListRowTextBytes);
      list.row_articles.push_back(static_cast<uint32_t>(r));
    }
    list.row_count = kRows;
    list.kind = ListKind::kNotes;
    view.Draw();
  }
  platform::MemoryEnv env;
  ScreenParts parts{env};
  ListStorage list;
  ListScreen view{parts.screen, list, "BOARD", kNoteListHeader, [](size_t a) { return a % 3 == 0; }};
};

// One line down at the bottom of the page: the area scrolls and one row is
// drawn, with the cursor.
void BM_ListLineDown(benchmark::State& state) {
  LongList l;
  l.view.Right(false);
  for (auto _ : state) {
    if (l.list.top_row + 22 >= LongList::kRows) l.list.top_row = 0;
    l.view.Down(false);
    l.view.DrawCursor();
  }
}
BENCHMARK(BM_ListLineDown)->Unit(benchmark::kMicrosecond);

// One page on: the whole list screen drawn again.
void BM_ListPageRight(benchmark::State& state) {
  LongList l;
  l.view.Right(false);
  for (auto _ : state) {
    if (l.list.top_row + 44 >= LongList::kRows) l.list.top_row = 0;
    l.view.Right(false);
    l.view.DrawCursor();
  }
}
BENCHMARK(BM_ListPageRight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavi

// main() comes with the other benchmarks of tavi_bench.
