/*
 * Opens appLink on a press; while it is empty, a press does nothing.
 */
#include "share/AppLinkButton.h"

#include "share/Links.h"

namespace Zellory {

void AppLinkButton::Click() { Links::Open(appLink); }

}  // namespace Zellory
