#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

extern "C" {
void zellory_web_mount(const char* folder);
void zellory_web_flush();
void zellory_web_safe_insets(float* cssLeftTopRightBottom);
void zellory_web_listen(void (*shown)(void*, int), void (*back)(void*, int), void* context);
void zellory_web_unlock_audio();
void zellory_web_audio_shown(int shown);
void zellory_web_open(const char* url);
void zellory_web_closed();
void zellory_web_typing_listen(void (*typed)(void*, int), void (*ended)(void*, int), void* context);
void zellory_web_typing_start(const char* text, int limit);
void zellory_web_typing_stop();
}

namespace engine {
namespace {

// A CSS pixel on a phone is about a 160th of an inch, the density the drag threshold is tuned for.
constexpr float dpiPerPixelRatio = 160;
constexpr double slotSeconds = 1.0 / 60.0;  // one animation frame
constexpr double firstFrameSeconds = slotSeconds;
constexpr double soundSliceMilliseconds = 6;  // sound making between two frames, then it waits for the next
// Between the start's tasks, and before the first frame after them: the browser answers a waiting
// touch when its thread is idle, not between tasks that follow each other at once.
constexpr int startPauseMilliseconds = 8;
// Before the first part: the browser holds touches until the splash is on the screen.
constexpr int afterSplashMilliseconds = 40;

WebBackend& Owner(void* self) { return *static_cast<WebBackend*>(self); }

std::optional<Key> KeyOf(const EmscriptenKeyboardEvent& e) {
  struct Named {
    const char* name;
    Key key;
    bool repeats;
  };
  // Held Backspace and arrow keys act repeatedly, while a held Escape or Enter acts once.
  static constexpr Named keys[] = {{"Escape", Key::Cancel, false},
                                   {"Enter", Key::Enter, false},
                                   {"Backspace", Key::Backspace, true},
                                   {"ArrowLeft", Key::Left, true},
                                   {"ArrowRight", Key::Right, true}};
  for (const Named& k : keys)
    if (std::strcmp(e.key, k.name) == 0 && (k.repeats || !e.repeat)) return k.key;
  return std::nullopt;
}

// A key that types one character, read from the key name (UTF-8 of one code point).
char32_t TypedCharacter(const EmscriptenKeyboardEvent& e) {
  // Combinations with these modifiers are left to the browser as shortcuts.
  if (e.ctrlKey || e.metaKey || e.altKey) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(e.key);
  const std::size_t n = std::strlen(e.key);
  if (n == 1 && s[0] >= 0x20 && s[0] < 0x7f) return s[0];
  // Key names such as "F1" or "Tab" are ASCII and fail the lead byte tests here and below. The
  // bytes C3 A9 give 3 << 6 | 0x29, which is 0xE9.
  if (n == 2 && (s[0] & 0xe0) == 0xc0) return char32_t(s[0] & 0x1f) << 6 | (s[1] & 0x3f);
  if (n == 3 && (s[0] & 0xf0) == 0xe0) return char32_t(s[0] & 0x0f) << 12 | char32_t(s[1] & 0x3f) << 6 | (s[2] & 0x3f);
  return 0;
}

}  // namespace

WebBackend::WebBackend(Engine& engine) : engine_(engine) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // the renderer feathers its own edges
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  // The renderer needs no extension; asking the browser for each of them costs the start a fifth of a
  // second on a slow phone.
  attributes.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(canvasSelector, &attributes);
  if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    context_ = 0;
    Log::Error("No WebGL: the browser refused a WebGL 1 context");
    return;
  }
  renderer_ = std::make_unique<GlRenderer>();
  Layout();
  InstallCallbacks();
  Device::SetOpener([](const std::string& url) { zellory_web_open(url.c_str()); });
  ShareSheet::Use(&shareSheet_);
  engine_.SetPresenter(&WebBackend::Present, this);
}

