// Looking up a variable in the process environment's NAME=VALUE entries.
#ifndef TAVI_PLATFORM_ENVIRONMENT_H_
#define TAVI_PLATFORM_ENVIRONMENT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi::platform {

// The value of NAME (after the first "="), or nullopt when it is absent.
std::optional<std::string> FindEnvironmentValue(const std::vector<std::string>& environment,
                                                std::string_view name);

}  // namespace tavi::platform

#endif  // TAVI_PLATFORM_ENVIRONMENT_H_
