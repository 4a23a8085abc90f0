// A new dialect is one new row of the dialect table: a row copied from a
// built-in one under a name and an id no code knows gives the same index,
// the same list rows and menu, and the same pad records as the row it
// copies. Any code that still asked which dialect it was, and not what the
// row says, would tell the two apart.
#include <gtest/gtest.h>

#include "base/exit_program.h"
#include "config/key_binding_parser.h"
#include "logindex/log_index.h"
#include "logindex/scanner.h"
#include "pad/account_requests.h"
#include "pad/pad_records.h"
#include "pad/profile_request.h"
#include "pad/topic_writer.h"
#include "startup/main_menu.h"
#include "testing/app_fixture.h"
#include "testing/log_generator.h"
#include "testing/memory_env.h"
#include "testing/recording_scan_display.h"
#include "views/list_building.h"
#include "views/mail_list.h"
#include "views/topic_list.h"

namespace tavi {
namespace {

// The row under test: the built-in `model`'s fields, a name and an id of its own.
Dialect NewRow(const Dialect& model) {
  Dialect row = model;
  row.id = static_cast<UpSystem>(0xEE);
  row.name = "KTXnew";
  return row;
}

std::string Rows(const ListStorage& list) {
  std::string out;
  for (size_t i = 0; i < list.row_count; ++i) out += std::string(list.RowText(i)) + "\n";
  return out;
}

// The scan of a generated net in the model's log form, the index file it
// writes, the main menu's items and the note, mail and topic lists' rows.
std::string ScanAndLists(const Dialect& dialect, UpSystem model) {
  platform::MemoryEnv env;
  env.AddDirectory("/log");
  env.AddDirectory("/idx");
  Settings settings;
  settings.logdir = "/log/";
  settings.idxdir = "/idx/";
  settings.netid = "pc";
  settings.dialect = &dialect;
  logindex::NetShape shape{.seed = 3, .dialect = model, .days = 2, .boards = 3, .articles = 40,
                           .mails = 4, .topics = 3, .host_forms = true};
  for (const auto& log : logindex::LogGenerator(shape).GenerateNet()) {
    env.AddFile("/log/" + log.name, log.text, log.stamp);
  }
  logindex::LogIndex index;
  logindex::RecordingScanDisplay display;
  logindex::AllocateLogIndex(settings, index);
  logindex::Scan(env, settings, index, display);
  std::string out = env.FileContent("/idx/pctavi.idx").value_or("<no index>") + "\n";
  for (const MenuItem& item : MainMenuItems(settings, index)) out += item.name + "\n";
  LineBuffer line;
  ListBuilding building{env, settings, line, index};
  ListStorage list;
  BuildNoteList(building, list, 0);
  out += Rows(list);
  BuildMailList(building, list);
  out += Rows(list);
  if (index.topic_count() > 0) {
    BuildTopicList(building, list);
    out += Rows(list);
  }
  InvalidateList(list);
  return out;
}

// The requests and records the writers make, in one pad: a handle change,
// a memo, a profile, a mail's text followed by another record, and whether
// topics may be written.
std::string Writers(const Dialect& dialect) {
  AppFixture f;
  App& app = f.app;
  SetDefaultBindings(app.settings.bindings);
  app.settings.padname = "/log/netpad.";
  app.settings.dialect = &dialect;
  f.test.env.AddDirectory("/log");
  // Every question answered yes, every notice dismissed: the keys a row does
  // not use are left over.
  auto type = [&](std::string_view text) {
    f.terminal->AddText(text);
    f.terminal->AddChar('\r');
  };
  type("NEWHANDLE");
  f.terminal->AddChar('y');
  f.terminal->AddChar(' ');
  HandleChange(app.screen, app.pad);
  type("MEMO");
  f.terminal->AddChar('y');
  f.terminal->AddChar(' ');
  MemoChange(app.screen, app.pad);
  f.terminal->AddChar('y');
  ProfileRequest(app.screen, app.pad, "PCS00002");
  app.settings.formatted_file = "/log/tavi.fmt";
  f.test.env.AddFile("/log/tavi.fmt", "text\r\n");
  PadWriterWithBody(app.pad, MailHeader("AB012345"), "Title");
  PadWriter(app.pad, kProfileHeader, "PCS00003");
  FlushPad(app.pad);
  return f.test.env.FileContent("/log/netpad.").value_or("<no pad>") +
         "\nkeys left: " + std::to_string(f.terminal->keys_left()) +
         "\ntopics writable: " + std::to_string(TopicsWritable(dialect));
}

// What `run` gives, or the message it ended the program with.
template <typename F>
std::string Outcome(F&& run) {
  try {
    return run();
  } catch (const ProgramExit& exit) {
    return "exit: " + exit.message;
  }
}

TEST(NewDialectTest, ACopiedRowScansListsAndWritesAsItsModel) {
  std::vector<std::string> outcomes;
  for (const Dialect& model : Dialects()) {
    const Dialect row = NewRow(model);
    std::string scanned = Outcome([&] { return ScanAndLists(model, model.id); });
    EXPECT_EQ(Outcome([&] { return ScanAndLists(row, model.id); }), scanned) << model.name;
    EXPECT_FALSE(scanned.starts_with("exit: ")) << scanned;
    std::string written = Outcome([&] { return Writers(model); });
    EXPECT_EQ(Outcome([&] { return Writers(row); }), written) << model.name;
    EXPECT_FALSE(written.starts_with("exit: ")) << written;
    outcomes.push_back(scanned + written);
  }
  // The rows differ among themselves, and so do their outcomes: the
  // comparison above is between things that can differ.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_GE(std::unique(outcomes.begin(), outcomes.end()) - outcomes.begin(), 5);
}

// Each built-in id has one row, each name one row, and the configuration
// reads each name to its row.
TEST(NewDialectTest, EveryRowIsFoundByItsIdAndItsName) {
  for (const Dialect& d : Dialects()) {
    EXPECT_EQ(&DialectOf(d.id), &d) << d.name;
    EXPECT_EQ(DialectNamed(d.name), &d) << d.name;
  }
  EXPECT_EQ(DialectNamed("ktxmmm"), nullptr);
  EXPECT_EQ(DialectNamed("m3_auto"), nullptr);
  EXPECT_EQ(DialectOf(UpSystem::m3_auto).name, "3m_auto");
}

}  // namespace
}  // namespace tavi
