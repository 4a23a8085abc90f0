// The entry point of every fuzz target: each input goes to the target's
// FuzzOne as text.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavi::fuzz::FuzzOne(tavi::fuzz::AsText(data, size));
  return 0;
}
