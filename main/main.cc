// torvex: an interactive calculator for complex numbers. Command-line arguments
// are ignored; the dialogue runs until the input ends.

#include <cstdio>
#include <cstring>

#include "console/stdio_console.h"
#include "dialogue/session.h"

int main() {
  torvex::StdioConsole console;
  try {
    torvex::run_session(console);
  } catch (const torvex::OutputFailed& failure) {
    if (failure.error != 0) {
      std::fprintf(stderr, "torvex: nie mozna pisac na standardowe wyjscie: %s\n",
                   std::strerror(failure.error));
    } else {
      std::fprintf(stderr, "torvex: nie mozna pisac na standardowe wyjscie\n");
    }
    return 1;
  }
  return 0;
}
