/*
 * Turns a configuration key and its value into a change of the settings. DispatchKey looks the key
 * up in a constant table, and Apply picks the parser by the row's value type and stores the result
 * through the row's pointer to a Settings member. Keys beginning with "key_" go on to the binding
 * parser instead. ResetSettings builds the state these changes act on: it sets the defaults first
 * and reads the file's global section last, so a line in the file overrides a default.
 */
#include "config/key_table.h"

#include "base/file_services.h"
#include "config/config_file.h"
#include "config/config_reader.h"
#include "config/key_binding_parser.h"
#include "config/nets.h"
#include "config/program_defaults.h"

namespace tavi {
namespace {

using VT = ValueType;
using S = Settings;

// The pointer in a row must have the member type that Apply asks for with that value type: int16_t
// for kNumber, uint16_t for kWord, kColour and kCursor, bool for kSwitch, std::string for kString
// and kDirectory. A wrong pairing compiles, since the variant accepts each of them, but std::get
// throws std::bad_variant_access once the key is used. Rows with {} hold std::monostate, because
// their cases never read the field.
constexpr KeySpec kKeys[] = {
    {"menu", VT::kMenu, {}},
    {"box", VT::kBox, {}},
    {"upsystem", VT::kUpsystem, {}},
    {"viewlinemax", VT::kNumber, &S::viewlinemax},
    {"logmax", VT::kNumber, &S::logmax},
    {"mailmax", VT::kNumber, &S::mailmax},
    {"topicmax", VT::kNumber, &S::topicmax},
    {"shomikigen", VT::kNumber, &S::shomikigen},
    {"savertime", VT::kNumber, &S::savertime},
    {"blinkspeed", VT::kNumber, &S::blinkspeed},
    {"scrollspeed", VT::kNumber, &S::scrollspeed},
    {"boardsperline", VT::kNumber, &S::boardsperline},
    {"swaplevel", VT::kNumber, &S::swaplevel},
    {"fepcontrol", VT::kNumber, &S::fepcontrol},
    {"padname", VT::kString, &S::padname},
    {"memoname", VT::kString, &S::memoname},
    {"logname", VT::kString, &S::logname},
    {"swapname", VT::kString, &S::swapname},
    {"quotname", VT::kString, &S::quotname},
    {"tdfname", VT::kString, &S::tdfname},
    {"rfname", VT::kString, &S::rfname},
    {"signname", VT::kString, &S::signname},
    {"netname", VT::kString, &S::netname},
    {"config", VT::kString, &S::config},
    {"editor", VT::kString, &S::editor},
    {"formatter", VT::kString, &S::formatter},
    {"encoder", VT::kString, &S::encoder},
    {"header", VT::kString, &S::header},
    {"subtitle0", VT::kString, &S::subtitle0},
    {"subtitle1", VT::kString, &S::subtitle1},
    {"subtitle2", VT::kString, &S::subtitle2},
    {"subtitle3", VT::kString, &S::subtitle3},
    {"autoexec", VT::kString, &S::autoexec},
    {"tatsutori", VT::kString, &S::tatsutori},
    {"anotherdecoder", VT::kString, &S::anotherdecoder},
    {"screensaver", VT::kString, &S::screensaver},
    {"userid", VT::kString, &S::userid},
    {"closed", VT::kString, &S::closed},
    {"awonly", VT::kString, &S::awonly},
    {"important", VT::kString, &S::important},
    {"prompt", VT::kString, &S::prompt},
    {"logdir", VT::kDirectory, &S::logdir},
    {"tmpdir", VT::kDirectory, &S::tmpdir},
    {"idxdir", VT::kDirectory, &S::idxdir},
    {"decdir", VT::kDirectory, &S::decdir},
    {"updir", VT::kDirectory, &S::updir},
    {"swapdir", VT::kDirectory, &S::swapdir},
    {"highspeed", VT::kSwitch, &S::highspeed},
    {"guideline", VT::kSwitch, &S::guideline},
    {"hesitate", VT::kSwitch, &S::hesitate},
    {"notitle", VT::kSwitch, &S::notitle},
    {"omikuji", VT::kSwitch, &S::omikuji},
    {"padcheck", VT::kSwitch, &S::padcheck},
    {"incremental", VT::kSwitch, &S::incremental},
    {"presscode", VT::kSwitch, &S::presscode},
    {"int28", VT::kSwitch, &S::int28},
    {"includecheck", VT::kSwitch, &S::includecheck},
    {"uniqnote", VT::kSwitch, &S::uniqnote},
    {"window", VT::kColour, &S::window},
    {"title", VT::kColour, &S::title},
    {"key", VT::kColour, &S::key},
    {"message", VT::kColour, &S::message},
    {"boxalready", VT::kColour, &S::boxalready},
    {"boxyet", VT::kColour, &S::boxyet},
    {"notealready", VT::kColour, &S::notealready},
    {"noteyet", VT::kColour, &S::noteyet},
    {"boardalready", VT::kColour, &S::boardalready},
    {"boardyet", VT::kColour, &S::boardyet},
    {"signalsafe", VT::kColour, &S::signalsafe},
    {"signalnotice", VT::kColour, &S::signalnotice},
    {"signalalert", VT::kColour, &S::signalalert},
    {"file_dir", VT::kColour, &S::file_dir},
    {"file_rdonly", VT::kColour, &S::file_rdonly},
    {"file_normal", VT::kColour, &S::file_normal},
    {"codecolor", VT::kColour, &S::codecolor},
    {"basenotecolor", VT::kColour, &S::basenotecolor},
    {"notecursor", VT::kCursor, &S::notecursor},
    {"boardcursor", VT::kCursor, &S::boardcursor},
    {"file_cursor", VT::kCursor, &S::file_cursor},
    {"sky", VT::kWord, &S::sky},
    {"moonlight", VT::kWord, &S::moonlight},
    {"darkstar", VT::kWord, &S::darkstar},
    {"lightstar", VT::kWord, &S::lightstar},
    {"star1", VT::kWord, &S::star1},
    {"star2", VT::kWord, &S::star2},
};

// `s.*std::get<T S::*>(entry.field)` names the member of this Settings object that the row points
// to, so one case serves all the rows of its type. A new ValueType needs a case here, or its keys
// would change nothing.
void Apply(ConfigReading& reading, const KeySpec& entry, std::string_view value) {
  Settings& s = reading.settings;
  switch (entry.type) {
    case VT::kMenu: ParseMenu(reading, value); return;
    case VT::kBox: ParseBox(reading, value); return;
    case VT::kUpsystem:
      if (const Dialect* d = DialectNamed(value)) {
        s.dialect = d;
        return;
      }
      // This call must not return: control would run on into the kNumber case, where std::get
      // finds the monostate of the upsystem row and throws.
      ConfigError(reading, "upsystem が不正です");
    case VT::kNumber: s.*std::get<int16_t S::*>(entry.field) = ParseNumber(reading, entry.name, value); return;
    case VT::kWord: s.*std::get<uint16_t S::*>(entry.field) = ParseWord(reading, entry.name, value); return;
    case VT::kSwitch: s.*std::get<bool S::*>(entry.field) = ParseSwitch(reading, value); return;
    case VT::kString: s.*std::get<std::string S::*>(entry.field) = ParseString(reading, value); return;
    case VT::kDirectory:
      // The field has the same type as a kString one and only the parser differs: a logdir of
      // "/logs" is stored as "/logs/", so file names can be appended directly.
      s.*std::get<std::string S::*>(entry.field) = ParseDirectory(reading, value);
      return;
    case VT::kColour: s.*std::get<uint16_t S::*>(entry.field) = ParseColour(value); return;
    case VT::kCursor: s.*std::get<uint16_t S::*>(entry.field) = ParseCursor(value); return;
  }
}

}  // namespace

// The span refers to the constant array itself, so it stays valid for the whole run.
std::span<const KeySpec> KeyTable() { return kKeys; }

// Names are compared whole and with case. The loop does not stop at a match, so two rows with one
// name would both be applied, in table order.
void DispatchKey(ConfigReading& reading, std::string_view key, std::string_view value) {
  for (const KeySpec& entry : kKeys) {
    if (entry.name == key) Apply(reading, entry, value);
  }
  // substr shortens the count for a short key instead of throwing. The colour key "key" gives
  // "key", which differs from "key_", and is therefore handled by the table alone.
  if (key.substr(0, 4) == "key_") ParseKeyBinding(reading, key, value);
}

void ResetSettings(ConfigReading& reading) {
  // The file is opened for this one reading and belongs to this call; a caller that goes on to a
  // net's section uses the other overload with its own File.
  File config = OpenConfigFile(reading.env, reading.paths.config_file);
  ResetSettings(reading, config);
}

void ResetSettings(ConfigReading& reading, File& config) {
  Settings& s = reading.settings;
  // The assignment below overwrites the whole object, so the one value that outlives a reset is
  // carried around it. A guideline line in the file can still change it afterwards.
  bool guideline = s.guideline;
  // This also empties the menu and box lists. Without it a second reset would add the file's
  // entries to the old ones and soon reach the limit of seventeen.
  s = Settings{};
  s.guideline = guideline;
  ApplyProgramDefaults(s, reading.env.Environment());
  // The bindings have to be complete before the file is read: 'q' starts as escape, and `key_save
  // q` then replaces it. In the other order the default would win.
  SetDefaultBindings(s.bindings);
  // Error messages quote this count, so a second reading has to start from 0 again to name the
  // right line.
  reading.line_number = 0;
  ReadSection(reading, config);
}

}  // namespace tavi
