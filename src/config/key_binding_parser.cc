/*
 * Fills the two tables that map keys to commands, one for ordinary commands and one for answers to
 * questions. SetDefaultBindings clears both and enters the built-in keys; ParseKeyBinding then
 * changes single entries from a configuration line, so the defaults have to be set first. In each
 * table, characters are indexed by their byte value and special keys by their extended code. A
 * later binding of a key replaces the earlier one, and a command may have many keys.
 */
#include "config/key_binding_parser.h"

#include <string>

#include "base/exit_program.h"
#include "config/config_reader.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

using C = Command;

// Names are compared by their first nine characters, so two commands must differ within those.
// Both "foward" and "forward" are accepted.
constexpr CommandName kCommandNames[] = {
    {"foward", C::forward},   {"forward", C::forward},   {"backward", C::backward},
    {"new_f", C::new_f},      {"new_b", C::new_b},       {"left", C::left},
    {"right", C::right},      {"up", C::up},             {"down", C::down},
    {"enter", C::enter},      {"escape", C::escape},     {"L", C::L},
    {"top", C::top},          {"decode", C::decode},     {"setseq", C::setseq},
    {"finalres", C::finalres}, {"basenote", C::basenote}, {"close", C::close},
    {"plus", C::plus},        {"minus", C::minus},       {"quote", C::quote},
    {"save", C::save},        {"saveall", C::saveall},   {"write", C::write},
    {"restobase", C::restobase}, {"send", C::send},      {"bmail", C::bmail},
    {"exec", C::exec},        {"edit", C::edit},         {"continue", C::continue_},
    {"jmp", C::jmp},          {"handle", C::handle},     {"chgmemo", C::chgmemo},
    {"resdown", C::resdown},  {"delete", C::delete_},    {"profile", C::profile},
    {"index", C::index},      {"subject", C::subject},   {"help", C::help},
    {"yes", C::yes},          {"no", C::no},             {"hesitate", C::hesitate},
    {"encode", C::encode},    {"search", C::search},     {"searchnext", C::searchnext},
};

// A key name binds either an extended key or a character byte.
struct KeyName {
  std::string_view name;
  // Since 0 marks a character name, no extended key listed here may have the code 0.
  int extended;    // 0 when the name is a character
  int character;
};

constexpr KeyName kKeyNames[] = {
    {"ROLLUP", kRollUp, 0},  {"ROLLDOWN", kRollDown, 0}, {"DEL", kDel, 0},
    {"INS", kIns, 0},        {"HELP", kHelp, 0},         {"CLR", kClr, 0},
    {"HOME", kHome, 0},      {"↑", kUp, 0},              {"↓", kDown, 0},
    {"←", kLeft, 0},         {"→", kRight, 0},           {"SPACE", 0, 0x20},
    {"TAB", 0, 0x09},        {"BS", 0, 0x08},            {"RET", 0, 0x0D},
    {"CR", 0, 0x0D},         {"ESC", 0, 0x1B},
};

// Maps '@' to '_' onto 00h to 1Fh: 'C' (43h) gives 03h. A small letter would land on a printable
// character, so pass capitals.
constexpr char Ctrl(char letter) { return static_cast<char>(letter - 0x40); }

constexpr int kCommandNameCharacters = 9;

// Counts characters, not bytes, so that a double-byte character is not cut in half. Shorter names
// come back whole.
std::string_view FirstCharacters(std::string_view name) {
  size_t cut = 0;
  for (int n = 0; n < kCommandNameCharacters && cut < name.size(); ++n) {
    cut += sjis::CharLength(name, cut);
  }
  return name.substr(0, cut);
}

void Bind(BindingTable& t, std::string_view characters, Command c) {
  // Without the cast, half-width kana such as C3h would be negative indexes where char is signed.
  for (char ch : characters) t.characters[static_cast<unsigned char>(ch)] = c;
}

}  // namespace

std::span<const CommandName> CommandNames() { return kCommandNames; }

// Both sides are cut to nine characters, so "searchnex" and "searchnext" find the same command
// while "search" stays distinct.
std::optional<Command> LookUpCommand(std::string_view name) {
  name = FirstCharacters(name);
  for (const CommandName& entry : kCommandNames) {
    if (FirstCharacters(entry.name) == name) return entry.command;
  }
  return std::nullopt;
}

