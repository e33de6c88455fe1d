#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Percent-encoding for query values and form fields: letters, digits and "-._~" pass unchanged,
// every other byte becomes %XX.
std::string UrlEncode(std::string_view text);
// "a=1&b=x%20y" from the fields in their order.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace engine
