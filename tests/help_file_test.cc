// The help file shipped beside the program: Shift-JIS, every topic the views
// ask for, lines that fit the 60-column help box.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/locale_codec.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(TAVI_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of a help topic, without their CR LF.
std::vector<std::string> TopicLines(const std::string& data, std::string_view name) {
  std::vector<std::string> lines;
  bool in_topic = false;
  std::istringstream text(data);
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '@') {
      in_topic = line.substr(1) == name;
    } else if (in_topic) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Whether `words` stand in `text` in this order.
bool InOrder(std::string_view text, std::initializer_list<std::string_view> words) {
  size_t at = 0;
  for (std::string_view word : words) {
    at = sjis::FindFrom(text, word, at);
    if (at == sjis::npos) return false;
    at += word.size();
  }
  return true;
}

TEST(HelpFileTest, HasEveryTopicInShiftJis) {
  std::string data = SourceFile("data/tavi.hlp");
  ASSERT_FALSE(data.empty());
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

// The hit list's help and the manual's SEARCHING section each say, in a
// line, the order results come in: the hit list in the lists' order
// (boards, then mails, then topics), `tavi --search` as the logs were
// captured.
TEST(HelpFileTest, TheOrderOfResultsIsStated) {
  int stated = 0;
  for (const std::string& line : TopicLines(SourceFile("data/tavi.hlp"), "hits")) {
    stated += InOrder(line, {"並び", "ボード", "メインメニュー", "メール", "トピック"});
  }
  EXPECT_EQ(stated, 1);

  std::string manual = SourceFile("doc/tavi.1");
  size_t section = manual.find("\n.SH SEARCHING\n");
  ASSERT_NE(section, std::string::npos);
  std::string searching = manual.substr(section, manual.find("\n.SH ", section + 1) - section);
  EXPECT_TRUE(InOrder(searching, {"\\-\\-search\nprints", "order the logs were captured",
                                  "hit list", "lists' order", "main menu", "mails", "topics"}))
      << searching;
}

}  // namespace
}  // namespace tavi
