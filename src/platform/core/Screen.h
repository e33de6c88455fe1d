#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// Bands along the screen's edges that a notch, rounded corners or the system's gesture bar may cover.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;  // pixels
  bool operator==(const ScreenInsets&) const = default;
};

// The drawable surface in pixels (origin bottom left, y up), its density and its safe insets.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static ScreenOrientation orientation() {
    return height_ >= width_ ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
  }
  // Frames per second the game asks for; the window paces its loop by it.
  static int targetFrameRate() { return targetFrameRate_; }
  static void targetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
  static void Set(int w, int h, float dpi) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    dpi_ = dpi;
  }
  static ScreenInsets safeInsets() { return safeInsets_; }
  static void safeInsets(ScreenInsets insets) { safeInsets_ = insets; }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline float dpi_ = 160;
  static inline int targetFrameRate_ = 60;
  static inline ScreenInsets safeInsets_{};
};

}  // namespace engine
