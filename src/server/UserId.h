#pragma once
#include <string>

namespace server {

// A new account id: 24 letters and digits from the system's random source (about 142 bits), so ids
// can be neither guessed nor counted through.
std::string NewUserId();

}  // namespace server
