#include "data/Config.h"

#include "platform/device/Url.h"

namespace Zellory {

std::string Config::regularEmail() {
  return "mailto:" + emailAdress + "?subject=" + engine::Url::Encode(regularEmailSubject) +
         "&body=" + engine::Url::Encode(regularEmailBody);
}

}  // namespace Zellory
