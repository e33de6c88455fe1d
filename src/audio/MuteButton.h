#pragma once
#include "audio/AudioType.h"
#include "buttons/SingleButton.h"

namespace Zellory {

// Switches the sound effects or the music on and off and shows whether they are audible.
class MuteButton : public SingleButton {
 public:
  AudioType type = AudioType::SOUNDS;

  void Click() override;
  bool GetValue() const override;
  void Listen(bool listen);

 protected:
  void Start() override;
};

}  // namespace Zellory
