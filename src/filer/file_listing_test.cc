/*
 * Checks the listing at two levels: single names through MakeFileEntry and IsRootDirectory, and
 * whole directories through BuildListing over an in-memory environment. Each directory is filled
 * first and then made current, because BuildListing takes no path and reads wherever the
 * environment stands.
 */
#include "filer/file_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_env.h"

namespace tavi {
namespace {

TEST(FileListingTest, EntryNamesAreCutAndPaddedToTwelveColumns) {
  struct Case {
    std::string name;
    std::string shown;
    bool cut;
  } cases[] = {
      {"a.txt", "a.txt       ", false},
      {"abcdefgh.txt", "abcdefgh.txt", false},
      {"abcdefghi.txt", "abcdefghi.tx", true},
      {"漢字名.doc", "漢字名.doc  ", false},
      // A double-byte character that would reach column 13 is left out.
      {"a漢字漢字漢字", "a漢字漢字漢 ", true},
      // Control bytes do not reach the screen.
      {"a\tb\nc", "a?b?c       ", false},
      // "表" ends in 5Ch; it stays whole.
      {"表.txt", "表.txt      ", false},
  };
  for (const Case& c : cases) {
    FileEntry e = MakeFileEntry(c.name, 0);
    // The stored name must keep even its TAB and line end, since paths are built from it and not
    // from the shown copy.
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.shown, c.shown) << c.name;
    EXPECT_EQ(e.cut, c.cut) << c.name;
  }
}

TEST(FileListingTest, RootHasNoParentEntry) {
  struct Case {
    const char* path;
    bool root;
  } cases[] = {{"/", true}, {"/home", false}, {"/home/", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsRootDirectory(c.path), c.root) << c.path;

  // No directory change comes before the first listing, so it relies on the environment starting
  // at the root: "b.txt" and "d" make two entries, with no "..".
  platform::MemoryEnv env;
  env.AddFile("/b.txt", "");
  env.AddFile("/d/x", "");
  std::vector<FileEntry> at_root = BuildListing(env);
  ASSERT_EQ(at_root.size(), 2u);
  EXPECT_EQ(at_root[0].name, "b.txt");

  ASSERT_TRUE(env.ChangeDirectory("/d"));
  std::vector<FileEntry> below = BuildListing(env);
  ASSERT_EQ(below.size(), 2u);
  EXPECT_EQ(below[0].shown, "..          ");
  EXPECT_EQ(below[0].attribute, kDirectoryAttribute);
  EXPECT_TRUE(below[0].is_parent());
  EXPECT_EQ(below[1].name, "x");
}

TEST(FileListingTest, AttributesHiddenNamesAndTheLimit) {
  platform::MemoryEnv env;
  env.AddFile("/w/.hidden", "");
  env.AddDirectory("/w/.git");
  env.AddFile("/w/Mixed.TXT", "");
  env.AddFile("/w/locked", "");
  env.SetReadOnly("/w/locked", true);
  env.AddDirectory("/w/sub");
  ASSERT_TRUE(env.ChangeDirectory("/w"));
  std::vector<FileEntry> entries = BuildListing(env);
  // Four are "..", "Mixed.TXT", "locked" and "sub"; the file and the directory starting with a dot
  // are both dropped.
  ASSERT_EQ(entries.size(), 4u);
  // Names keep their case: they are opened later.
  EXPECT_EQ(entries[1].name, "Mixed.TXT");
  EXPECT_EQ(entries[1].attribute, 0);
  EXPECT_EQ(entries[2].name, "locked");
  EXPECT_EQ(entries[2].attribute, kReadOnlyAttribute);
  EXPECT_EQ(entries[3].name, "sub");
  EXPECT_TRUE(entries[3].is_directory());

  // Starting the numbers at 1000 gives every name four digits, so name order and number order
  // agree.
  for (int i = 0; i < 120; ++i) env.AddFile("/many/f" + std::to_string(1000 + i), "");
  ASSERT_TRUE(env.ChangeDirectory("/many"));
  entries = BuildListing(env);
  ASSERT_EQ(entries.size(), static_cast<size_t>(kMaxFileEntries));
  EXPECT_EQ(entries[0].name, "..");
  // ".." takes one of the 100 places, so 99 files fit: f1000 to f1098.
  EXPECT_EQ(entries.back().name, "f1098");
}

}  // namespace
}  // namespace tavi
