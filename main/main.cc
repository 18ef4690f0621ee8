// torvex: an interactive calculator for complex numbers. Command-line arguments
// are ignored; the dialogue runs until the input ends.
//
// Whatever ends it otherwise ends it with one line on standard error and
// status 1, after what was written so far has been flushed where it can be.

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "console/stdio_console.h"
#include "dialogue/session.h"
#include "numerics/base/thread_arithmetic.h"

namespace {

// "torvex: what", and ": detail" after it when there is one.
void report(const char* what, const char* detail = nullptr) {
  if (detail != nullptr) {
    std::fprintf(stderr, "torvex: %s: %s\n", what, detail);
  } else {
    std::fprintf(stderr, "torvex: %s\n", what);
  }
}

const char* reason(int error) { return error != 0 ? std::strerror(error) : nullptr; }

// The text the dialogue wrote before it failed still goes out, if it can.
void flush_what_was_written(torvex::StdioConsole& console) {
  try {
    console.flush();
  } catch (const torvex::OutputFailed&) {
    // Its own failure is not the one to report.
  }
}

}  // namespace

int main() {
  // Every digit rests on the processor rounding to nearest at full precision;
  // a start that left it otherwise would print other digits, not fail.
  if (!torvex::ArithmeticSettings::of_this_thread().as_the_numerics_assume()) {
    report("blad wewnetrzny", "procesor nie zaokragla tak, jak zakladaja obliczenia");
    return 1;
  }
  torvex::StdioConsole console;
  try {
    torvex::run_session(console);
    return 0;
  } catch (const torvex::OutputFailed& failure) {
    report("nie mozna pisac na standardowe wyjscie", reason(failure.error));
  } catch (const torvex::InputFailed& failure) {
    flush_what_was_written(console);
    report("nie mozna czytac standardowego wejscia", reason(failure.error));
  } catch (const std::bad_alloc&) {
    flush_what_was_written(console);
    report("brak pamieci");
  } catch (const std::exception& failure) {
    flush_what_was_written(console);
    report("blad wewnetrzny", failure.what());
  } catch (...) {
    flush_what_was_written(console);
    report("blad wewnetrzny");
  }
  return 1;
}
