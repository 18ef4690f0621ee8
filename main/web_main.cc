// TORVEX in a web page: the same dialogue on the page's terminal. The page
// starts a new module for each session and hears of its end.

#include "console/web_console.h"
#include "dialogue/session.h"

int main() {
  torvex::WebConsole console;
  torvex::run_session(console);
  console.end_session();
  return 0;
}
