/*
 * Assembles the feedback mail link, encoding the subject and body but inserting the address as it
 * stands.
 */
#include "data/Config.h"

#include "platform/net/UrlEncoding.h"

namespace Zellory {

std::string Config::regularEmail() {
  return "mailto:" + emailAdress + "?subject=" + engine::UrlEncode(regularEmailSubject) +
         "&body=" + engine::UrlEncode(regularEmailBody);
}

}  // namespace Zellory
