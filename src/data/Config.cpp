#include "data/Config.h"

namespace Zellory {

std::string Config::regularEmail() {
  return "mailto:" + emailAdress + "?subject=" + regularEmailSubject + "&body=" + regularEmailBody;
}

}  // namespace Zellory
