#pragma once
#include "buttons/SingleButton.h"

namespace Zellory {

// Opens the feedback mail.
class MailButton : public SingleButton {
 public:
  void Click() override;
};

}  // namespace Zellory
