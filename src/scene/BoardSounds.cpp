/*
 * Looks up the board's clips by name in the shared SoundLibrary; the struct holds plain pointers
 * and owns none of them.
 */
#include "scene/BoardSounds.h"

#include "audio/SoundLibrary.h"

namespace Zellory {

BoardSounds BoardSounds::FromLibrary() {
  const SoundLibrary& library = SoundLibrary::Shared();
  BoardSounds s;
  s.appear = library.Find("appear");
  s.merge = library.Find("merge");
  s.click = library.Find("click");
  s.clear = library.Find("clear");
  s.undo = library.Find("undo");
  s.rotate = library.Find("rotate");
  return s;
}

}  // namespace Zellory
