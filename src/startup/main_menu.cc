/*
 * Shows a net's main menu as a grid of items, acts on the commands typed there, and starts the
 * continuous reading from the selected item. MainMenuItems fixes the order of the items: config,
 * topics, mails, the boxes of the settings, then the boards. Drawing, opening and reading on all
 * work with positions in that order. Menu draws everything, handles commands until one needs a new
 * full draw, and repeats until the net is left or has to be opened again. ReadOnFromItem turns an
 * item into a reading place and the place where reading ended back into an item.
 */
#include "startup/main_menu.h"

#include <algorithm>

#include "pad/configuration_edit.h"
#include "pad/pad_writer.h"
#include "process/run_commands.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "sjis/sjis.h"
#include "startup/common_command.h"
#include "startup/reading_loops.h"
#include "views/net_search.h"
#include "views/status_box.h"

namespace tavi {
namespace {

// Items 0 to 2 are config, topics and mails, so the boxes start at 3 and the boards follow them:
// with two boxes, board 0 is item 5. This has to agree with the order in MainMenuItems.
constexpr int kFirstBoxItem = 3;
// The bottom border's guide: how to open an item, leave and get help.
constexpr std::string_view kGuide = " Enter 開く  ESC/q 終了  F1 ヘルプ ";

// A mail or topic is new when it is dated after lastlogin.
template <typename Record>
bool AnyNew(const Record* records, size_t count, uint32_t lastlogin) {
  // A record dated exactly at lastlogin is not new, and with no records the answer is false.
  return std::any_of(records, records + count,
                     [&](const Record& r) { return r.date() > lastlogin; });
}

}  // namespace

// The colour tells whether an item has something new. The config item and the boxes have no such
// state and take the "already" colour.
std::vector<MenuItem> MainMenuItems(const Settings& s, const logindex::LogIndex& index) {
  std::vector<MenuItem> items;
  items.push_back({"config", s.boxalready});
  items.push_back({std::string(s.dialect->topics_item),
                   AnyNew(index.topics(), index.topic_count(), s.lastlogin) ? s.boxyet
                                                                            : s.boxalready});
  items.push_back({"mails", AnyNew(index.mails(), index.mail_count(), s.lastlogin) ? s.boxyet
                                                                                   : s.boxalready});
  for (const MenuEntry& box : s.box) items.push_back({box.label, s.boxalready});
  // One pass over the articles marks the boards with something new. An article whose board number
  // lies outside the list is passed over, which keeps the index into board_new in range.
  std::vector<bool> board_new(index.boards().size(), false);
  for (size_t i = 0; i < index.article_count(); ++i) {
    if (index.IsNew(i) && index.article(i).board() < board_new.size()) {
      board_new[index.article(i).board()] = true;
    }
  }
  for (size_t b = 0; b < index.boards().size(); ++b) {
    items.push_back({index.boards()[b], board_new[b] ? s.boardyet : s.boardalready});
  }
  return items;
}

// Fills at least three columns and adds more when the items would not fit the rows. With last_row
// 24 there are 22 rows: 40 items stay at 3 columns of 24, while 100 items need (100 + 21) / 22 = 5
// columns of 14.
MenuGrid MainMenuGrid(int items, int last_row) {
  // At least one row, however low the screen, since the next line divides by it.
  int rows = std::max(last_row - 2, 1);
  int columns = std::max(3, (items + rows - 1) / rows);
  return {columns, 74 / columns};
}

// The cut to width - 1 leaves a column for the closing ">". The name then ends at its first space:
// "GENERAL TALK" in a width of 24 becomes "<GENERAL>".
std::string MenuItemText(std::string_view name, int width) {
  std::string text = "<";
  text.append(name);
  CutToWidth(text, 0, width - 1);
  size_t space = sjis::FindChar(text, ' ');
  if (space != sjis::npos) text.resize(space);
  return text + ">";
}

namespace {

// Keeps the items, the grid and the selection between draws. Commands relies on the items and the
// grid FullDraw has set, so a full draw has to come first.
class Menu {
 public:
  explicit Menu(App& app) : app_(app) {}

  MenuExit Run() {
    for (;;) {
      FullDraw();
      switch (Commands()) {
        case Step::kDraw: continue;
        case Step::kLeave: return MenuExit::kLeave;
        case Step::kReopen: return MenuExit::kReopen;
      }
    }
  }

 private:
  void FullDraw() {
    // There are at least three items whatever the settings and the index hold, so the limit below
    // cannot make the selection negative.
    items_ = MainMenuItems(app_.settings, app_.log_index);
    // A reopened net may have fewer items.
    selection_ = std::min(selection_, static_cast<int>(items_.size()) - 1);
    DrawFrame(app_.screen, app_.settings.netname);
    grid_ = MainMenuGrid(static_cast<int>(items_.size()), ReadLastRow(app_.screen));
    app_.settings.boardsperline = static_cast<int16_t>(grid_.columns);
    // Every item is drawn unselected here; Commands highlights the selected one before it reads a
    // key.
    for (int k = 0; k < static_cast<int>(items_.size()); ++k) DrawItem(k, false);
    SetAttribute(app_.screen, app_.settings.key);
    PutText(app_.screen, 3, app_.screen.state.cells.last_row(), kGuide);
  }

  // Items run along the rows, from column 3 and row 2: in 3 columns of 24, item 7 stands at column
  // 27, row 4. The highlight is an XOR with the item's own colour, so new and old items stay
  // distinct under the cursor.
  void DrawItem(int k, bool selected) {
    const MenuItem& item = items_[static_cast<size_t>(k)];
    SetAttribute(app_.screen, selected ? item.colour ^ app_.settings.boardcursor : item.colour);
    PutText(app_.screen, (k % grid_.columns) * grid_.width + 3, k / grid_.columns + 2,
            MenuItemText(item.name, grid_.width));
  }