WebBackend::~WebBackend() {
  // The loop stops first, so no frame can run on a backend being taken apart.
  emscripten_cancel_main_loop();
  ShareSheet::Use(nullptr);
  engine_.SetPresenter(nullptr, nullptr);
  // The renderer goes while the context its GL objects belong to still exists.
  renderer_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebBackend::MountStorage(const char* folder) { zellory_web_mount(folder); }

void WebBackend::FlushStorage() { zellory_web_flush(); }

void WebBackend::Layout() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(stageSelector, &width, &height);
  pixelRatio_ = float(emscripten_get_device_pixel_ratio());
  fit_ = CanvasFit::For(float(width), float(height), pixelRatio_);
  emscripten_set_element_css_size(canvasSelector, fit_.cssWidth, fit_.cssHeight);
  emscripten_set_canvas_element_size(canvasSelector, fit_.pixelWidth, fit_.pixelHeight);
  Screen::Set(fit_.pixelWidth, fit_.pixelHeight, dpiPerPixelRatio * pixelRatio_);
  // The insets are the window's; the canvas sits in it from the window's top left corner.
  float css[4] = {};
  zellory_web_safe_insets(css);
  const float sx = float(fit_.pixelWidth) / fit_.cssWidth, sy = float(fit_.pixelHeight) / fit_.cssHeight;
  const float side = (float(width) - fit_.cssWidth) / 2;
  Screen::safeInsets({std::max(0.f, css[0] - side) * sx, css[1] * sy, std::max(0.f, css[2] - side) * sx, css[3] * sy});
  engine_.Redraw();  // a resized canvas starts blank
}

// Scales CSS pixels to buffer pixels and turns y upwards. With a canvas 960 high and a buffer of
// 1920, a cssY of 100 becomes (960 - 100) * 2 = 1720.
Vec2 WebBackend::ToPixels(long cssX, long cssY) const {
  const float sx = fit_.pixelWidth / fit_.cssWidth, sy = fit_.pixelHeight / fit_.cssHeight;
  return {float(cssX) * sx, (fit_.cssHeight - float(cssY)) * sy};
}

void WebBackend::Shown(bool shown) {
  // Both the visibility event and the page's own hook report here, so a repeated report must do
  // nothing.
  if (shown == shown_) return;
  shown_ = shown;
  zellory_web_audio_shown(shown);
  if (!shown) {
    engine_.AppFocus(false);
    engine_.AppPause(true);
    FlushStorage();  // the page may not get another frame
  } else {
    // Returning undoes the steps of leaving in reverse order.
    engine_.AppPause(false);
    engine_.AppFocus(true);
    // Zero makes the next frame count as a first one, so the time away does not reach the game as
    // one long step.
    lastFrame_ = 0;
  }
}

