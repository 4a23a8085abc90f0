#include "filer/select_file.h"

#include <optional>
#include <string>
#include <vector>

#include "filer/file_listing.h"
#include "screen/display_width.h"
#include "screen/keyboard.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "sjis/sjis.h"

namespace tavi {

namespace {

constexpr int kEntriesPerRow = 5;
constexpr int kFirstEntryRow = 2;
constexpr int kFirstEntryColumn = 5;
constexpr int kEntryPitch = 14;
// The last column inside the frame.
constexpr int kInnerRight = 77;

// The current directory at entry, put back on every way out, the fatal ones
// included, so the rest of the program never sees the selector's moves.
class DirectoryRestorer {
 public:
  explicit DirectoryRestorer(platform::Env& env) : env_(env), saved_(env.CurrentDirectory()) {}
  ~DirectoryRestorer() { env_.ChangeDirectory(saved_); }
  DirectoryRestorer(const DirectoryRestorer&) = delete;
  DirectoryRestorer& operator=(const DirectoryRestorer&) = delete;

 private:
  platform::Env& env_;
  std::string saved_;
};

// The text after the last "/" of a path.
std::string_view LastComponent(std::string_view path) {
  size_t slash = sjis::FindLastChar(path, '/');
  return slash == sjis::npos ? path : path.substr(slash + 1);
}

// One call of the selector; the cursor lives in the filer state between calls.
class Selector {
 public:
  Selector(Screen& screen, FilerState& state, std::string_view title)
      : screen_(screen), state_(state), env_(screen.env), title_(title), cursor_(state.cursor) {}

  bool Run();

 private:
  enum class Outcome { kBrowse, kChosen, kCancelled };

  int count() const { return static_cast<int>(entries_.size()); }
  void Rebuild() { entries_ = BuildListing(env_); }
  void Draw();
  void DrawEntry(int i, bool highlighted);
  void ShowCursorName();
  void ChangeAndRebuild(std::string_view dir);
  void EnterDirectory(const FileEntry& entry);
  void Choose(std::string_view name, bool typed);
  Outcome NameEntry();

