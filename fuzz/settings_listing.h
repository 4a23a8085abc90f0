// The settings record as text, key by key, for comparing two readings of a
// configuration.
#ifndef TAVI_FUZZ_SETTINGS_LISTING_H_
#define TAVI_FUZZ_SETTINGS_LISTING_H_

#include <string>
#include <variant>

#include "config/key_table.h"
#include "config/settings.h"

namespace tavi::fuzz {

// Turns a settings record into text in a fixed order, so two equal records give equal strings: the
// key table's fields first, then the values read directly from the record, and the key bindings
// last through BindingsListing.
inline std::string BindingsListing(const KeyBindings& b) {
  std::string out;
  for (const BindingTable* t : {&b.command, &b.answer}) {
    // The comma after each number keeps neighbours apart: commands 1 and 12 give "1,12,", not
    // "112".
    for (Command c : t->characters) out += std::to_string(static_cast<int>(c)) + ",";
    out += " / ";
    for (Command c : t->extended) out += std::to_string(static_cast<int>(c)) + ",";
    out += "\n";
  }
  return out;
}

inline std::string SettingsListing(const Settings& s) {
  std::string out;
  for (const KeySpec& key : KeyTable()) {
    out += std::string(key.name) + "=";
    std::visit(
        [&](const auto& field) {
          using F = std::decay_t<decltype(field)>;
          // A key whose field is std::monostate has no member to read, so it adds nothing and its
          // line stays "name=".
          if constexpr (std::is_same_v<F, std::string Settings::*>) {
            out += s.*field;
          } else if constexpr (!std::is_same_v<F, std::monostate>) {
            out += std::to_string(s.*field);
          }
        },
        key.field);
    out += "\n";
  }
  // The dialect is dereferenced unchecked, so it must be set before the call; its name is listed,
  // not its address.
  out += "upsystem=" + std::string(s.dialect->name) + "\n";
  for (const auto* list : {&s.menu, &s.box}) {
    for (const MenuEntry& e : *list) out += "entry " + e.label + "|" + e.command + "\n";
  }
  out += "netid=" + s.netid + " single=" + std::to_string(s.single_file_mode) + " edit=" +
         s.edit_file + " formatted=" + s.formatted_file + "\n";
  out += BindingsListing(s.bindings);
  return out;
}

}  // namespace tavi::fuzz

#endif  // TAVI_FUZZ_SETTINGS_LISTING_H_
