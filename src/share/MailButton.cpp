#include "share/MailButton.h"

#include "data/Config.h"
#include "share/Links.h"
#include "share/ProductPages.h"

namespace Zellory {

// Without a feedback address a mail would have no recipient: the about page says how to reach us.
void MailButton::Click() {
  if (Config::emailAdress.empty()) {
    Links::Open(ProductPages::Link(ProductPages::contact), "No feedback address and no about page available!");
    return;
  }
  Links::Open(Config::regularEmail());
}

}  // namespace Zellory
