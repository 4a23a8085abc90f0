// The order of the tables, duplicate removal.
//
// Articles go by board number, note number and response number; copies of
// one article by the later log stamp, then the greater log offset. Mails and
// topics go by date; copies by the earlier log stamp, then the smaller
// offset. A progress mark is drawn whenever two records tie on their primary
// keys.
#ifndef TAVI_LOGINDEX_INDEX_ORDER_H_
#define TAVI_LOGINDEX_INDEX_ORDER_H_

#include "logindex/log_index.h"
#include "logindex/scan_context.h"

namespace tavi::logindex {

// Sorts the three tables in place, stably: records that compare equal keep
// their order. A table in order costs one look at each record. Otherwise the
// records go by a radix sort of their primary keys, each run of equal keys
// then put in order by the comparison; when the saved, sorted part in front
// is most of the table, only the appended rest is sorted so and merged in.
void SortIndex(LogIndex& index, ProgressMarks& progress);

// Of every run of articles with equal board, note and response numbers,
// keeps the first (the copy from the newest log, captured last).
void RemoveDuplicateArticles(LogIndex& index);

}  // namespace tavi::logindex

#endif  // TAVI_LOGINDEX_INDEX_ORDER_H_
