#pragma once
#include <string>

// The private data folder of this test program, made before the first test.
struct TestDataFolder {
  static inline std::string path;
};
