#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {

class Text;

// Shows the translation of a string id in the text label on the same object, again whenever the
// language changes while the label is active, and shrinks the font so the text fits the label's box.
class LocalizedText : public Component {
 public:
  std::string id;
  std::vector<std::string> args;  // fill "{0}", "{1}", ... of the text
  std::string language;           // shows this language instead of the current one when set
  float maxFontSize = 0;          // the label's font size when first shown, unless set

  void Id(std::string_view newId, std::vector<std::string> newArgs = {});
  void Refresh();
  // The font size at which `text` fits a box of `box` units, at most `fontSize`.
  static float FitFontSize(std::string_view text, float fontSize, bool bold, Vec2 box);
  // Gives `label` the text of `id`, through its own LocalizedText (added when it has none).
  static void Set(Text& label, std::string_view id, std::vector<std::string> args = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
