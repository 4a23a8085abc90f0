#include "views/record_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "record/note_summary.h"
#include "testing/log_generator.h"
#include "testing/mail_topic_logs.h"
#include "testing/net_fixture.h"

namespace tavi {
namespace {

struct SearchNet : NetFixture {
  SearchNet() {
    TestArticle uu{.board = "FOO", .note = 1, .title = "ファイル"};
    uu.body = {"添付します。", "begin 644 secret.txt", "M<V5C<F5T", "end", "以上"};
    TestArticle words{.board = "FOO", .note = 2, .title = "ツール"};
    words.body = {"TAVI の話", "二行目", "全文の検索です"};
    TestArticle cut{.board = "BAR", .note = 1, .title = "途中まで"};
    cut.body = {"begin 644 cut.txt", "M<V5C<F5T"};
    TestArticle kanji{.board = "BAR", .note = 2, .title = "表示", .handle = "ﾀﾛｳ"};
    // Lines longer than the screen: held as two and as three display lines,
    // and cut at a TAB that reaches column 80 (which the display drops).
    TestArticle wrapped{.board = "BAR", .note = 3, .title = "挨拶"};
    wrapped.body = {std::string(64, 'a') + "ですね。こんにちは。表示です",
                    std::string(158, 'b') + "xyz 終わり", std::string(75, 'c') + "\tafter"};
    AddArticles("pc0601.log", {uu, words, cut, kanji, wrapped});
    AddLog("pc0610.log", MailsAndTopicsLog());
    Scan();
  }

  // Every hit of a search: where, and its matching lines' texts.
  std::vector<std::pair<RecordRef, std::vector<std::string>>> Hits(
      std::string_view typed, std::vector<RecordRef> records, SearchOrder order = SearchOrder::kLists) {
    sjis::SearchPattern pattern(typed);
    const std::vector<RecordRef> search_records = records;
    RecordSearch search(app.views, pattern, std::move(records), order);
    std::vector<std::pair<RecordRef, std::vector<std::string>>> hits;
    SearchHit hit;
    while (search.Next(hit)) {
      std::vector<std::string> lines;
      for (int i : hit.lines) lines.push_back(search.CapturedText(i));
      EXPECT_EQ(hit.first_line, lines.front());
      hits.emplace_back(hit.record, lines);
    }
    EXPECT_TRUE(search.finished());
    EXPECT_EQ(search.done(), search.total());
    if (order == SearchOrder::kLists) {
      // The other order finds the same hits.
      auto in_logs = Hits(typed, search_records, SearchOrder::kLogs);
      std::sort(in_logs.begin(), in_logs.end(),
                [](const auto& a, const auto& b) { return ListOrder(a.first, b.first); });
      EXPECT_EQ(in_logs, hits) << typed;
    }
    return hits;
  }

  RecordRef Article(std::string_view board, int note) {
    return {RecordKind::kArticle, static_cast<size_t>(ArticleOf(Board(board), note))};
  }
};

TEST(RecordSearchTest, EveryWordOnAnyLineOfOneRecord) {
  SearchNet t;
  auto hits = t.Hits("検索 tavi", AllRecords(t.app.log_index));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].first, t.Article("FOO", 2));
  EXPECT_EQ(hits[0].second, (std::vector<std::string>{"TAVI の話", "全文の検索です"}));
  // One word is not enough.
  EXPECT_TRUE(t.Hits("tavi 見当たらない", AllRecords(t.app.log_index)).empty());
}

