// tavi_fuzz_seeds: writes the seed corpus and the dictionary of every fuzz
// target from the log generator and the program's own tables.
//
//   tavi_fuzz_seeds DIR
//
// writes DIR/TARGET/NAME for each seed and DIR/TARGET.dict (libFuzzer's
// dictionary format). Nothing is committed: the seeds are made anew.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/key_binding_parser.h"
#include "config/key_table.h"
#include "config/settings.h"
#include "fuzz/fuzz_nets.h"
#include "fuzz/fuzz_support.h"
#include "logindex/index_file.h"
#include "logindex/scan_display.h"
#include "logindex/log_index.h"
#include "logindex/scanner.h"
#include "testing/memory_env.h"

namespace tavi::fuzz {
namespace {

namespace fs = std::filesystem;

struct Corpus {
  std::map<std::string, std::string> seeds;  // name -> content
  std::vector<std::string> words;            // the dictionary
};

std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// The scanner: one option byte, then two captures of the same net.
Corpus ScannerSeeds() {
  Corpus c;
  const UpSystem dialects[] = {UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm};
  const char* names[] = {"default", "ktxasc", "ktxzmm"};
  for (int d = 0; d < 3; ++d) {
    logindex::LogGenerator generator(SmallNet(dialects[d], 11 + static_cast<uint32_t>(d)));
    std::vector<logindex::GeneratedLog> logs = generator.GenerateNet();
    std::string more = generator.NextConnection(1500);
    auto seed = [&](std::string name, int options, std::string_view a, std::string_view b) {
      c.seeds[std::string(names[d]) + "-" + name] =
          static_cast<char>(d | options) + JoinParts({std::string(a), std::string(b)});
    };
    seed("appended", 0, logs[0].text, logs[1].text);
    seed("next-log-uniqnote", 4 | 16, logs[1].text, logs[2].text);
    seed("small-tables", 8, logs[2].text, more);
    seed("one-capture", 4, logs[3].text, "");
    seed("over-the-buffer-end", 32, logs[0].text + logs[1].text, logs[2].text);
  }
  c.words = {"Note ",
             " Note ",
             "[ BASENOTE ]",
             "[ RESPONSE: ",
             " ** Closed **",
             " ** Authorize write only **",
             " ** Important **",
             "** 削除されています **",
             "From : ",
             "From: ",
             "Subject: ",
             "Comment: new    ",
             "re:",
             "Date : ",
             "Date:",
             "Lines: ",
             "Response-To: ",
             "Number : ",
             "Sender : ",
             "Stamp  : ",
             "メール番号 ",
             "From PCS00001 Sat Jun 10 12:34:56 1995",
             "<GENERAL>",
             " \b<",
             "MAIN>",
             " \bMAIN>",
             "OPEN>",
             "Type [?] for help.",
             "-- SCAN COMPLETED --",
             "-- DISCONNECTED --",
             "....There are no new messages.",
             "NOTES>>",
             "##### 自動実行　終了 #####",
             "95/06/10 12:34:56",
             "12:34pm 06/10/95",
             "1995-06-10 12:34:56",
             "\r\n",
             "\x1A",
             "表",
             std::string(kPartSeparator)};
  return c;
}

// The article parser: one option byte and a log from a note header on,
// each article of small nets in the default dialect and KTXzmm.
Corpus ArticleSeeds() {
  Corpus c;
  int n = 0;
  for (int d = 0; d < 2; ++d) {
    UpSystem dialect = d == 0 ? UpSystem::KTXmmm : UpSystem::KTXzmm;
    for (const auto& log : logindex::LogGenerator(SmallNet(dialect, 21)).GenerateNet()) {
      std::string_view text = log.text;
      for (size_t at = text.find("\r\nNote "); at != std::string_view::npos;) {
        size_t next = text.find("\r\nNote ", at + 2);
        std::string_view article = text.substr(at + 2, next == std::string_view::npos ? text.npos : next - at);
        if (n < 60) {
          c.seeds["article-" + std::to_string(n)] =
              static_cast<char>(d | (n % 4 == 1 ? 2 : 0) | (n % 8) / 2 << 2) + std::string(article);
        }
        ++n;
        at = next;
      }
    }
  }
  c.words = ScannerSeeds().words;
  return c;
}

// The log reader: one option byte and a log, the logs of a small net read
// in each way the options give.
Corpus LogReaderSeeds() {
  Corpus c;
  std::vector<logindex::GeneratedLog> logs =
      logindex::LogGenerator(SmallNet(UpSystem::KTXmmm, 31)).GenerateNet();
  const int options[] = {0, 8, 8 | 0x30, 4 | 8, 2 | 0x10, 3 | 8 | 0x70, 1 | 4};
  for (size_t i = 0; i < std::size(options); ++i) {
    c.seeds["log-" + std::to_string(i)] = static_cast<char>(options[i]) + logs[i % logs.size()].text;
  }
  c.seeds["line-ends"] = std::string(1, 8) + "a\r\nb\n\r\nN\r\r\n<\n \x1A" "after\r\n" +
                         std::string(300, 'x') + "\r\n表示";
  c.words = {"\r\n", "\n", "\r", "\x1A", "N", "<", " ", "表", std::string(60, 'x')};
  return c;
}

// A uuencoded file of `lines` full lines; without `whole` its last line and
// "end" are left out.
std::string UuencodedBlock(int lines, bool whole) {
  std::string out = "begin 644 pc9801.lzh\r\n";
  for (int i = 0; i < lines; ++i) {
    out += 'M';
    for (int k = 0; k < 60; ++k) out += static_cast<char>(0x21 + (i * 7 + k * 13) % 0x3F);
    out += "\r\n";
  }
  if (whole) out += "`\r\nend\r\n";
  return out;
}

// An ish-encoded file whose header counts `count` lines: count - 4 lines of
// text (an empty line and a "!!" line between them, which do not count),
// the last of which ends the block; without `whole` the last two are left
// out.
std::string IshBlock(int count, bool whole) {
  std::string out = "<<< pc9801.lzh for ish file [ " + std::to_string(count) + " ] >>>\r\n";
  int lines = count - 4 - (whole ? 0 : 2);
  for (int i = 0; i < lines; ++i) {
    if (i == 2) out += "\r\n!!\r\n";
    for (int k = 0; k < 70; ++k) out += static_cast<char>(0x30 + (i * 5 + k * 11) % 0x4B);
    out += "\r\n";
  }
  return out;
}

// The n-th article seed: the article's text from its header on, with an
// encoded block put after its last line of text (before the empty line that
// closes it) in turn none, a whole uuencoded one, a whole ish one, a
// uuencoded one cut off by the end of the article, an ish one cut off by the
// end of the file; then `ending`, the next header line, which ends it.
std::string ArticleWithBlock(std::string article, std::string_view ending, int n) {
  size_t place = article.rfind("\r\n\r\n");
  place = place == std::string::npos ? article.size() : place + 2;
  switch (n % 5) {
    case 1: article.insert(place, UuencodedBlock(4 + n, true)); break;
    case 2: article.insert(place, IshBlock(8 + n, true)); break;
    case 3: article.insert(place, UuencodedBlock(3, false)); break;
    case 4: return article.substr(0, place) + IshBlock(12, false);
  }
  return article + std::string(ending);
}

// The display-line reader: one option byte (the dialect) and the text from
// an article's header on, the articles of small nets in each dialect with
// encoded blocks put in; and lines at the edges of the cut.
Corpus DisplayLineSeeds() {
  Corpus c;
  const UpSystem dialects[] = {UpSystem::KTXmmm, UpSystem::KTXasc, UpSystem::KTXzmm};
  const char* names[] = {"default", "ktxasc", "ktxzmm"};
  for (int d = 0; d < 3; ++d) {
    const std::string_view opening = d == 1 ? "\r\n Note " : "\r\nNote ";
    int n = 0;
    for (const auto& log :
         logindex::LogGenerator(SmallNet(dialects[d], 41 + static_cast<uint32_t>(d))).GenerateNet()) {
      std::string_view text = log.text;
      for (size_t at = text.find(opening); at != std::string_view::npos && n < 10; ++n) {
        size_t next = text.find(opening, at + 2);
        size_t end = next == std::string_view::npos ? text.size() : next + 2;
        size_t ending_end = std::min(text.find("\r\n", end), text.size());
        std::string seed = ArticleWithBlock(std::string(text.substr(at + 2, end - at - 2)),
                                            text.substr(end, ending_end + 2 - end), n);
        c.seeds[std::string(names[d]) + "-article-" + std::to_string(n)] = static_cast<char>(d) + seed;
        at = next;
      }
    }
  }
  const std::string kanji = "\x88\x9F";
  c.seeds["edges"] = std::string(1, 0) +
      Crlf({std::string(79, 'a') + kanji + "b", std::string(78, 'a') + kanji,
            std::string(72, 'a') + "\tx", std::string(71, 'a') + "\tx", "a\tb\tc",
            std::string(100, 'x'), std::string(80, 'y'), "表示" + std::string(77, 'z'),
            "abc\x88", "bare\rCR", std::string("ab\0cd", 5), "ab\x1a" "cd", "", "last"}) +
      "abc\x88\nlead before LF\r\n" + std::string("\x88\0", 2) + "end\x88";
  c.seeds["block-in-block"] = std::string(1, 0) + "text\r\nbegin 644 a.lzh\r\nbegin 644 b.lzh\r\n" +
                              "M86)C\r\nend\r\n<<< c.lzh ish [ 2 ] >>>\r\nx\r\n<GENERAL>\r\n\r\n";
  c.words = {"begin 644 ", "end", "`", "<<< ", " ish ", "[ ", " ]", " >>>", "!!", "\r\n", "\n",
             "\r", "\t", "\x1A", std::string(1, '\0'), "\x88", kanji, "表", std::string(40, 'a'),
             "Note ", " Note ", "<GENERAL>", "MAIN>", "-- DISCONNECTED --", "Number : ",
             "##### 自動実行　終了 #####", "NOTES>>", "メール番号"};
  return c;
}

// The decoder's copy: header lines of every kind, hostile and ordinary.
Corpus DecoderCopySeeds() {
  Corpus c;
  c.seeds["headers"] = Crlf({"begin 644 photo.jpg", "M86)C", "`", "end", "begin-base64 644 a.txt",
                             "aGVsbG8K", "====", "<<< foo.lzh for ish file [ 6 ] >>>", "!!",
                             "text", "beginning of it", "<<< 注意 >>>"});
  c.seeds["hostile"] =
      Crlf({"begin \v644 ../../../../x", "begin 644\f../../x", "begin-base64 \f644 \v/etc/x",
            "begin644 ../x", "begin-644 ~/x", "begin 644 a/ ~root", "\vbegin 644 ..\\..\\x",
            "<<<\v../x for ish [ 6 ]", "text\rbegin 644 ../x", "begin 644 ..  "}) +
      std::string("ok\0<<< /x ish [ 3 ]\r\n", 21);
  c.words = {"begin", "-base64", " 644 ", "<<< ", " ish ", "[ 6 ]", "../", "/", "\\", "~",
             "-", "..", "\v", "\f", "\t", "\r", std::string(1, '\0'), "\r\n", "\x95\x5c", "表"};
  return c;
}

// The index loader: what scans of the index target's net saved.
Corpus IndexSeeds() {
  Corpus c;
  std::vector<logindex::GeneratedLog> logs = logindex::LogGenerator(IndexTargetNet()).GenerateNet();
  auto saved = [&](size_t log_count, bool uniqnote) {
    platform::MemoryEnv env;
    env.AddDirectory("/log");
    env.AddDirectory("/idx");
    for (size_t i = 0; i < log_count; ++i) env.AddFile("/log/" + logs[i].name, logs[i].text, logs[i].stamp);
    Settings settings;
    settings.logdir = "/log/";
    settings.idxdir = "/idx/";
    settings.netid = "pc";
    settings.uniqnote = uniqnote;
    logindex::LogIndex index;
    logindex::AllocateLogIndex(settings, index);
    logindex::SilentScanDisplay display;
    logindex::Scan(env, settings, index, display);
    return env.FileContent("/idx/pctavi.idx").value_or("");
  };
  c.seeds["whole-net"] = saved(logs.size(), false);
  c.seeds["whole-net-uniqnote"] = saved(logs.size(), true);
  c.seeds["first-logs"] = saved(2, false);
  std::string header = std::string(logindex::kIndexHeader) + logindex::kIndexVersion + "\r\n";
  std::string empty = header + std::string(12, '\0') + std::string(2, '\0') + std::string(6, '\0') +
                      std::string(2, '\0') + std::string(logindex::kIndexTrailer);
  c.seeds["empty"] = empty;
  std::string older = empty;
  older[logindex::kIndexHeader.size()] = '2';
  c.seeds["older-version"] = older;
  c.words = {header, std::string(logindex::kIndexTrailer)};
  for (const auto& log : logs) c.words.push_back(log.name);
  return c;
}

// A value of each type of key that the reader takes.
std::string SampleValue(ValueType type, size_t i) {
  switch (type) {
    case ValueType::kMenu: return "メニュー" + std::to_string(i) + " echo (file)";
    case ValueType::kBox: return "BOX" + std::to_string(i) + " %COMSPEC% -c true";
    case ValueType::kUpsystem: return std::string(Dialects()[i % Dialects().size()].name);
    case ValueType::kNumber: return std::to_string(10 + i);
    case ValueType::kWord: return i % 2 ? "0x1F" : "017";
    case ValueType::kSwitch: return i % 2 ? "on" : "off";
    case ValueType::kString: return "(tavidir)x(space)y(tab)(sc)%TAVIHOME%";
    case ValueType::kDirectory: return i % 2 ? "%TAVIHOME%" : "/tmp/";
    case ValueType::kColour: return i % 2 ? "赤 反転" : "水 点滅 下線";
    case ValueType::kCursor: return "下線";
  }
  return "";
}

Corpus ConfigSeeds() {
  Corpus c;
  std::string every;
  size_t i = 0;
  for (const KeySpec& key : KeyTable()) {
    // Directories that exist in the target's machine, the log directory last.
    if (key.name == "logdir" || key.name == "idxdir") continue;
    every += std::string(key.name) + " " + SampleValue(key.type, i++) + " ; a comment\r\n";
    c.words.push_back(std::string(key.name));
  }
  every += "key_write W w ^W\r\nkey_yes Y RET\r\n";
  std::string nets = Crlf({"netid pc", "netname パソコン通信", "logdir /log/", "idxdir /idx/",
                           "incremental on", "netid ktx", "upsystem KTXasc", "logdir %LOGS%",
                           "idxdir /idx", "netid zmm", "upsystem KTXzmm", "logdir (tavidir)",
                           "logname pc*.*"});
  c.seeds["every-key"] = every + nets;
  c.seeds["nets-only"] = nets;
  c.seeds["demo-like"] = Crlf({"; a comment", "netname デモ", "editor vi (file)", "window 水",
                               "title 黄", "savertime 0", "", "netid demo", "netname デモネット",
                               "logdir %TAVIHOME%/", "idxdir %TAVIHOME%/", "tmpdir %TAVIHOME%/",
                               "userid DEMO0001", "prompt MAIN>"});
  for (std::string_view w : {"netid", "netname", "key_", "on", "off", "(space)", "(tab)", "(sc)",
                             "%TAVIHOME%", "%LONG%", "%表%", "(tavidir)", "(logdir)", "(netid)",
                             "(idxdir)", "(tmpdir)", "反転", "点滅", "下線", "白", "赤", "\t", ";",
                             "\r\n", "/log/", "/tmp/", "/tavi/"}) {
    c.words.push_back(std::string(w));
  }
  for (const Dialect& d : Dialects()) c.words.push_back(std::string(d.name));
  return c;
}

Corpus TdfSeeds() {
  Corpus c;
  std::string ank = "#ANK CODE ; the single bytes\r\n";
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      char number[8];
      std::snprintf(number, sizeof number, "%02X ", row * 16 + column == 0x5C ? 0xFC : row * 16 + column);
      ank += number;
    }
    ank += "\r\n";
  }
  std::string scope = Crlf({"#KANJI SCOPE", "2121, 217E, +10, 41", "3021,4F7E,-0x100,", "7921, 7C7E, 2D21, E1",
                            "2D21,2D7E,,"});
  std::string agree = Crlf({"#KANJI AGREE", "2D35,2D22", "2D62, 2D6A, 21", "2121,2122,"});
  c.seeds["all-sections"] = ank + scope + agree;
  c.seeds["agree-first"] = agree + ank;
  c.seeds["scope-only"] = scope;
  c.words = {"#ANK CODE", "#KANJI SCOPE", "#KANJI AGREE", "0x", ",", ";", "+", "-", "\r\n", "FFFF"};
  return c;
}

