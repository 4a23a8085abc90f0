#include "views/mail_topic_list_view.h"

#include <algorithm>

#include "screen/screen.h"
#include "views/list_building.h"
#include "views/list_key_loop.h"
#include "views/list_screen.h"
#include "views/net_search.h"

namespace tavi {

Command MailTopicList(ViewParts& parts, const RecordViews& kind) {
  Screen& screen = parts.screen;
  ListStorage& list = parts.list;
  ListScreen view(screen, list, kind.name, kind.list_header, kind.is_new);
  // The cursor on the current record.
  auto place_cursor = [&] {
    list.top_row = 0;
    long last = static_cast<long>(kind.count) - 1;
    kind.current = std::clamp(kind.current, 0L, std::max(last, 0L));
    // The row of record i is row i.
    list.cursor_line = list.row_count == 0 ? 0 : static_cast<int>(kind.current);
  };
  // The list built unless it is stored, and shown as soon as the rows of
  // its first page are read.
  auto enter = [&] {
    if (list.kind != kind.list_kind) {
      FirstPage first = view.ShownFirstPage([&](ListStorage&) {
        place_cursor();
        return static_cast<size_t>(list.cursor_line);
      });
      kind.build(ListBuilding{screen.env, screen.settings, screen.line, parts.index}, list, &first);
    }
    place_cursor();
  };
  enter();
  ListKeys keys{
      .help_topic = "index",
      .pick = [&](size_t record) { kind.current = static_cast<long>(record); },
      .jump = [&](long number) {
        std::optional<size_t> found = kind.list_find(number);
        if (found) kind.current = static_cast<long>(*found);
        return found.has_value();
      },
      .act = [&](Command command) {
        switch (command) {
          case Command::L:
          case Command::new_f:
            if (!view.empty()) {
              size_t at = view.CursorArticle();
              while (at < kind.count && !kind.is_new(at)) ++at;
              kind.current = static_cast<long>(at);
            }
            return ListStep::kLeave;
          case Command::write:
            return kind.list_write() ? ListStep::kDraw : ListStep::kStay;
          case Command::search: {
            SearchScope scope =
                kind.kind == RecordKind::kMail ? SearchScope::Mails() : SearchScope::Topics();
            if (NetSearch(parts, scope) == Command::top) return ListStep::kTop;
            // The hits' readers may have used the list storage for other lists.
            enter();
            return ListStep::kDraw;
          }
          default:
            return ListStep::kCommon;
        }
      },
  };
  return RunListKeys(screen, view, keys, parts.common_command);
}

}  // namespace tavi