void WebBackend::InstallCallbacks() {
  const auto touch = [](int type, const EmscriptenTouchEvent* e, void* self) -> EM_BOOL {
    WebBackend& b = Owner(self);
    for (int k = 0; k < e->numTouches; ++k) {
      const EmscriptenTouchPoint& t = e->touches[k];
      // The list also holds fingers that did not cause this event.
      if (!t.isChanged) continue;
      const Vec2 at = b.ToPixels(t.targetX, t.targetY);
      // One finger at a time drives the pointer. While touch_ holds its identifier, further
      // fingers are ignored; -1 means none.
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART && b.touch_ < 0) {
        b.touch_ = t.identifier;
        b.engine_.PointerDown(at);
      } else if (t.identifier == b.touch_ && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        b.engine_.PointerMove(at);
      } else if (t.identifier == b.touch_ && type != EMSCRIPTEN_EVENT_TOUCHSTART) {
        // Both a lifted and a cancelled touch end here, so a press is not left hanging.
        b.touch_ = -1;
        b.engine_.PointerUp(at);
      }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
  };
  emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, touch);

  const auto mouse = [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
    WebBackend& b = Owner(self);
    const Vec2 at = b.ToPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0 && !b.mouseDown_) {
      b.mouseDown_ = true;
      b.engine_.PointerDown(at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      // Moves are passed on with or without a pressed button.
      b.engine_.PointerMove(at);
    } else if ((type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) || type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
      // A release or leave without a press begun on the canvas is not the game's.
      if (!b.mouseDown_) return EM_FALSE;
      b.mouseDown_ = false;
      // The leave event lies outside the canvas, so the release uses the last position seen before
      // it.
      b.engine_.PointerUp(type == EMSCRIPTEN_EVENT_MOUSELEAVE ? b.lastMouse_ : at);
    }
    b.lastMouse_ = at;
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(canvasSelector, this, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(canvasSelector, this, EM_TRUE, mouse);
  emscripten_set_mouseleave_callback(canvasSelector, this, EM_TRUE, mouse);

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  [](int, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
                                    Engine& engine = Owner(self).engine_;
                                    const std::optional<Key> key = KeyOf(*e);
                                    // While the text box has the keys, only the back key is ours.
                                    if (Owner(self).typingIn_ && key != Key::Cancel) return EM_FALSE;
                                    if (key) {
                                      engine.KeyPressed(*key);
                                      // EM_TRUE suppresses the browser's own action for the key;
                                      // keys the game does not use return EM_FALSE and keep
                                      // theirs.
                                      return EM_TRUE;
                                    }
                                    if (const char32_t c = TypedCharacter(*e)) {
                                      engine.TextInput(c);
                                      return EM_TRUE;
                                    }
                                    return EM_FALSE;
                                  });

  const auto resized = [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
    Owner(self).Layout();
    return EM_FALSE;
  };
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, resized);
  emscripten_set_orientationchange_callback(this, EM_TRUE,
                                            [](int, const EmscriptenOrientationChangeEvent*, void* self) -> EM_BOOL {
                                              Owner(self).Layout();
                                              return EM_FALSE;
                                            });
  // Phones take WebGL away from pages in the background; on its return everything is made anew.
  emscripten_set_webglcontextlost_callback(canvasSelector, this, EM_TRUE, [](int, const void*, void* self) -> EM_BOOL {
    // The GL objects are gone with the context. Until Restore makes a new renderer, Present finds
    // none and draws nothing.
    Owner(self).renderer_.reset();
    return EM_TRUE;  // asks the browser to give it back
  });
  emscripten_set_webglcontextrestored_callback(canvasSelector, this, EM_TRUE,
                                               [](int, const void*, void* self) -> EM_BOOL {
                                                 Owner(self).Restore();
                                                 return EM_TRUE;
                                               });
  emscripten_set_visibilitychange_callback(this, EM_TRUE,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
                                             Owner(self).Shown(!e->hidden);
                                             return EM_FALSE;
                                           });
  zellory_web_listen([](void* self, int shown) { Owner(self).Shown(shown != 0); },
                     [](void* self, int) { Owner(self).engine_.KeyPressed(Key::Cancel); }, this);
  zellory_web_unlock_audio();
  zellory_web_typing_listen(
      [](void* self, int typed) {
        Engine& engine = Owner(self).engine_;
        // Zero stands for a deletion; other values are code points. The second callback, at the
        // end of typing, acts as Enter.
        if (typed == 0) {
          engine.KeyPressed(Key::Backspace);
        } else {
          engine.TextInput(char32_t(typed));
        }
      },
      [](void* self, int) { Owner(self).engine_.KeyPressed(Key::Enter); }, this);
}

// Runs after an engine frame and starts or stops the page's text entry only when the focused field
// has changed. The remembered pointer is compared but not dereferenced, so it may outlive its
// field.
void WebBackend::FollowTyping() {
  const InputField* field = EventSystem::Current().focused();
  if (field == typingIn_) return;
  typingIn_ = field;
  if (field) {
    zellory_web_typing_start(field->text().c_str(), int(field->characterLimit));
  } else {
    zellory_web_typing_stop();
  }
}

void WebBackend::Restore() {
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("WebGL came back but cannot be used; nothing is drawn");
    return;
  }
  // The context handle stays the same, but its old GL objects do not come back, so the renderer is
  // built from the start.
  renderer_ = std::make_unique<GlRenderer>();
  engine_.Redraw();
}

