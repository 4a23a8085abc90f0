#include <string>
#include <vector>

#include "platform/locale_codec.h"
#include "platform/posix_env.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  tavi::platform::TakeCharacterLocale();
  tavi::platform::PosixEnv env;
  std::vector<std::string> args;
  // An argument may be a log path: kept so that it opens the file it names.
  for (int i = 1; i < argc; ++i) args.push_back(env.codec().NameFromLocale(argv[i]));
  return tavi::RunProgram(env, args);
}