TEST(RecordSearchTest, ArticlesMailsAndTopicsInEitherOrder) {
  SearchNet t;
  // The lists' order: the article, then the mail.
  auto listed = t.Hits("はじめまして", AllRecords(t.app.log_index));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].first.kind, RecordKind::kArticle);
  EXPECT_EQ(listed[1].first, (RecordRef{RecordKind::kMail, 0}));
  // The logs' order: the mail stands before the article in their log.
  auto hits = t.Hits("はじめまして", AllRecords(t.app.log_index), SearchOrder::kLogs);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].first, (RecordRef{RecordKind::kMail, 0}));
  EXPECT_EQ(hits[0].second, (std::vector<std::string>{"Title  : はじめまして"}));
  EXPECT_EQ(hits[1].first.kind, RecordKind::kArticle);
  EXPECT_EQ(hits[1].second, (std::vector<std::string>{"Title: はじめまして"}));
  // A list sorts them into its own order.
  EXPECT_TRUE(ListOrder(hits[1].first, hits[0].first));
  EXPECT_FALSE(ListOrder(hits[0].first, hits[1].first));
  EXPECT_TRUE(ListOrder({RecordKind::kMail, 5}, {RecordKind::kTopic, 0}));
  EXPECT_TRUE(ListOrder({RecordKind::kArticle, 1}, {RecordKind::kArticle, 2}));
  auto topics = t.Hits("再掲", TopicRecords(t.app.log_index));
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(topics[0].first, (RecordRef{RecordKind::kTopic, 2}));
  EXPECT_TRUE(t.Hits("再掲", MailRecords(t.app.log_index)).empty());
  EXPECT_EQ(t.Hits("はじめまして", MailRecords(t.app.log_index)).size(), 1u);
}

TEST(RecordSearchTest, CompleteEncodedBlocksAreNotSearched) {
  SearchNet t;
  EXPECT_TRUE(t.Hits("secret.txt", AllRecords(t.app.log_index)).empty());
  EXPECT_TRUE(t.Hits("M<V5C", BoardRecords(t.app.log_index, t.Board("FOO"))).empty());
  // The block the article ends inside is its text.
  auto cut = t.Hits("M<V5C", AllRecords(t.app.log_index));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].first, t.Article("BAR", 1));
  // The lines around a block are searched.
  EXPECT_EQ(t.Hits("以上", AllRecords(t.app.log_index)).size(), 1u);
}

TEST(RecordSearchTest, CharactersNotBytes) {
  SearchNet t;
  // "\" is the trail byte of 表: no hit, where grep would have one.
  EXPECT_TRUE(t.Hits("\\", AllRecords(t.app.log_index)).empty());
  // The half-width handle is found by its full-width form.
  auto hits = t.Hits("タロウ", BoardRecords(t.app.log_index, t.Board("BAR")));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].first, t.Article("BAR", 2));
}

// A match the 80-column cut splits is found in either order, and the line
// is the captured line whole.
TEST(RecordSearchTest, ALineCutAtTheScreensWidthIsSearchedWhole) {
  SearchNet t;
  const std::string greeting = std::string(64, 'a') + "ですね。こんにちは。表示です";
  const std::string three = std::string(158, 'b') + "xyz 終わり";
  struct Case {
    std::string pattern;
    std::vector<std::string> lines;
  } cases[] = {
      {"ですね。こんにちは。表示", {greeting}},  // cut between ち and は
      {"bxyz", {three}},                       // cut between y and z, the second cut
      {"表示です 終わり", {greeting, three}},
      {"after", {std::string(75, 'c') + "\tafter"}},  // the TAB kept
  };
  for (const Case& c : cases) {
    auto hits = t.Hits(c.pattern, BoardRecords(t.app.log_index, t.Board("BAR")));
    ASSERT_EQ(hits.size(), 1u) << c.pattern;
    EXPECT_EQ(hits[0].first, t.Article("BAR", 3));
    EXPECT_EQ(hits[0].second, c.lines);
  }
  // The TAB the display dropped still parts the text on each side of it.
  EXPECT_TRUE(t.Hits("cafter", AllRecords(t.app.log_index)).empty());
}

TEST(RecordSearchTest, ABudgetStopsTheSearchBetweenRecords) {
  SearchNet t;
  sjis::SearchPattern pattern("はじめまして");
  RecordSearch search(t.app.views, pattern, AllRecords(t.app.log_index));
  SearchHit hit;
  EXPECT_FALSE(search.Next(hit, 1));
  EXPECT_EQ(search.done(), 1u);
  EXPECT_FALSE(search.finished());
  size_t hits = 0;
  while (!search.finished()) hits += search.Next(hit, 2) ? 1 : 0;
  EXPECT_EQ(hits, 2u);
  // A blank pattern finds nothing and is done at once.
  sjis::SearchPattern blank(" ");
  RecordSearch none(t.app.views, blank, AllRecords(t.app.log_index));
  EXPECT_FALSE(none.Next(hit));
  EXPECT_TRUE(none.finished());
}

