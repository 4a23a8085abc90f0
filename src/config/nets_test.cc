/*
 * Tests the listing of nets, the opening of one net and the menu and box lists against small
 * configurations held by a TestConfig. The opening tests go through Open, which runs Read twice,
 * once with a file opening for each reading and once with a single shared opening, and requires
 * equal results or equal messages. Every Read resets the settings before it applies the net,
 * because ReadNetSettings works over whatever the settings already hold. Expected failures are
 * compared by their full message, including the line number where there is one.
 */
#include "config/nets.h"

#include <gtest/gtest.h>

#include <optional>

#include "config/key_table.h"
#include "testing/test_config.h"

namespace tavi {
namespace {

TEST(ListNetsTest, DisplayNamesAndLimits) {
  TestConfig t(
      "netname 会議室\n"
      "netid abcd\n"
      "netname アルファ\n"
      "netid XY\n"
      "netid abcde\n");
  // A netname before the first netid is the default for nets without their own, here the second
  // and third. The listing accepts the five-byte id "abcde", which opening a net rejects.
  std::vector<NetEntry> nets = ListNets(t.reading);
  ASSERT_EQ(nets.size(), 3u);
  EXPECT_EQ(nets[0].netid, "abcd");
  EXPECT_EQ(nets[0].display_name, "アルファ");
  EXPECT_EQ(nets[1].netid, "XY");  // as written
  EXPECT_EQ(nets[1].display_name, "会議室");
  EXPECT_EQ(nets[2].display_name, "会議室");

  t.SetConfig("netid a\n");
  // With neither a global netname nor one of its own, the net gets this placeholder.
  EXPECT_EQ(ListNets(t.reading)[0].display_name, "(謎)");

  std::string many;
  // Nineteen nets are one more than kMaxNets.
  for (int i = 0; i < 19; ++i) many += "netid n" + std::to_string(i) + "\n";
  t.SetConfig(many);
  EXPECT_EQ(ExitMessageOf([&] { ListNets(t.reading); }), "ネットが多すぎます");
  t.SetConfig("netid a\nnetname " + std::string(73, 'n') + "\n");
  EXPECT_EQ(ExitMessageOf([&] { ListNets(t.reading); }), "ネット名が長すぎます");
}

// What a test compares after opening a net. The defaulted operator== is also what lets Open
// compare two std::optional<Opened> values.
struct Opened {
  std::string netid, logname, logdir, padname, editor;
  bool single;
  bool operator==(const Opened&) const = default;
};

// Performs the reset and the net reading in the order the program needs. With one_opening the same
// File goes to both calls, and the second reads it again from the start.
Opened Read(TestConfig& t, std::string_view argument, bool one_opening) {
  if (one_opening) {
    File config = OpenFile(t.env, t.paths.config_file, "rt");
    ResetSettings(t.reading, config);
    ReadNetSettings(t.reading, argument, config);
  } else {
    ResetSettings(t.reading);
    ReadNetSettings(t.reading, argument);
  }
  const Settings& s = t.settings;
  return {s.netid, s.logname, s.logdir, s.padname, s.editor, s.single_file_mode};
}

// Opens the net both ways, each file opening for its own reading and one
// opening for both, and expects the same settings or the same message; the
// settings stay as the single opening left them.
Opened Open(TestConfig& t, std::string_view argument) {
  // A reading that ends in an exit message leaves its optional empty, so the comparison below also
  // covers the case where both ways fail.
  std::optional<Opened> separate, shared;
  std::string separate_message = ExitMessageOf([&] { separate = Read(t, argument, false); });
  // Counted after the separate readings, so the difference of 1 expected below belongs to the
  // shared reading alone.
  int opened = t.env.OpenCount(t.paths.config_file);
  std::string shared_message = ExitMessageOf([&] { shared = Read(t, argument, true); });
  EXPECT_EQ(t.env.OpenCount(t.paths.config_file), opened + 1) << argument;
  EXPECT_EQ(shared_message, separate_message) << argument;
  EXPECT_EQ(shared, separate) << argument;
  // Passes the message on to an ExitMessageOf around Open, and keeps the empty optional from being
  // dereferenced.
  if (!shared) ExitProgram(shared_message);
  return *shared;
}

TEST(ReadNetSettingsTest, MatchesByPrefixAndFallsBackToSingleFile) {
  TestConfig t(
      "editor global\n"
      "netid abcd\n"
      "editor e-abcd\n"
      "netid xy\n"
      "logdir /logs\n");
  t.env.AddDirectory("/logs");
  // "/var/log/XY0512.log" begins with the id xy when case is ignored, so that section applies, but
  // the directory comes from the argument and replaces the section's "/logs/". "other.log" matches
  // no id and gets the id "tmp" over the global settings. Both are single files, while a bare id
  // is not.
  struct Case {
    std::string argument;
    Opened want;
  } cases[] = {
      {"ABCD", {"abcd", "", "", "abcdpad.", "e-abcd", false}},
      {"xy", {"xy", "", "/logs/", "/logs/xypad.", "global", false}},
      {"/var/log/XY0512.log", {"xy", "XY0512.log", "/var/log/", "/var/log/xypad.", "global", true}},
      {"other.log", {"tmp", "other.log", "", "tmppad.", "global", true}},
  };
  for (const auto& c : cases) {
    Opened got = Open(t, c.argument);
    EXPECT_EQ(got.netid, c.want.netid) << c.argument;
    EXPECT_EQ(got.logname, c.want.logname) << c.argument;
    EXPECT_EQ(got.logdir, c.want.logdir) << c.argument;
    EXPECT_EQ(got.padname, c.want.padname) << c.argument;
    EXPECT_EQ(got.editor, c.want.editor) << c.argument;
    EXPECT_EQ(got.single, c.want.single) << c.argument;
  }
  // A second net starts again from the global settings.
  EXPECT_EQ(Open(t, "abcd").editor, "e-abcd");
  EXPECT_EQ(Open(t, "xy").editor, "global");
}

TEST(ReadNetSettingsTest, ASectionReaderConsumesTheNextNetidLine) {
  TestConfig t("netid ab\neditor e-ab\nnetid abc\neditor e-abc\n");
  // "ab" is a prefix of "abc", so the first section is applied. Its reader ends by taking the line
  // "netid abc", which the scan for matching nets therefore never sees; "abc" is then treated as a
  // log file name.
  Opened got = Open(t, "abc");
  EXPECT_EQ(got.netid, "ab");
  EXPECT_TRUE(got.single);
  EXPECT_EQ(got.logname, "abc");
  EXPECT_EQ(got.editor, "e-ab");  // abc's lines are passed over by the net scan

  // With the longer id first, each argument reaches its own section, since "abc" is not a prefix
  // of "ab".
  t.SetConfig("netid abc\neditor e-abc\nnetid ab\neditor e-ab\n");
  EXPECT_EQ(Open(t, "abc").netid, "abc");
  EXPECT_FALSE(Open(t, "abc").single);
  EXPECT_EQ(Open(t, "ab").editor, "e-ab");
}

TEST(ReadNetSettingsTest, NetidErrorsApplyToEverySection) {
  TestConfig t("netid xy\n\nnetid abcde\nnetid ok\n");
  EXPECT_EQ(ExitMessageOf([&] { Open(t, "ok"); }),
            "/tavi/tavi.cfg 行 3: 4 バイト以上の netid が定義されています");
  t.SetConfig("netid\n");
  EXPECT_EQ(ExitMessageOf([&] { Open(t, "ok"); }), "/tavi/tavi.cfg 行 1: netid が空になっています");
  // The directory part is 82 bytes with both slashes. The configuration is empty, so the error can
  // come only from the argument.
  std::string deep = "/" + std::string(80, 'd') + "/x.log";
  t.SetConfig("");
  EXPECT_EQ(ExitMessageOf([&] { Open(t, deep); }), "ログディレクトリが長すぎます");
}

TEST(ReadNetSettingsTest, DerivedNamesAndPathVariables) {
  TestConfig t("netid abc\nlogdir /l\ntmpdir /t\npadname (logdir)(tmpdir)x\nmemoname (netid)\n");
  t.env.AddDirectory("/l");
  t.env.AddDirectory("/t");
  Open(t, "abc");
  const Settings& s = t.settings;
  // Directories are stored with a closing slash: "/l/", "/t/" and "x" are joined as they stand,
  // which leaves the double slash.
  EXPECT_EQ(s.padname, "/l//t/x");
  EXPECT_EQ(s.memoname, "abc");
  EXPECT_EQ(s.quotname, "/l/abcquot.txt");
  EXPECT_EQ(s.edit_file, "/t/tavi.tmp");
  EXPECT_EQ(s.formatted_file, "/t/tavi.fmt");

  // A directory literally named "(netid)" is not expanded again.
  t.SetConfig("netid abc\nlogdir /(netid)\n");
  t.env.AddDirectory("/(netid)");
  Open(t, "abc");
  // A second expansion would give "/abc/abcpad." here.
  EXPECT_EQ(t.settings.padname, "/(netid)/abcpad.");
}

TEST(MenuAndBoxTest, SeventeenEntriesAtMost) {
  for (std::string key : {"menu", "box"}) {
    std::string config;
    for (int i = 0; i < 17; ++i) config += key + " l" + std::to_string(i) + " cmd\n";
    TestConfig t(config);
    ResetSettings(t.reading);
    EXPECT_EQ((key == "menu" ? t.settings.menu : t.settings.box).size(), 17u);
    t.SetConfig(config + key + " one more\n");
    EXPECT_EQ(ExitMessageOf([&] { ResetSettings(t.reading); }),
              "/tavi/tavi.cfg 行 18: " +
                  std::string(key == "menu" ? "メニューが多すぎます" : "ボックスの指定が多すぎます"));
  }
  // A line without a value adds an entry with an empty label and command,
  // which counts towards the seventeen.
  for (std::string key : {"menu", "box"}) {
    // The first three lines have no value, only blanks, and only a comment.
    TestConfig t(key + "\n" + key + "  \t \n" + key + " ; nothing\n" + key + " ok\n");
    ResetSettings(t.reading);
    const auto& list = key == "menu" ? t.settings.menu : t.settings.box;
    ASSERT_EQ(list.size(), 4u) << key;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(list[i].label, "") << key << i;
      EXPECT_EQ(list[i].command, "") << key << i;
    }
    EXPECT_EQ(list[3].label, "ok") << key;
  }
  TestConfig t("box 便利 vz %HOME%/memo.txt  \n");
  t.env.SetEnvironment({"HOME=/home/u"});
  ResetSettings(t.reading);
  ASSERT_EQ(t.settings.box.size(), 1u);
  EXPECT_EQ(t.settings.box[0].label, "便利");
  // The first word is the label and the rest the command, with %HOME% replaced from the
  // environment and the blanks at the end dropped.
  EXPECT_EQ(t.settings.box[0].command, "vz /home/u/memo.txt");
}

}  // namespace
}  // namespace tavi
