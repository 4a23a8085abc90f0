// The one list that exists at a time, shared by the note, response, mail and
// topic lists: which list it is and for what (its cache key), each row's
// article and 80-byte text, and where the view stands in it. The row texts
// live in one block, so that a child process can have the memory (they are
// moved out whole with the other large blocks).
#ifndef TAVI_VIEWS_LIST_STORAGE_H_
#define TAVI_VIEWS_LIST_STORAGE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/memory_services.h"

namespace tavi {

inline constexpr size_t kListRowTextBytes = 80;
inline constexpr uint8_t kNoCachedBoard = 255;
inline constexpr uint16_t kNoCachedNote = 0x7FFF;

enum class ListKind : uint8_t { kNone, kNotes, kResponses, kMails, kTopics };

struct ListStorage {
  ListKind kind = ListKind::kNone;  // the valid flag: which list is stored
  uint8_t cached_board = kNoCachedBoard;
  uint16_t cached_note = kNoCachedNote;
  std::vector<uint32_t> row_articles;  // per row: its record (for a note: its first article)
  ParagraphBlock texts;                // row_count rows of 80 bytes, NUL-terminated
  size_t row_count = 0;
  size_t top_row = 0;
  int cursor_line = 0;  // relative to the top row

  std::string_view RowText(size_t row) const {
    const char* p = reinterpret_cast<const char*>(texts.data()) + row * kListRowTextBytes;
    size_t n = 0;
    while (n < kListRowTextBytes && p[n] != '\0') ++n;
    return std::string_view(p, n);
  }
};

// Forgets the stored list and gives its block back.
inline void InvalidateList(ListStorage& list) {
  list.kind = ListKind::kNone;
  list.cached_board = kNoCachedBoard;
  list.cached_note = kNoCachedNote;
  list.row_articles.clear();
  list.row_articles.shrink_to_fit();
  if (list.row_count != 0) ReleaseParagraphs(list.texts);
  list.row_count = 0;
}

// Forgets the stored list when it goes out of scope: a reading loop holds
// one, so that the list is released however the loop is left.
class ListRelease {
 public:
  explicit ListRelease(ListStorage& list) : list_(list) {}
  ~ListRelease() { InvalidateList(list_); }
  ListRelease(const ListRelease&) = delete;
  ListRelease& operator=(const ListRelease&) = delete;

 private:
  ListStorage& list_;
};

}  // namespace tavi

#endif  // TAVI_VIEWS_LIST_STORAGE_H_
