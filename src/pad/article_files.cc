/*
 * Handles the files that hold a text while it is written, from the empty edit file to the bytes
 * put in place of an existing file. Nothing here returns an error: a failed write ends the
 * program, and WithKeptText adds the edit file's name to the message if there is one.
 */
#include "pad/article_files.h"

#include "base/exit_program.h"
#include "base/file_services.h"

namespace tavi {

void CreateEmptyEditFile(platform::Env& env, const Settings& settings) {
  OpenFile(env, settings.edit_file, "wtx");
}

void RemoveArticleFiles(platform::Env& env, const Settings& settings) {
  env.Remove(settings.edit_file);
  env.Remove(settings.formatted_file);
}

std::string WithKeptText(std::string_view message, std::string_view edit_file) {
  std::string out(message);
  if (edit_file.empty()) return out;
  out += "  (本文は ";
  out += edit_file;
  out += " に残してあります)";
  return out;
}

std::string ReadWholeFile(platform::Env& env, std::string_view path, std::string_view mode) {
  File in = OpenFile(env, path, mode);
  std::string text;
  char buffer[4096];
  while (size_t n = in.Read(buffer, sizeof buffer)) text.append(buffer, n);
  return text;
}

void ReplaceFileBytes(platform::Env& env, std::string_view path, std::string_view bytes,
                      std::string_view kept_edit_file) {
  std::string temporary;
  // The new file takes the old one's mode: a private pad stays private.
  const std::optional<platform::FileInfo> old = env.Stat(path);
  // The name is built on the path itself, "/log/new." giving "/log/new..", so the later rename
  // stays within one directory.
  std::unique_ptr<platform::RawFile> out = env.CreateUniqueFile(std::string(path) + ".", &temporary);
  if (!out) ExitProgram(WithKeptText(temporary + " がオープンできません", kept_edit_file));
  // The chain stops at the first failure, so no byte is written before the old mode is set.
  bool written = (!old || old->is_directory || out->SetPermissions(old->permissions)) &&
                 out->Write(bytes.data(), bytes.size()) == bytes.size() && out->Sync();
  out.reset();
  if (!written || !env.Rename(temporary, path)) {
    env.Remove(temporary);
    ExitProgram(WithKeptText(WriteFailed(path), kept_edit_file));
  }
}

}  // namespace tavi