  // Only takes the highlight off the old item; the loop in Commands draws the new one. Callers
  // make sure that `to` is a valid item.
  void Move(int to) {
    DrawItem(selection_, false);
    selection_ = to;
  }

  // What the menu does after a command.
  enum class Step { kDraw, kLeave, kReopen };

  // Reads commands until one needs a full draw, leaves the net or has it
  // opened again.
  Step Commands() {
    // Both hold for the whole loop, because the items and the grid change only in a full draw.
    const int n = static_cast<int>(items_.size());
    const int c = grid_.columns;
    for (;;) {
      DrawItem(selection_, true);
      Command command = ReadCommand(app_.screen);
      switch (command) {
        // Down and up move by a whole row and stay put where no item is: of 7 items in 3 columns,
        // item 3 goes down to 6, but item 4 does not move.
        case Command::down:
          if (selection_ + c < n) Move(selection_ + c);
          continue;
        case Command::up:
          if (selection_ - c >= 0) Move(selection_ - c);
          continue;
        // Left and right go through the items in order, so left from the first item of a row
        // reaches the end of the row above.
        case Command::left:
          if (selection_ > 0) Move(selection_ - 1);
          continue;
        case Command::right:
          if (selection_ < n - 1) Move(selection_ + 1);
          continue;
        case Command::status:
          // The box is gone with the key that closed it: the menu is drawn
          // again at once, so nothing of it stays under the next screen.
          ShowStatus(app_.screen, app_.log_index);
          return Step::kDraw;
        case Command::enter:
          return Enter() ? Step::kReopen : Step::kDraw;
        case Command::escape:
          // Without `hesitate` the menu is left at once. With it only a yes leaves, and any other
          // answer draws the menu again over the question.
          if (!app_.settings.hesitate) return Step::kLeave;
          MessageLine(app_.screen, "終了しますか？");
          return ReadAnswer(app_.screen) == Answer::yes ? Step::kLeave : Step::kDraw;
        case Command::forward:
        case Command::L:
        case Command::new_f:
          // The selection is passed by reference, so the cursor comes back on the item where the
          // reading ended.
          ReadOnFromItem(app_.views, command, selection_, Boxes());
          return Step::kDraw;
        case Command::help:
          ShowHelp(app_.screen, "boardlist");
          return Step::kDraw;
        // The full draw works out the grid anew from the screen's present last row.
        case Command::resize:
          return Step::kDraw;
        case Command::setseq:
          SetSequencer(app_.screen, app_.settings, app_.log_index);
          return Step::kDraw;
        case Command::search:
          NetSearch(app_.views, SearchScope::Net());
          // As every reading started from the menu, it leaves no list stored.
          InvalidateList(app_.list);
          return Step::kDraw;
        default:
          CommonCommand(app_, command);
          return Step::kDraw;
      }
    }
  }

  int Boxes() const { return static_cast<int>(app_.settings.box.size()); }

  // True when the net is to be opened again (the configuration changed).
  bool Enter() {
    const int boxes = Boxes();
    if (selection_ == 0) {
      return EditConfiguration(app_.screen, app_.commands);
    } else if (selection_ == 1) {
      // The topics item is listed even for a dialect without topics, which keeps the item numbers
      // the same. The key is awaited because the redraw that follows would wipe the message.
      if (!app_.settings.dialect->topics) {
        MessageLine(app_.screen, "未対応です");
        WaitKey(app_.screen);
      } else {
        TopicVisit(app_.views);
      }
    } else if (selection_ == 2) {
      MailVisit(app_.views);
    } else if (selection_ < kFirstBoxItem + boxes) {
      FlushPad(app_.pad);
      RunCommandsSwapped(app_.commands,
                         app_.settings.box[static_cast<size_t>(selection_ - kFirstBoxItem)].command);
    } else {
      BoardVisit(app_.views, selection_ - boxes - kFirstBoxItem);
    }
    return false;
  }

  App& app_;
  std::vector<MenuItem> items_;
  // Replaced by the first full draw before anything uses it.
  MenuGrid grid_{3, 24};
  int selection_ = 0;
};

}  // namespace

// Each call makes a new Menu, so the selection starts at item 0.
MenuExit MainMenu(App& app) { return Menu(app).Run(); }

void ReadOnFromItem(ViewParts& views, Command command, int& selection, int boxes) {
  // The config and topics items start in the topics, the mails item in the
  // mails, a box or a board in the articles of that board (a box: of the
  // first).
  ReadingPlace from = selection <= 1   ? ReadingPlace{ReadingPhase::kTopics}
                      : selection == 2 ? ReadingPlace{ReadingPhase::kMails}
                                       : ReadingPlace{ReadingPhase::kArticles,
                                                      selection - boxes - kFirstBoxItem};
  std::optional<ReadingPlace> end = ContinuousReading(views, command, from);
  // No place to return to: the selection stays as it was.
  if (!end) return;
  switch (end->phase) {
    case ReadingPhase::kTopics: selection = 1; return;
    case ReadingPhase::kMails: selection = 2; return;
    case ReadingPhase::kArticles:
      // A box was passed on as a negative board (with two boxes, items 3 and 4 give -2 and -1),
      // and a negative board comes back as item 3. Board 1 comes back as 1 + 2 + 3 = 6.
      selection = end->board < 0 ? kFirstBoxItem : end->board + boxes + kFirstBoxItem;
      return;
  }
}

}  // namespace tavi
