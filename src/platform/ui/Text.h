#pragma once
#include <string>
#include <string_view>

#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A UTF-8 text label.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void text(std::string_view t) {
    if (t != text_) text_.assign(t);
  }
  float fontSize = 48;
  bool bold = false;
  bool underline = false;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  bool shrinkToFit = false;  // a line wider than the rectangle is drawn smaller, never larger

  void Populate(DrawList& list, const Affine2& xf, Vec2 size, float alpha) const override;

 private:
  std::string text_;
};

}  // namespace engine
