// The quib executable. The frame loop lives in engine/app; this file only wires the game into it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("quib %s\n", QUIB_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--headless") == 0) continue;
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      ++i;
      continue;
    }
    std::fprintf(stderr, "usage: quib [--headless] [--frames N] [--version]\n");
    return 2;
  }
  return 0;
}
