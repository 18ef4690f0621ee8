/*
 * Writes the greeting in stages, paced by console pauses, then blocks on a single raw character.
 */
#include "dialogue/welcome_screen.h"


#include "console/readings.h"
#include "core/printing.h"

namespace torvex {

void show_welcome(Console& console) {
  using std::chrono::milliseconds;
  TextOutput& out = console.out();
  out << "\nKalkulator liczb zespolonych TORVEX 2015. Witaj.\n\n";
  console.pause(milliseconds(500));
  out << "Podstawowe informacje: liczba zespolona to liczba postaci\n"
         "a+bi, gdzie a, b sa liczbami rzeczywistymi.\n"
         "a nazywamy czescia rzeczywista, b czescia urojona.\n"
         "Ulamki w programie wpisujemy w taki sposob, ze czesc calkowita\n"
         "oddzielamy od czesci ulamkowej kropka (nie przecinkiem!).\n\n"
         "Ladowanie.";
  // The pause comes before each dot and, on the standard console, flushes the previous one, so
  // they appear singly over 5 seconds. The text above already ends in a dot, which makes eleven.
  for (int dot = 0; dot < 10; ++dot) {
    console.pause(milliseconds(500));
    out << '.';
  }
  new_line(out);
  out << "Wcisnij enter, aby kontynuowac.";
  // One character only: the rest of the line is the main menu's input.
  read_raw_char(console);
}

}  // namespace torvex