// More logs than the hit list's search keeps open: the lists' order visits
// every log for one board, then every log again for the other, so logs are
// closed and opened again on the way; every record is still found, and as
// its reader shows it.
TEST(RecordSearchTest, MoreLogsThanAreKeptOpen) {
  NetFixture net;
  int note = 0;
  for (int day = 1; day <= 20; ++day) {
    for (const char* suffix : {"log", "lo2", "003", "004", "005", "006", "007", "008", "009", "010"}) {
      ++note;
      const std::string name = std::string(day < 10 ? "pc060" : "pc06") + std::to_string(day) + "." + suffix;
      TestArticle foo{.board = "FOO", .note = note, .day = day, .body = {"共通の行 " + std::to_string(note)}};
      TestArticle bar = foo;
      bar.board = "BAR";
      net.AddArticles(name, {foo, bar});
    }
  }
  net.Scan();
  const logindex::LogIndex& index = net.app.log_index;
  ASSERT_EQ(index.log_files().size(), 200u);
  sjis::SearchPattern pattern("共通");
  RecordSearch search(net.app.views, pattern, AllRecords(index));
  RecordText reader(net.app.env, net.app.settings, index, net.app.line);
  SearchHit hit;
  size_t hits = 0;
  while (search.Next(hit)) {
    ASSERT_EQ(hit.record.number, hits);
    ++hits;
    reader.LoadArticle(hit.record.number, SummarizeNote(index, hit.record.number));
    ASSERT_EQ(search.text().line_count(), reader.line_count());
    for (int i = 0; i < reader.line_count(); ++i) ASSERT_EQ(search.text().line(i), reader.line(i));
  }
  EXPECT_EQ(hits, 400u);
}

// The texts a search loads straight from the logs are the readers' own, byte
// for byte: every hit of a word most records hold, over generated nets of
// every dialect, in both orders, against the ordinary loaders.
class GeneratedNetSearchTest : public ::testing::TestWithParam<UpSystem> {};

TEST_P(GeneratedNetSearchTest, LoadedTextsAreTheReadersOwn) {
  NetFixture net;
  net.app.settings.dialect = &DialectOf(GetParam());
  logindex::NetShape shape;
  shape.seed = 11 + static_cast<uint32_t>(GetParam());
  shape.dialect = GetParam();
  shape.days = 3;
  shape.connections_per_day = 2;
  shape.boards = 4;
  shape.articles = 200;
  shape.mails = 12;
  shape.topics = GetParam() == UpSystem::KTXasc ? 0 : 6;
  shape.host_forms = true;
  logindex::LogGenerator generator(shape);
  for (auto& log : generator.GenerateNet()) {
    // A 1Ah byte inside a log is text, not its end: one in a line of about
    // every fortieth record.
    for (size_t at = log.text.find("\r\n", 700); at != std::string::npos;
         at = log.text.find("\r\n", at + 25000)) {
      log.text.insert(at, "\x1A");
    }
    net.AddLog(log.name, log.text);
  }
  net.Scan();
  const logindex::LogIndex& index = net.app.log_index;
  RecordText reader(net.app.env, net.app.settings, index, net.app.line);
  auto Lines = [](const RecordText& text) {
    std::vector<std::string> lines;
    for (int i = 0; i < text.line_count(); ++i) lines.emplace_back(text.line(i));
    return std::make_pair(text.header_lines(), lines);
  };
  for (SearchOrder order : {SearchOrder::kLists, SearchOrder::kLogs}) {
    // Every record's header holds a colon (its date, its sender).
    sjis::SearchPattern pattern(":");
    RecordSearch search(net.app.views, pattern, AllRecords(index), order);
    SearchHit hit;
    size_t hits = 0;
    while (search.Next(hit, 7)) {
      ++hits;
      const RecordRef& r = hit.record;
      switch (r.kind) {
        case RecordKind::kArticle: reader.LoadArticle(r.number, SummarizeNote(index, r.number)); break;
        case RecordKind::kMail: reader.LoadMail(r.number); break;
        case RecordKind::kTopic: reader.LoadTopic(r.number); break;
      }
      ASSERT_EQ(Lines(search.text()), Lines(reader)) << static_cast<int>(r.kind) << " " << r.number;
    }
    EXPECT_EQ(hits, search.total());
    EXPECT_GT(index.article_count(), 100u);
    EXPECT_GT(index.mail_count(), 5u);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, GeneratedNetSearchTest,
                         ::testing::Values(UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm));

}  // namespace
}  // namespace tavi
