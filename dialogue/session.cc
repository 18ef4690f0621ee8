/*
 * Drives the dialogue; InputEnded is the endless loop's normal way out, while OutputFailed passes
 * through to the caller.
 */
#include "dialogue/session.h"

#include "core/printing.h"
#include "dialogue/main_menu.h"
#include "dialogue/welcome_screen.h"

namespace torvex {

void run_session(Console& console) {
  try {
    show_welcome(console);
    for (;;) main_menu(console);
  } catch (const InputEnded&) {
    new_line(console.out());
    console.flush();
  }
}

}  // namespace torvex
