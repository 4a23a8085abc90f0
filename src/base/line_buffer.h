// The shared line buffer: the current line of a text file without its line
// end, at most 255 bytes. Prompts type into it too, so its content lasts only
// until the next read or prompt.
#ifndef TAVI_BASE_LINE_BUFFER_H_
#define TAVI_BASE_LINE_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tavi {

class LineBuffer {
 public:
  static constexpr size_t kCapacity = 255;

  std::string_view view() const { return {data_, length_}; }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  const char* c_str() const { return data_; }

  // Stores at most kCapacity bytes of text.
  void Assign(std::string_view text) {
    length_ = text.size() < kCapacity ? text.size() : kCapacity;
    std::memcpy(data_, text.data(), length_);
    data_[length_] = '\0';
  }

 private:
  friend class File;
  char data_[kCapacity + 1] = {};
  size_t length_ = 0;
};

// Removes leading and trailing spaces and tabs.
inline std::string_view TrimBlanks(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(" \t");
  return text.substr(b, e - b + 1);
}
inline void TrimBlanks(std::string& text) { text = std::string(TrimBlanks(std::string_view(text))); }

}  // namespace tavi

#endif  // TAVI_BASE_LINE_BUFFER_H_
