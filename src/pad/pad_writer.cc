#include "pad/pad_writer.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "base/exit_program.h"
#include "base/file_services.h"
#include "pad/article_files.h"
#include "pad/locale_edit.h"
#include "pad/pad_tail.h"
#include "sjis/sjis.h"

namespace tavi {
namespace {

// Finds the tag anywhere in the header, so "*R" is also found in "*RF" and "*RD", and "*M" in
// "*MEMO".
bool Contains(std::string_view text, std::string_view tag) {
  return sjis::Find(text, tag) != sjis::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> tags) {
  for (std::string_view tag : tags) {
    if (Contains(text, tag)) return true;
  }
  return false;
}

// Records the user composed or asked for; they are confirmed on the screen.
bool Announced(std::string_view header) {
  return ContainsAny(header, {"*W", "*M", "*R", "*TP", "*N"});
}

std::string Separation(PadSeparation kind, std::string_view last, std::string_view header,
                       bool header_style) {
  std::string out;
  switch (kind) {
    case PadSeparation::kText:
      // After "\n*R\nA\n12\n" the same header gives just "..", while note 13 gives "." and its
      // full header. A flush has an empty header, which differs, so it gives ".".
      if (header == last) {
        out = header_style ? "..\n=\n" : "..\n";
      } else {
        out = ".\n";
        out += header;
      }
      break;
    case PadSeparation::kList:
      // For an equal header nothing is added, and the new text line lands directly under the
      // list's previous one.
      if (header != last) {
        out = ".\n";
        out += header;
      }
      break;
    case PadSeparation::kPlain:
      out = header;
      break;
  }
  return out;
}

// Removes what a failed call left in the pad and ends the program.
[[noreturn]] void Undo(Pad& parts, std::optional<File>& pad, uint64_t size_before, bool existed,
                       std::string message) {
  // Truncating needs the open file, whereas a pad this call created is closed before its removal,
  // because some platforms refuse to delete an open file.
  if (existed) {
    pad->Truncate(size_before);
    pad.reset();
  } else {
    pad.reset();
    parts.env.Remove(parts.settings.padname);
  }
  ExitProgram(std::move(message));
}

// The bytes a flush after this header would write, in the pad's CR LF form:
// what a signal that ends the program appends in its place.
std::string ClosingOnStop(std::string_view header, const Dialect& dialect) {
  return WithCrlf(Separation(SeparationAfter(header, dialect), header, "", false));
}

}  // namespace

bool ClosedAtOnce(std::string_view header, const Dialect& dialect) {
  return Contains(header, "*W") || Contains(header, "*MEMO") ||
         (dialect.handle_closed_at_once && Contains(header, "*HA"));
}

PadSeparation SeparationAfter(std::string_view last_header, const Dialect& dialect) {
  auto list_or_plain = [&] {
    return ContainsAny(last_header, {"*PR", "*RD", "*C"}) ? PadSeparation::kList
                                                          : PadSeparation::kPlain;
  };
  if (Contains(last_header, "*RD")) return PadSeparation::kList;
  if (Contains(last_header, "*R")) return PadSeparation::kText;  // also *RF
  if (Contains(last_header, "*MEMO")) return list_or_plain();    // before *M
  if (!dialect.text_records) return list_or_plain();
  if (ContainsAny(last_header, {"*M", "*N", "*TP", "*B"})) return PadSeparation::kText;
  return list_or_plain();
}

namespace {

void AppendRecord(Pad& parts, std::string_view header_in, std::string_view text_in,
                  bool with_body, std::string_view kept_edit_file) {
  const std::string& path = parts.settings.padname;
  bool existed = parts.env.Stat(path).has_value();
  // A flush with nothing to close on a missing pad creates no file.
  if (!existed && header_in.empty() && !with_body) return;

  // Callers may hand over text held in the shared line buffer, which the body
  // copy below reuses.
  const std::string header(header_in);
  const std::string text(text_in);
  std::string& last = parts.state.last_header;
  const Dialect& upsystem = *parts.settings.dialect;

  auto failure = [&](std::string_view message) { return WithKeptText(message, kept_edit_file); };
  std::optional<File> pad = File::TryOpen(parts.env, path, "at");
  if (!pad) ExitProgram(failure(path + " がオープンできません"));
  const uint64_t size_before = pad->Size();

  // The first record of a sequence: a record a session left open (killed,
  // or a power loss) is closed first, so that this one does not run into
  // it; nothing before it changes.
  std::string out = last.empty() && size_before > 0
                        ? ClosingOfOpenRecord(parts.env, path, parts.line, upsystem)
                        : "";
  out += Separation(SeparationAfter(last, upsystem), last, header, parts.links.HeaderStyle());
  if (!text.empty()) {
    out += text;
    out += '\n';
  }
  if (with_body) {
    const std::string& body_path = parts.settings.formatted_file;
    std::optional<File> body = File::TryOpen(parts.env, body_path, "rt");
    if (!body) Undo(parts, pad, size_before, existed, failure(body_path + " がオープンできません"));
    while (ReadLine(*body, parts.line)) {
      out += parts.line.view();
      out += '\n';
    }
  }
  if (ClosedAtOnce(header, upsystem)) out += ".\n";

  if (!out.empty() && !(pad->Write(out) && pad->Sync())) {
    Undo(parts, pad, size_before, existed, failure(WriteFailed(path)));
  }
  const uint64_t size_after = pad->Size();
  pad.reset();
  last = header;
  // Should the program be killed or its terminal closed before the next
  // record or the flush, the record is closed all the same.
  parts.env.AppendOnStop(path, ClosingOnStop(header, upsystem), size_after);
  if (Announced(header)) parts.links.ShowNotice("書き込みました");
}

}  // namespace

void FlushPadAtExit(Pad& pad) {
  if (pad.state.last_header.empty()) return;
  try {
    FlushPad(pad);
  } catch (const ProgramExit&) {
    // A pad that cannot be written now keeps its record open; the next
    // session closes it before it appends.
  }
}

void PadWriter(Pad& pad, std::string_view header, std::string_view text) {
  AppendRecord(pad, header, text, false, {});
}

void PadWriterWithBody(Pad& pad, std::string_view header, std::string_view text,
                       std::string_view kept_edit_file) {
  AppendRecord(pad, header, text, true, kept_edit_file);
}

}  // namespace tavi