void SetDefaultBindings(KeyBindings& bindings) {
  BindingTable& t = bindings.command;
  t.Clear();
  Bind(t, "\r", C::enter);
  t.extended[kIns] = C::enter;
  Bind(t, " ", C::forward);
  Bind(t, "\x1b", C::escape);
  t.extended[kDel] = C::escape;
  // "q" leaves a view as in most readers; no key of the table had it.
  Bind(t, "q", C::escape);
  // A std::string is built here because Ctrl gives a computed byte that cannot be written into a
  // literal.
  Bind(t, std::string{'\t', 'l', Ctrl('C')}, C::new_f);
  t.extended[kRollUp] = C::new_f;
  Bind(t, std::string{Ctrl('R')}, C::new_b);
  t.extended[kRollDown] = C::new_b;
  Bind(t, "L", C::L);
  Bind(t, "\\", C::top);
  Bind(t, "_", C::decode);
  Bind(t, "?", C::setseq);
  Bind(t, "*", C::finalres);
  Bind(t, "=", C::basenote);
  Bind(t, "%", C::close);
  Bind(t, "+", C::plus);
  Bind(t, "-", C::minus);
  Bind(t, "\"", C::quote);
  Bind(t, "s", C::save);
  Bind(t, "S", C::saveall);
  Bind(t, std::string{Ctrl('S')}, C::left);
  t.extended[kLeft] = C::left;
  Bind(t, std::string{Ctrl('D')}, C::right);
  t.extended[kRight] = C::right;
  Bind(t, std::string{Ctrl('E')}, C::up);
  t.extended[kUp] = C::up;
  Bind(t, std::string{Ctrl('X')}, C::down);
  t.extended[kDown] = C::down;
  // Ctrl+H is 08h, the byte the key name BS stands for.
  Bind(t, std::string{Ctrl('H')}, C::backward);
  t.extended[kHelp] = C::help;
  Bind(t, "/", C::search);
  // Letters with the half-width kana on the same key of the kana keyboard.
  static constexpr struct {
    const char* keys;
    Command command;
  } kLetterKeys[] = {
      {"Ww\xC3", C::write},   {"Rr\xBD", C::send},    {"Xx\xBB", C::exec},
      {"Ee\xB2", C::edit},    {"Cc\xBF", C::continue_}, {"Jj\xCF", C::jmp},
      {"Hh\xB8", C::handle},  {"Mm\xD3", C::chgmemo}, {"Pp\xBE", C::profile},
      {"Bb\xBA", C::bmail},   {"Ii\xC6", C::index},   {"Tt\xB6", C::subject},
      {"Nn\xD0", C::restobase}, {"Kk\xC9", C::delete_}, {"Dd\xBC", C::resdown},
      {"Ff\xCA", C::searchnext},
  };
  for (const auto& k : kLetterKeys) Bind(t, k.keys, k.command);

  // The answers have their own table, so "n" can mean no at a question and restobase elsewhere.
  BindingTable& a = bindings.answer;
  a.Clear();
  Bind(a, "Yy\xDD\r", C::yes);
  a.extended[kIns] = C::yes;
  Bind(a, "Nn\xD0 \x1b", C::no);
  a.extended[kDel] = C::no;
  Bind(a, "\b", C::hesitate);
  Bind(a, "Uu\xC5", C::encode);
  a.extended[kHelp] = C::help;
}

// Adds keys to a command; its existing keys stay bound. The command name starts at the fifth byte
// of the key, and substr throws if the key is shorter than four bytes.
void ParseKeyBinding(ConfigReading& reading, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  std::optional<Command> command = LookUpCommand(key.substr(4));
  // An unknown command name is passed over silently, whereas a bad key token ends the program.
  if (!command) return;
  BindingTable& table =
      IsAnswerCommand(*command) ? reading.settings.bindings.answer : reading.settings.bindings.command;

  auto message = [&](std::string_view token) {
    return "キーカスタマイズが変です。(" + std::string(key) + " → '" + std::string(token) + "')";
  };
  size_t i = 0;
  while (i < value.size()) {
    if (value[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = value.find(' ', i);
    if (end == std::string_view::npos) end = value.size();
    std::string_view token = value.substr(i, end - i);
    i = end;

    // A lone "^" is not control notation and falls through to the single-byte case.
    if (token[0] == '^' && token.size() > 1) {
      std::string_view rest = token.substr(1);
      // Exactly one character may follow the "^", so "^AB" is refused here; a double-byte
      // character gets past this and fails the suitability test.
      if (sjis::CharLength(rest, 0) != rest.size()) ConfigError(reading, message(token));
      char c = rest[0];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      bool suitable = rest.size() == 1 && (c == '@' || (c >= 'A' && c <= 'Z') || c == '[' ||
                                           c == '\\' || c == ']' || c == '^' || c == '_');
      if (!suitable) ExitProgram(message(token));
      // "^c" and "^C" both bind 03h, and "^[" binds 1Bh, the same byte as ESC.
      table.characters[static_cast<unsigned char>(c - 0x40)] = *command;
      continue;
    }
    if (token.size() == 1) {  // any single byte, "^" and half-width kana included
      table.characters[static_cast<unsigned char>(token[0])] = *command;
      continue;
    }
    const KeyName* found = nullptr;
    // Only names of two or more bytes get here. Case counts, so "RET" is found and "ret" is not.
    for (const KeyName& k : kKeyNames) {
      if (k.name == token) found = &k;
    }
    if (found == nullptr) ExitProgram(message(token));
    if (found->extended != 0) {
      table.extended[static_cast<size_t>(found->extended)] = *command;
    } else {
      table.characters[static_cast<size_t>(found->character)] = *command;
    }
  }
}

}  // namespace tavi
