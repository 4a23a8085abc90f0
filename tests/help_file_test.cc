// The help file shipped beside the program: Shift-JIS, every topic the views
// ask for, lines that fit the 60-column help box.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/locale_codec.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

TEST(HelpFileTest, HasEveryTopicInShiftJis) {
  std::ifstream in(std::string(TAVI_SOURCE_DIR) + "/data/tavi.hlp", std::ios::binary);
  ASSERT_TRUE(in);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Round trip through CP932: bytes that are not Shift-JIS would not survive.
  platform::LocaleCodec codec("UTF-8");
  EXPECT_EQ(codec.FromLocale(codec.ToLocale(data)), data);

  std::map<std::string, int> lines;
  std::string topic;
  std::istringstream text(data);
  for (std::string line; std::getline(text, line);) {
    ASSERT_FALSE(line.empty() || line.back() != '\r') << "CR LF line ends: " << topic;
    line.pop_back();
    if (!line.empty() && line[0] == '@') {
      topic = line.substr(1);
      lines[topic] = 0;
      continue;
    }
    if (topic.empty()) continue;
    ++lines[topic];
    EXPECT_LE(line.size(), 60u) << topic << ": " << line;
  }
  for (const char* name : {"index", "boardlist", "filer", "view", "askif", "chkwrite", "ledt", "search", "hits",
                           "netselect"}) {
    ASSERT_TRUE(lines.count(name)) << name;
    EXPECT_GT(lines[name], 3) << name;
  }
}

}  // namespace
}  // namespace tavi
