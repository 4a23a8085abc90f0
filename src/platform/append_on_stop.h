// The bytes that must still reach a file when a signal ends the program
// (SIGTERM, or SIGHUP when its terminal is closed): the pad's open record
// gets the "." line that closes it, so that the macro system does not read
// the next session's record as more of it.
//
// One request at a time, held in fixed memory so that the signal handler
// only opens, checks, writes, syncs and closes. The request carries the
// file's size when it was made: the handler appends only to a file of
// exactly that size, so a record written since (which makes its own
// request), or a file changed or removed by another program, is left alone.
#ifndef TAVI_PLATFORM_APPEND_ON_STOP_H_
#define TAVI_PLATFORM_APPEND_ON_STOP_H_

#include <cstdint>
#include <string_view>

namespace tavi::platform {

// `native_path` is the file's name as the system takes it. A path or bytes
// too long for the memory held make no request (the one before is dropped).
void RequestAppendOnStop(std::string_view native_path, std::string_view bytes, uint64_t size);
void CancelAppendOnStop();

// Carries the request out; safe in a signal handler. The file is opened
// without following a link and never created.
void AppendOnStop();

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_APPEND_ON_STOP_H_
