/*
 * Opens what Config::regularEmail returns; an empty result does nothing.
 */
#include "share/MailButton.h"

#include "data/Config.h"
#include "share/Links.h"

namespace Zellory {

void MailButton::Click() { Links::Open(Config::regularEmail()); }

}  // namespace Zellory
