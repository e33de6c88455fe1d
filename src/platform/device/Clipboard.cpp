/*
 * Keeps the last text in one function-local state and passes it to the writer, if one is set,
 * after storing it.
 */
#include "platform/device/Clipboard.h"

#include <utility>

namespace engine {
namespace {

struct State {
  std::string text;
  Clipboard::Writer writer;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
  state().text = text;
  if (state().writer) state().writer(text);
}

const std::string& Clipboard::Text() { return state().text; }

void Clipboard::SetWriter(Writer writer) { state().writer = std::move(writer); }

}  // namespace engine
