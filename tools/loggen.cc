// tavi_loggen: writes a generated net of capture logs into a directory.
//
//   tavi_loggen --dir DIR [--netid pc] [--dialect default|UPSYSTEM]
//               [--seed N] [--days N] [--connections N] [--boards N]
//               [--articles N] [--mails N] [--topics N] [--body-lines N]
//               [--host-forms] [--largest] [--next BYTES FILE]
//
// --dialect writes the logs in the form of that `upsystem` (default: the
// form of KTXmmm and most others).
// --host-forms writes mails and topics in the full forms the host shows
// (the mail and topic readers need them) and puts file mails among the mails.
// --largest is the biggest net the limits allow (LargestNet); give it first,
// the options after it change it. --next also writes the next
// connection of the same net, about BYTES long, to FILE (not into DIR).
// Each log's modification time is set to the end of its last connection.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/log_generator.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tavi_loggen --dir DIR [--netid ID] [--dialect default|UPSYSTEM]\n"
               "       [--seed N] [--days N] [--connections N] [--boards N] [--articles N]\n"
               "       [--mails N] [--topics N] [--body-lines N] [--host-forms] [--largest]\n"
               "       [--next BYTES FILE]\n");
  return 2;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  tavi::logindex::NetShape shape;
  std::string dir;
  long next_bytes = 0;
  std::string next_file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    auto number = [&]() { return std::atoi(value().c_str()); };
    if (a == "--dir") {
      dir = value();
    } else if (a == "--netid") {
      shape.netid = value();
    } else if (a == "--dialect") {
      std::string d = value();
      if (const tavi::Dialect* row = tavi::DialectNamed(d)) {
        shape.dialect = row->id;
      } else if (d != "default") {
        return Usage();
      }
    } else if (a == "--seed") {
      shape.seed = static_cast<uint32_t>(number());
    } else if (a == "--days") {
      shape.days = number();
    } else if (a == "--connections") {
      shape.connections_per_day = number();
    } else if (a == "--boards") {
      shape.boards = number();
    } else if (a == "--articles") {
      shape.articles = number();
    } else if (a == "--mails") {
      shape.mails = number();
    } else if (a == "--topics") {
      shape.topics = number();
    } else if (a == "--body-lines") {
      shape.body_lines = number();
    } else if (a == "--host-forms") {
      shape.host_forms = true;
    } else if (a == "--largest") {
      shape = tavi::logindex::LargestNet();
    } else if (a == "--next") {
      next_bytes = std::atol(value().c_str());
      next_file = value();
    } else {
      return Usage();
    }
  }
  if (dir.empty() || shape.days * shape.connections_per_day > 255) return Usage();

  tavi::logindex::LogGenerator generator(shape);
  std::filesystem::create_directories(dir);
  for (const auto& log : generator.GenerateNet()) {
    std::filesystem::path path = std::filesystem::path(dir) / log.name;
    if (!Write(path, log.text)) {
      std::fprintf(stderr, "tavi_loggen: cannot write %s\n", path.c_str());
      return 1;
    }
    auto when = std::chrono::sys_seconds(std::chrono::seconds(log.time));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
  }
  const auto& t = generator.truth();
  std::printf("%zu articles (%zu captured), %zu mails (%zu file mails), %zu topics, %zu boards\n",
              t.articles, t.captured, t.mails, t.file_mails, t.topics, t.boards);
  if (next_bytes > 0 && !Write(next_file, generator.NextConnection(static_cast<size_t>(next_bytes)))) {
    std::fprintf(stderr, "tavi_loggen: cannot write %s\n", next_file.c_str());
    return 1;
  }
  return 0;
}
