/*
 * Keeps a label showing the translation of an id, in a font size that fits the label's box. Set,
 * Id, enabling and a language change all end in Refresh, which looks up the text, fills in the
 * arguments, hands the result to the label and then fits the font to it. Refresh does nothing
 * while there is no label or the id is empty.
 */
#include "platform/localization/LocalizedText.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/localization/Localization.h"
#include "platform/render/TextMeasure.h"
#include "platform/ui/Text.h"

namespace engine {

void LocalizedText::Id(std::string_view newId, std::vector<std::string> newArgs) {
  id.assign(newId);
  args = std::move(newArgs);
  Refresh();
}

void LocalizedText::Refresh() {
  Text* label = GetComponent<Text>();
  if (!label || id.empty()) return;
  // Remembered once, because label->fontSize is overwritten below: fitting from an already shrunk
  // size would keep a later, shorter text small.
  if (maxFontSize <= 0) maxFontSize = label->fontSize;
  const std::string& text = Localization::Get(id, language);
  label->text(args.empty() ? text : Localization::Fill(text, args));
  label->fontSize = FitFontSize(label->text(), maxFontSize, label->bold, transform().size());
}

float LocalizedText::FitFontSize(std::string_view text, float fontSize, bool bold, Vec2 box) {
  const float width = TextMeasure::Width(text, fontSize, bold);
  const float height = float(TextMeasure::LineCount(text) - 1) * TextMeasure::LineHeight(fontSize, bold) +
                       TextMeasure::Ascent(fontSize, bold) + TextMeasure::Descent(fontSize, bold);
  float scale = 1;
  // Text 400 wide in a box 200 wide gives scale 0.5, so size 40 becomes 20. The smaller of the two
  // scales wins.
  if (width > box.x && width > 0) scale = std::min(scale, box.x / width);
  if (height > box.y && height > 0) scale = std::min(scale, box.y / height);
  return fontSize * scale;
}

void LocalizedText::Set(Text& label, std::string_view newId, std::vector<std::string> newArgs) {
  LocalizedText* localized = label.GetComponent<LocalizedText>();
  if (!localized) localized = &label.gameObject().AddComponent<LocalizedText>();
  localized->Id(newId, std::move(newArgs));
}

void LocalizedText::OnEnable() {
  Localization::OnLanguageChanged.Add(this, &LocalizedText::Refresh);
  Refresh();
}

void LocalizedText::OnDisable() { Localization::OnLanguageChanged.RemoveAll(this); }

}  // namespace engine
