// The key-binding parser: the input is configuration lines, each split into
// key and value as the reader splits them; every "key_" line goes to the
// parser. Besides crashes, a finding is a line that binds keys to more than
// one command, binds a command in the other context's table, or unbinds a
// key.
#include <cstdint>
#include <set>
#include <string>

#include "base/exit_program.h"
#include "base/line_buffer.h"
#include "config/config_reader.h"
#include "config/key_binding_parser.h"
#include "config/program_paths.h"
#include "config/settings.h"
#include "fuzz/fuzz_support.h"

namespace tavi::fuzz {
namespace {

// The commands the entries of a table changed to, each once.
void Changes(const BindingTable& before, const BindingTable& after, std::set<Command>& to) {
  for (size_t i = 0; i < before.characters.size(); ++i) {
    if (before.characters[i] != after.characters[i]) to.insert(after.characters[i]);
  }
  for (size_t i = 0; i < before.extended.size(); ++i) {
    if (before.extended[i] != after.extended[i]) to.insert(after.extended[i]);
  }
}

}  // namespace

void FuzzOne(std::string_view data) {
  platform::MemoryEnv env;
  const ProgramPaths paths;
  Settings settings;
  LineBuffer buffer;
  ConfigReading reading{env, paths, settings, buffer};
  SetDefaultBindings(settings.bindings);
  while (!data.empty()) {
    size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    KeyValue kv = SplitKeyValue(line);
    if (kv.key.substr(0, 4) != "key_") continue;
    ++reading.line_number;
    KeyBindings before = settings.bindings;
    try {
      ParseKeyBinding(reading, kv.key, kv.value);
    } catch (const ProgramExit&) {
      return;
    }
    std::set<Command> command, answer;
    Changes(before.command, settings.bindings.command, command);
    Changes(before.answer, settings.bindings.answer, answer);
    if (command.size() + answer.size() > 1) Finding("one line bound keys to more than one command");
    if (!command.empty() && IsAnswerCommand(*command.begin())) {
      Finding("an answer command was bound in the command table");
    }
    if (!answer.empty() && !IsAnswerCommand(*answer.begin())) {
      Finding("a command of the views was bound in the answer table");
    }
    for (const std::set<Command>* to : {&command, &answer}) {
      if (!to->empty() && *to->begin() == Command::unbound) Finding("a line unbound a key");
    }
  }
}

}  // namespace tavi::fuzz
