#include "data/Config.h"

#include "share/Links.h"

namespace Zellory {

std::string Config::regularEmail() {
  return "mailto:" + emailAdress + "?subject=" + Links::MailEncode(regularEmailSubject) +
         "&body=" + Links::MailEncode(regularEmailBody);
}

}  // namespace Zellory
