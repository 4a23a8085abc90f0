// The generated nets the fuzz targets run over and their seeds are made of.
#ifndef TAVI_FUZZ_FUZZ_NETS_H_
#define TAVI_FUZZ_FUZZ_NETS_H_

#include <cstdint>

#include "testing/log_generator.h"

namespace tavi::fuzz {

// A small net in one dialect: two days of two connections, a few boards,
// short articles, so that a seed is a few kilobytes.
inline logindex::NetShape SmallNet(UpSystem dialect, uint32_t seed) {
  return {.seed = seed, .dialect = dialect, .days = 2, .connections_per_day = 2, .boards = 3,
          .articles = 24, .mails = 3, .topics = 2, .body_lines = 3};
}

// The logs that lie beside the index the index target loads: the index
// seeds are what scans of these logs saved.
inline logindex::NetShape IndexTargetNet() { return SmallNet(UpSystem::KTXmmm, 7); }

}  // namespace tavi::fuzz

#endif  // TAVI_FUZZ_FUZZ_NETS_H_
