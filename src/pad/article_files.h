// The two temporary files of every writer: the `edit file` the user writes
// the text in and the `formatted file` that goes into the pad as the body.
// A writer creates the first, deletes both on every way out but a fatal
// stop, and a fatal stop names the edit file, the user's only copy of what
// was typed, in its message.
#ifndef TAVI_PAD_ARTICLE_FILES_H_
#define TAVI_PAD_ARTICLE_FILES_H_

#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/env.h"

namespace tavi {

// Creates the edit file empty (or empties it); a failure ends the program
// with "<path> がオープンできません".
void CreateEmptyEditFile(platform::Env& env, const Settings& settings);
void RemoveArticleFiles(platform::Env& env, const Settings& settings);

// The message of a fatal stop that leaves the text in the edit file (the
// message as it is when no edit file is named).
std::string WithKeptText(std::string_view message, std::string_view edit_file);

// The whole file, read in `mode` ("rt": CR LF as LF, up to a 1Ah byte; "rb":
// the bytes); a failure to open it ends the program.
std::string ReadWholeFile(platform::Env& env, std::string_view path, std::string_view mode);
// Replaces the file's bytes whole: written beside it with its permission
// bits, synced and renamed over it, so that a failure (a full disk) leaves
// it as it was. A failure
// ends the program, naming the edit file kept.
void ReplaceFileBytes(platform::Env& env, std::string_view path, std::string_view bytes,
                      std::string_view kept_edit_file);

}  // namespace tavi

#endif  // TAVI_PAD_ARTICLE_FILES_H_
