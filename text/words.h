#pragma once
// The words of the dialogue, each sentence written once: the screens, the
// core's division and the console's refusal all take theirs from here, and
// the page's drawing reads the program's lines by the same words, generated
// from this file when the page is built. Each word is one string_view of
// adjacent literals, so that the page's generator can read it.
//
// The operations menu's lines stand in the table of operations instead,
// beside each line's handler.

#include <string_view>

namespace torvex::words {

// The welcome screen.
inline constexpr std::string_view kWelcome =
    "\nKalkulator liczb zespolonych TORVEX 2015. Witaj.\n\n";
inline constexpr std::string_view kBasics =
    "Podstawowe informacje: liczba zespolona to liczba postaci\n"
    "a+bi, gdzie a, b sa liczbami rzeczywistymi.\n"
    "a nazywamy czescia rzeczywista, b czescia urojona.\n"
    "Ulamki w programie wpisujemy w taki sposob, ze czesc calkowita\n"
    "oddzielamy od czesci ulamkowej kropka (nie przecinkiem!).\n\n"
    "Ladowanie.";
inline constexpr std::string_view kPressEnter = "Wcisnij enter, aby kontynuowac.";

// The main menu.
inline constexpr std::string_view kMainMenu =
    "MENU GLOWNE\n\n"
    "Wpisz odpowiednia liczbe i zatwierdz enterem, by skorzystac z funkcji.\n"
    "Program oferuje nastepujace funkcje:\n"
    "1 - operacje na liczbach;\n"
    "2 - rozwiazywanie rownania kwadratowego.\n";

// The entry of a number.
inline constexpr std::string_view kFormQuestion =
    "W jakiej postaci chcesz wpisac liczbe? Wpisz odpowiedni numerek i "
    "zatwierdz enterem.\n"
    "1 - postac algebraiczna;\n"
    "2 - postac trygonometryczna;\n"
    "3 - postac wykladnicza.\n";
inline constexpr std::string_view kWrongForm = "Musisz wybrac 1, 2 lub 3.\n";
inline constexpr std::string_view kRealPartQuestion = "Podaj czesc rzeczywista.\n";
inline constexpr std::string_view kImaginaryPartQuestion = "\nPodaj czesc urojona.\n";
inline constexpr std::string_view kModulusQuestion = "Podaj modul.\n";
inline constexpr std::string_view kPiQuestion =
    "\nCzy chcesz podac kat jako wielokrotnosc pi?\n"
    "Wpisz 1, by potwierdzic; 0, by zanegowac. Zatwierdz enterem.\n";
inline constexpr std::string_view kWrongPiAnswer = "Musisz wybrac 1 lub 0.\n";
inline constexpr std::string_view kMultipleOfPiQuestion = "\nPodaj wielokrotnosc pi.\n";
inline constexpr std::string_view kRadiansQuestion = "\nPodaj kat (w radianach).\n";
inline constexpr std::string_view kNumberEcho = "Oto twoja liczba: ";
inline constexpr std::string_view kTrigonometricEcho = "W postaci trygonometrycznej: ";
inline constexpr std::string_view kExponentialEcho = "W postaci wykladniczej: ";

// What any reading of a number says to a word it cannot take.
inline constexpr std::string_view kRefusedNumber = "Niepoprawna liczba. Wpisz ja ponownie.\n";

// The operations menu, around the table's lines.
inline constexpr std::string_view kOperationsMenu =
    "Wpisz odpowiednia liczbe i zatwierdz enterem, by skorzystac z funkcji.\n"
    "Program oferuje nastepujace operacje na liczbie:\n";
inline constexpr std::string_view kCurrentNumber = "Twoja liczba to ";
inline constexpr std::string_view kEntryIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, na ktorej\nbeda wykonywane operacje.\n";

// The operations' introductions and results.
inline constexpr std::string_view kRealPartIs = "Czesc rzeczywista twojej liczby to ";
inline constexpr std::string_view kImaginaryPartIs = "Czesc urojona twojej liczby to ";
inline constexpr std::string_view kAlgebraicFormIs = "Twoja liczba w postaci algebraicznej:\n";
inline constexpr std::string_view kTrigonometricFormIs =
    "Twoja liczba w postaci trygonometrycznej:\n";
inline constexpr std::string_view kExponentialFormIs = "Twoja liczba w postaci wykladniczej:\n";
inline constexpr std::string_view kConjugateIs = "Sprzezenie twojej liczby:\n";
inline constexpr std::string_view kReciprocalIs = "Odwrotnosc twojej liczby:\n";
inline constexpr std::string_view kModulusIs = "Modul twojej liczby to ";
inline constexpr std::string_view kArgumentIs = "Argument twojej liczby to ";
inline constexpr std::string_view kAdditionIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz dodac do twojej liczby.\n";
inline constexpr std::string_view kSubtractionIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz odjac od twojej liczby.\n";
inline constexpr std::string_view kMultiplicationIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz pomnozyc z twoja liczba.\n";
inline constexpr std::string_view kDivisionIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, przez ktora\nchcesz podzielic twoja liczbe.\n";
inline constexpr std::string_view kScaleIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, przez ktora\nchcesz pomnozyc twoja liczbe.\n";
inline constexpr std::string_view kRealFactorQuestion = "Jaka to liczba? Wpisz i wcisnij enter.\n";
inline constexpr std::string_view kAdditionResult = "Wynik dodawania ";
inline constexpr std::string_view kSubtractionResult = "Wynik odejmowania ";
inline constexpr std::string_view kMultiplicationResult = "Wynik mnozenia ";
inline constexpr std::string_view kDivisionResult = "Wynik dzielenia ";
inline constexpr std::string_view kAnd = " i ";
inline constexpr std::string_view kBy = " przez ";
inline constexpr std::string_view kIs = " to ";
inline constexpr std::string_view kPowerIntroduction =
    "Okej. Podaj n (wykladnik potegi), calkowite i wieksze od 0.\n";
inline constexpr std::string_view kRootsIntroduction =
    "Okej. Podaj n (stopien pierwiastka), calkowite i wieksze od 1.\n";
inline constexpr std::string_view kWrongCount = "Musisz podac n wieksze od 0.\n";
inline constexpr std::string_view kPowerResult = "Wynik podnoszenia ";
inline constexpr std::string_view kToThePower = " do potegi ";
inline constexpr std::string_view kPowerIs = " to: ";
// A root's heading: "<k>. pierwiastek <n>. stopnia liczby <z>:".
inline constexpr std::string_view kRootOrdinal = ". pierwiastek ";
inline constexpr std::string_view kRootDegree = ". stopnia liczby ";
// What a division by a zero number says instead of giving a quotient.
inline constexpr std::string_view kCannotDivideByZero = "Nie mozna dzielic przez 0.";

// The quadratic equation.
inline constexpr std::string_view kQuadraticIntroduction =
    "Rozwiazmy rownanie kwadratowe o postaci Az^2+Bz+C=0 w dziedzinie liczb zespolonych.\n";
inline constexpr std::string_view kAQuestion = "Podaj A.\n";
inline constexpr std::string_view kAIsZero = "A musi byc rozne od zera!\nPodaj A.\n";
inline constexpr std::string_view kBQuestion = "Podaj B.\n";
inline constexpr std::string_view kCQuestion = "Podaj C.\n";
inline constexpr std::string_view kDiscriminantIs = "Wyroznik trojmianu, znany jako delta, wynosi ";
inline constexpr std::string_view kFirstSolution = "\nPierwsze rozwiazanie:\n";
inline constexpr std::string_view kSecondSolution = "\nDrugie rozwiazanie:\n";

}  // namespace torvex::words
