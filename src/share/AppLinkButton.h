#pragma once
#include <string>

#include "buttons/SingleButton.h"

namespace Zellory {

// Opens the app link.
class AppLinkButton : public SingleButton {
 public:
  std::string appLink;  // empty as shipped

  void Click() override;
};

}  // namespace Zellory
