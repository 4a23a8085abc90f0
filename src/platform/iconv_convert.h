// The iconv loop both converters of the platform share: the whole input
// through one converter, with what cannot be converted left to the caller.
#ifndef TAVI_PLATFORM_ICONV_CONVERT_H_
#define TAVI_PLATFORM_ICONV_CONVERT_H_

#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace tavi::platform {

// Converts `in` through `cd` (reset first). At a sequence that does not
// convert, `failed`(offset in `in`, output so far) appends what stands for
// it and returns how many input bytes to step over (at least one).
template <typename Failed>
std::string IconvConvert(iconv_t cd, std::string_view in, Failed&& failed) {
  std::string out;
  out.reserve(in.size() * 3 / 2 + 8);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char buffer[1024];
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      size_t step = failed(static_cast<size_t>(src - in.data()), out);
      if (step == 0) step = 1;
      if (step > src_left) step = src_left;
      src += step;
      src_left -= step;
    }
  }
  return out;
}

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_ICONV_CONVERT_H_