Corpus KeySeeds() {
  Corpus c;
  const char* tokens[] = {"ROLLUP", "ROLLDOWN", "DEL", "INS", "HELP", "CLR", "HOME", "↑", "↓",
                          "←", "→", "SPACE", "TAB", "BS", "RET", "CR", "ESC", "^A", "^[",
                          "^_", "^@", "x", "^", "ｱ", "q"};
  std::string all;
  size_t t = 0;
  for (const CommandName& name : CommandNames()) {
    all += "key_" + std::string(name.name) + " " + tokens[t % std::size(tokens)] + " " +
           tokens[(t + 7) % std::size(tokens)] + "\r\n";
    ++t;
    c.words.push_back(std::string(name.name));
  }
  c.seeds["every-command"] = all;
  c.seeds["answers"] = Crlf({"key_yes Y y RET", "key_no N ESC DEL", "key_hesitate BS", "key_encode U"});
  c.seeds["long-names"] = Crlf({"key_restobase_and_more n", "key_continued c", "key_表示 x"});
  for (const char* token : tokens) c.words.push_back(token);
  c.words.push_back("key_");
  return c;
}

// A dictionary entry: the bytes in double quotes, anything unusual escaped.
std::string DictionaryEntry(std::string_view word) {
  std::string out = "\"";
  for (char ch : word) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7F || ch == '"' || ch == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"\n";
}

