// The command-name table, the key names of `key_` values, the default
// bindings of both contexts, and the parser of `key_` lines.
#ifndef TAVI_CONFIG_KEY_BINDING_PARSER_H_
#define TAVI_CONFIG_KEY_BINDING_PARSER_H_

#include <optional>
#include <span>
#include <string_view>

#include "config/config_reader.h"
#include "config/key_bindings.h"

namespace tavi {

struct CommandName {
  std::string_view name;
  Command command;
};
// The 45 names in lookup order (the first equal name counts).
std::span<const CommandName> CommandNames();
// A `key_` line's command name is cut to its first nine characters, so a
// name is compared by its first nine too ("searchnext" is found by
// "searchnex").
std::optional<Command> LookUpCommand(std::string_view name);

// Every entry unbound, then the default bindings of both contexts.
void SetDefaultBindings(KeyBindings& bindings);

// key: the whole key ("key_write"); value: its tokens.
void ParseKeyBinding(ConfigReading& reading, std::string_view key, std::string_view value);

}  // namespace tavi

#endif  // TAVI_CONFIG_KEY_BINDING_PARSER_H_
