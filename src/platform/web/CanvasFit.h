#pragma once

namespace engine {

// Where the game's canvas goes in a browser window: the whole window while it is portrait; a
// landscape window gets a centred portrait strip of the design's shape, with bars left and right.
struct CanvasFit {
  static constexpr float designAspect = 1080.f / 1920.f;  // width over height

  float cssWidth = 0, cssHeight = 0;    // the canvas element, in CSS pixels
  int pixelWidth = 1, pixelHeight = 1;  // its drawing buffer, in device pixels

  static CanvasFit For(float windowWidth, float windowHeight, float devicePixelRatio);
};

}  // namespace engine