bool Write(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

Corpus TextSearchSeeds() {
  Corpus c;
  const std::pair<const char*, const char*> cases[] = {
      {"\\ tavi", "表示\\n\nTAVI の検索\n"},
      {"ｶﾞｲﾄﾞ ＡＢＣ", "ガイド\nabc ｶﾞｲﾄﾞ\n"},
      {"\x95", "表\x95\n"},
      {"ﾊﾟｿｺﾝ　２０２７", "パソコン 2027\n\x88\x88x\n"},
  };
  int n = 0;
  for (const auto& [pattern, text] : cases) {
    c.seeds["search-" + std::to_string(n++)] = JoinParts({pattern, text});
  }
  c.words = {"ｶﾞ", "ﾟ", "表", "ａ", "Ａ", "０", "　", "\\", "\x81\x5F"};
  return c;
}

}  // namespace
}  // namespace tavi::fuzz

int main(int argc, char** argv) {
  using namespace tavi::fuzz;
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavi_fuzz_seeds DIR\n");
    return 2;
  }
  // Named as the targets are: fuzz/NAME_fuzz.cc.
  const std::pair<const char*, std::function<Corpus()>> targets[] = {
      {"scanner", ScannerSeeds},        {"index_file", IndexSeeds},
      {"config_reader", ConfigSeeds},   {"code_table", TdfSeeds},
      {"key_binding", KeySeeds},        {"article_parser", ArticleSeeds},
      {"log_reader", LogReaderSeeds},   {"display_line", DisplayLineSeeds},
      {"text_search", TextSearchSeeds},
      {"decoder_copy", DecoderCopySeeds},
  };
  fs::path dir = argv[1];
  for (const auto& [name, make] : targets) {
    Corpus corpus = make();
    fs::create_directories(dir / name);
    for (const auto& [seed, text] : corpus.seeds) {
      if (!Write(dir / name / seed, text)) {
        std::fprintf(stderr, "tavi_fuzz_seeds: cannot write %s\n", (dir / name / seed).c_str());
        return 1;
      }
    }
    std::string dictionary;
    for (const std::string& word : corpus.words) dictionary += DictionaryEntry(word);
    if (!Write(dir / (std::string(name) + ".dict"), dictionary)) {
      std::fprintf(stderr, "tavi_fuzz_seeds: cannot write the dictionary of %s\n", name);
      return 1;
    }
  }
  return 0;
}
