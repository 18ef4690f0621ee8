#pragma once
// Texts that many dialogue transcripts contain, written out once.

#include <string>
#include <string_view>

namespace torvex::testing {

inline const std::string kFormQuestion =
    "W jakiej postaci chcesz wpisac liczbe? Wpisz odpowiedni numerek i zatwierdz enterem.\n"
    "1 - postac algebraiczna;\n"
    "2 - postac trygonometryczna;\n"
    "3 - postac wykladnicza.\n";
inline const std::string kWrongForm = "Musisz wybrac 1, 2 lub 3.\n<500ms>";
inline const std::string kPiQuestion =
    "\nCzy chcesz podac kat jako wielokrotnosc pi?\n"
    "Wpisz 1, by potwierdzic; 0, by zanegowac. Zatwierdz enterem.\n";
inline const std::string kRefused = "Niepoprawna liczba. Wpisz ja ponownie.\n";

// The whole algebraic entry of a number that prints as `shown`.
inline std::string algebraic_entry(std::string_view shown) {
  return kFormQuestion + "Podaj czesc rzeczywista.\n\nPodaj czesc urojona.\nOto twoja liczba: " +
         std::string(shown) + ".\n";
}

// A text typed out on the memory console: each character, then the mark of its
// 30 ms pause.
inline std::string typed(std::string_view text) {
  std::string transcript;
  for (const char c : text) transcript.append(1, c).append("<30ms>");
  return transcript;
}

inline const std::string kMainMenu =
    "\n\nMENU GLOWNE\n\n"
    "Wpisz odpowiednia liczbe i zatwierdz enterem, by skorzystac z funkcji.\n"
    "Program oferuje nastepujace funkcje:\n"
    "1 - operacje na liczbach;\n"
    "2 - rozwiazywanie rownania kwadratowego.\n";

}  // namespace torvex::testing
