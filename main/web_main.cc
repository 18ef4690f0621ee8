// TORVEX in a web page: the same dialogue in the page's transcript and input
// line. The page starts a new module for each session and hears of its end.

#include "console/web_console.h"
#include "dialogue/session.h"

int main() {
  torvex::WebConsole console;
  torvex::run_session(console);
  console.end_session();
  return 0;
}
