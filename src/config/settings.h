// The settings record: one value per configuration key, the menu and box
// lists, the key binding tables and the three index dates. Read by everybody;
// written only by the configuration reader, the net opening, the main menu
// (boardsperline) and the index (the dates).
#ifndef TAVI_CONFIG_SETTINGS_H_
#define TAVI_CONFIG_SETTINGS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "config/dialect.h"
#include "config/key_bindings.h"

namespace tavi {

// One entry of the command menu (`menu`) or of the main menu's boxes (`box`).
struct MenuEntry {
  std::string label;
  std::string command;
};

// Attribute words of the text screen (low byte: bit 0 visible, 1 blink,
// 2 reverse, 3 underline, 5-7 colour; colours carry FFh in the high byte).
namespace attr {
constexpr uint16_t kWhite = 0xFFE1;
constexpr uint16_t kYellow = 0xFFC1;
constexpr uint16_t kCyan = 0xFFA1;
constexpr uint16_t kGreen = 0xFF81;
constexpr uint16_t kMagenta = 0xFF61;
constexpr uint16_t kRed = 0xFF41;
constexpr uint16_t kBlue = 0xFF21;
constexpr uint16_t kBlack = 0xFF01;
constexpr uint16_t kBlink = 2;
constexpr uint16_t kReverse = 4;
constexpr uint16_t kUnderline = 8;
}  // namespace attr

struct Settings {
  std::vector<MenuEntry> menu;
  std::vector<MenuEntry> box;
  const Dialect* dialect = &DialectOf(UpSystem::KTXmmm);  // `upsystem`

  int16_t viewlinemax = 100;
  int16_t logmax = 3500;
  int16_t mailmax = 256;
  int16_t topicmax = 256;
  int16_t shomikigen = 10;
  int16_t savertime = 180;
  int16_t blinkspeed = 8;
  int16_t scrollspeed = 10;
  int16_t boardsperline = 3;
  int16_t swaplevel = 0;
  int16_t fepcontrol = 0;

  std::string padname = "(logdir)(netid)pad.";
  std::string memoname = "(logdir)(netid)memo.txt";
  std::string logname;
  std::string swapname = "(swapdir)tavi.swp";
  std::string quotname = "(logdir)(netid)quot.txt";
  std::string tdfname;
  std::string rfname = "(logdir)(netid)rf.txt";
  std::string signname = "(logdir)(netid)sign.txt";
  std::string netname = "tmp";
  // The outside programs; ResetSettings puts the user's editor into
  // `editor` and `config` (ApplyProgramDefaults).
  std::string config = "vi (file)";
  std::string editor = "vi";
  std::string formatter;  // none: the edited text is the body as it stands
  std::string encoder = "ish (file) /s8 /so";
  std::string header = "〉";
  std::string subtitle0 = "- from (id) ((handle)) in <(board)> note (note) res (res) -";
  std::string subtitle1 = "- from (id) ((handle)) in #(res) -";
  std::string subtitle2 = "written at (hour):(min):(sec) '(year) (month)/(day)";
  std::string subtitle3;
  std::string autoexec;
  std::string tatsutori;
  std::string anotherdecoder;
  std::string screensaver;
  std::string userid;
  std::string closed = "** Closed **";
  std::string awonly = "** Authorize write only **";
  std::string important = "** Important **";
  std::string prompt = "MAIN>";

  // Directories end with "/" once set from the file; empty means the current one.
  std::string logdir;
  std::string tmpdir;
  std::string idxdir;
  std::string decdir;
  std::string updir;
  std::string swapdir;

  bool highspeed = true;
  bool guideline = false;  // the state found at start-up until the file sets it
  bool hesitate = false;
  bool notitle = false;
  bool omikuji = false;
  bool padcheck = false;
  bool incremental = false;
  bool presscode = true;
  bool int28 = true;
  bool includecheck = false;
  bool uniqnote = false;

  uint16_t window = attr::kCyan;
  uint16_t title = attr::kYellow;
  uint16_t key = attr::kCyan;
  uint16_t message = attr::kWhite;
  uint16_t boxalready = attr::kCyan;
  uint16_t boxyet = attr::kCyan | attr::kBlink;
  uint16_t notealready = attr::kWhite;
  uint16_t noteyet = attr::kGreen;
  uint16_t boardalready = attr::kWhite;
  uint16_t boardyet = attr::kGreen;
  uint16_t signalsafe = attr::kGreen;
  uint16_t signalnotice = attr::kYellow | attr::kBlink;
  uint16_t signalalert = attr::kRed | attr::kBlink;
  uint16_t file_dir = attr::kCyan;
  uint16_t file_rdonly = attr::kGreen;
  uint16_t file_normal = attr::kWhite;
  uint16_t codecolor = attr::kGreen;
  uint16_t basenotecolor = attr::kWhite;
  uint16_t notecursor = attr::kReverse;
  uint16_t boardcursor = attr::kReverse;
  uint16_t file_cursor = attr::kReverse;

  uint16_t sky = 0;
  uint16_t moonlight = 4;
  uint16_t darkstar = 0x777;
  uint16_t lightstar = 0xFFF;
  uint16_t star1 = 0xF;
  uint16_t star2 = 0xF0F;

  KeyBindings bindings;

  // Dates of the index (packed date-times).
  uint32_t lastlogin = 0;
  uint32_t newestseq = 0;
  uint32_t historyseq = 0;

  // Set by the net opening, not keys.
  std::string netid;
  bool single_file_mode = false;
  std::string edit_file;       // tmpdir + "tavi.tmp"
  std::string formatted_file;  // tmpdir + "tavi.fmt"
};

}  // namespace tavi

#endif  // TAVI_CONFIG_SETTINGS_H_
