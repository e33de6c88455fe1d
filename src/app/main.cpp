#include <iostream>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  Zellory::Options options;
  if (auto exit = options.Parse(argc, argv)) return *exit;
  Zellory::App app(options, std::cout);
  return app.RunHeadless();
}