  Screen& screen_;
  FilerState& state_;
  platform::Env& env_;
  std::string title_;
  int& cursor_;
  std::vector<FileEntry> entries_;
  // The name typed in name entry; after going up, the directory just left.
  std::string typed_name_;
  int last_row_ = 0;
};

bool Selector::Run() {
  typed_name_.clear();
  FilerState& state = state_;
  if (state.remembered_directory.empty()) state.remembered_directory = screen_.settings.updir;
  // A failed change (a directory gone since) stays where the program is.
  if (!state.remembered_directory.empty()) env_.ChangeDirectory(state.remembered_directory);
  Rebuild();
  Draw();
  if (cursor_ >= count()) cursor_ = 0;

  for (;;) {
    DrawEntry(cursor_, true);
    ShowCursorName();
    Command command = ReadCommand(screen_);
    DrawEntry(cursor_, false);
    switch (command) {
      case Command::right:
        if (cursor_ + 1 < count()) ++cursor_;
        break;
      case Command::left:
        if (cursor_ > 0) --cursor_;
        break;
      case Command::down:
        if (cursor_ + kEntriesPerRow < count()) cursor_ += kEntriesPerRow;
        break;
      case Command::up:
        if (cursor_ - kEntriesPerRow >= 0) cursor_ -= kEntriesPerRow;
        break;
      case Command::backward:
        ChangeAndRebuild("..");
        break;
      case Command::top:
        ChangeAndRebuild("/");
        break;
      case Command::enter:
        if (cursor_ < count()) {
          FileEntry entry = entries_[cursor_];
          if (entry.is_directory()) {
            EnterDirectory(entry);
          } else {
            Choose(entry.name, false);
            return true;
          }
        }
        break;
      case Command::write:
        switch (NameEntry()) {
          case Outcome::kChosen: return true;
          case Outcome::kCancelled: return false;
          case Outcome::kBrowse: break;
        }
        break;
      case Command::exec:
        if (state.services.common_command) state.services.common_command(Command::exec);
        ChangeAndRebuild("");
        break;
      case Command::help:
        if (state.services.show_help) {
          state.services.show_help("filer");
        } else {
          ShowHelp(screen_, "filer");
        }
        Draw();
        break;
      case Command::escape:
        return false;
      case Command::resize:
        Draw();
        break;
      default:
        Draw();
        break;
    }
  }
}

void Selector::Draw() {
  DrawFrame(screen_, title_);
  SetAttribute(screen_, screen_.settings.message);
  last_row_ = ReadLastRow(screen_);
  for (int i = 0; i < count(); ++i) DrawEntry(i, false);
}

void Selector::DrawEntry(int i, bool highlighted) {
  if (i < 0 || i >= count()) return;
  int row = i / kEntriesPerRow + kFirstEntryRow;
  if (row > last_row_ - 2) return;
  const FileEntry& entry = entries_[i];
  const Settings& s = screen_.settings;
  uint16_t attribute = entry.is_directory()                           ? s.file_dir
                       : (entry.attribute & kReadOnlyAttribute) != 0 ? s.file_rdonly
                                                                     : s.file_normal;
  if (highlighted) attribute ^= s.file_cursor;
  SetAttribute(screen_, attribute);
  PutText(screen_, kEntryPitch * (i % kEntriesPerRow) + kFirstEntryColumn, row, entry.shown);
}

// A name longer than its 12 columns is shown whole on the row under the grid
// while the cursor stands on it.
void Selector::ShowCursorName() {
  int row = last_row_ - 1;
  SetAttribute(screen_, screen_.settings.message);
  PutText(screen_, kFirstEntryColumn, row,
          std::string(static_cast<size_t>(kInnerRight - kFirstEntryColumn + 1), ' '));
  if (cursor_ >= count() || !entries_[cursor_].cut) return;
  std::string full = PrintableName(entries_[cursor_].name);
  CutToWidth(full, kFirstEntryColumn, kInnerRight + 1);
  PutText(screen_, kFirstEntryColumn, row, full);
}

void Selector::ChangeAndRebuild(std::string_view dir) {
  if (!dir.empty()) env_.ChangeDirectory(dir);
  Rebuild();
  Draw();
  cursor_ = 0;
}

void Selector::EnterDirectory(const FileEntry& entry) {
  if (entry.is_parent()) {
    typed_name_ = std::string(LastComponent(env_.CurrentDirectory()));
    env_.ChangeDirectory("..");
  } else {
    typed_name_.clear();
    env_.ChangeDirectory(entry.name);
  }
  Rebuild();
  cursor_ = 0;
  if (!typed_name_.empty()) {
    for (int i = 0; i < count(); ++i) {
      if (entries_[i].name == typed_name_) {
        cursor_ = i;
        break;
      }
    }
  }
  Draw();
}

// Keeps the full path of `name` and remembers its directory. A typed name
// starting with "/" is a whole path already.
void Selector::Choose(std::string_view name, bool typed) {
  std::string path;
  if (!(typed && !name.empty() && name[0] == '/')) {
    path = env_.CurrentDirectory();
    if (path.empty() || sjis::FindLastChar(path, '/') + 1 != path.size()) path += '/';
  }
  path += name;
  state_.remembered_directory = path.substr(0, sjis::FindLastChar(path, '/') + 1);
  // Not the 255-byte line buffer: a cut path would name another file, and
  // on Linux a path may be far longer.
  state_.chosen = std::move(path);
}

Selector::Outcome Selector::NameEntry() {
  const FilerServices& services = state_.services;
  entries_.clear();
  std::string buffer = typed_name_.substr(0, sjis::BoundaryAtOrBefore(typed_name_, kTypedNameLimit));
  for (;;) {
    InputEnd end = services.input_box
                       ? services.input_box(kFileNamePrompt, buffer, kTypedNameLimit)
                       : InputBox(screen_, kFileNamePrompt, buffer, kTypedNameLimit);
    if (end == InputEnd::kEscape) return Outcome::kCancelled;
    if (end == InputEnd::kEnter) {
      typed_name_ = buffer;
      std::string_view name = TrimBlanks(std::string_view(buffer));
      if (name.empty()) return Outcome::kCancelled;
      Choose(name, true);
      return Outcome::kChosen;
    }
  }
}

}  // namespace

bool SelectFile(Screen& screen, FilerState& state, std::string_view title) {
  DirectoryRestorer restorer(screen.env);
  return Selector(screen, state, title).Run();
}

}  // namespace tavi