void WebBackend::Present(const DrawList& list, void* self) {
  if (GlRenderer* renderer = Owner(self).renderer_.get()) renderer->Draw(list);
}

void WebBackend::StartInParts(std::function<bool()> part, std::function<void(DrawList&)> splash) {
  startPart_ = std::move(part);
  splash_ = std::move(splash);
}

void WebBackend::DrawSplash() {
  DrawList list;
  splash_(list);
  if (renderer_) renderer_->Draw(list);
}

void WebBackend::StartPart(void* self) {
  WebBackend& b = Owner(self);
  if (!b.startPart_) {
    emscripten_set_main_loop_arg(&WebBackend::Frame, self, 0, EM_FALSE);
    return;
  }
  if (b.startPart_()) {
    b.DrawSplash();  // anew as each part leaves it, so a canvas resized meanwhile shows it too
  } else {
    b.startPart_ = {};
    b.splash_ = {};
  }
  emscripten_async_call(&WebBackend::StartPart, self, startPauseMilliseconds);
}

void WebBackend::Frame(void* self) {
  WebBackend& b = Owner(self);
  if (b.closed_) return;
  WebShareSheet::Poll();
  const double now = emscripten_get_now();
  double seconds = b.lastFrame_ > 0 ? (now - b.lastFrame_) / 1000.0 : firstFrameSeconds;
  if (!b.woken_ && !b.hookBusy_ && seconds < b.engine_.SecondsToNextFrame() - slotSeconds / 2) {
    b.idled_ = true;
    return;
  }
  if (b.idled_) {
    // The time let pass is not a stall: the clock passes it on, and the frame itself is one slot.
    b.engine_.PassIdleTime(seconds - std::min(seconds, slotSeconds));
    seconds = std::min(seconds, slotSeconds);
  }
  b.idled_ = b.woken_ = false;
  b.lastFrame_ = now;
  b.hookBusy_ = b.hook_ && b.hook_();
  b.engine_.Frame(float(seconds), b.shown_);
  b.FollowTyping();
  FlushStorage();
  if (!b.makingSounds_ && AudioClip::pendingCount() > 0) {
    b.makingSounds_ = true;
    emscripten_async_call(&WebBackend::MakeSounds, &b, 0);
  }
  if (b.engine_.quitRequested()) {
    // A page cannot close itself: the game is put away as on quitting, and the page says so.
    b.closed_ = true;
    b.engine_.AppQuit();
    FlushStorage();
    emscripten_cancel_main_loop();
    zellory_web_closed();
  }
}

void WebBackend::MakeSounds(void* self) {
  WebBackend& b = Owner(self);
  const double until = emscripten_get_now() + soundSliceMilliseconds;
  bool more = false;
  while ((more = AudioLoader::RunSlice()) && emscripten_get_now() < until) {
  }
  // Slices go on in tasks of their own, so frames and touches come between them.
  b.makingSounds_ = more && !b.closed_;
  if (b.makingSounds_) emscripten_async_call(&WebBackend::MakeSounds, self, 0);
}

void WebBackend::Run() {
  if (!isOpen()) return;
  if (!startPart_) {
    emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, EM_FALSE);
    return;
  }
  // The parts run in tasks of their own rather than in animation frames, which the browser would
  // run back to back ahead of waiting touches; the first waits for the splash to be shown, as the
  // browser holds touches until the page's first frame is.
  DrawSplash();
  emscripten_async_call(&WebBackend::AfterSplash, this, -1);
}

void WebBackend::AfterSplash(void* self) {
  WebBackend& b = Owner(self);
  // The second animation frame comes once the splash is shown.
  if (!b.splashShown_) {
    b.splashShown_ = true;
    emscripten_async_call(&WebBackend::AfterSplash, self, -1);
    return;
  }
  emscripten_async_call(&WebBackend::StartPart, self, afterSplashMilliseconds);
}

}  // namespace engine
