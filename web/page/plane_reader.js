// What the complex plane beside the dialogue shows, read back from the
// program's own lines: every number is taken as the program printed it, so the
// picture can never disagree with the text. It follows the operations menu
// (the current number, and the last operation's numbers) and the quadratic
// equation's solutions. Nothing here touches the page, so node runs it too.
"use strict";

// A number as `print_algebraic` writes it: "0", "3", "-2.500000", "i", "-i",
// "3+4i", "1-2.250000_i", "2.500000_i", "0i", with "inf" or "nan" where a part
// is infinite or not a number.
const kReal = "-?(?:\\d+(?:\\.\\d+)?|inf|nan)";
const kAlgebraic = new RegExp(
  `^(?:(${kReal})(?:([+-])(\\d+(?:\\.\\d+)?|inf|nan)?(_?i))?|(-?)(\\d+(?:\\.\\d+)?|inf|nan)?(_?i))$`);

// { text, real, imag, finite } for a printed number. A number with an
// imaginary part that is not a number prints as nothing, and any text that is
// no number reads as one that cannot be drawn.
function parseAlgebraic(text) {
  const match = kAlgebraic.exec(text);
  if (match === null) return { text, real: NaN, imag: NaN, finite: false };
  const value = (digits) => (digits.endsWith("inf") ? (digits.startsWith("-") ? -Infinity : Infinity)
    : digits.endsWith("nan") ? NaN : Number(digits));
  let real = 0;
  let imag = 0;
  if (match[1] !== undefined) {
    real = value(match[1]);
    if (match[4] !== undefined) imag = (match[2] === "-" ? -1 : 1) * (match[3] === undefined ? 1 : value(match[3]));
  } else {
    imag = (match[5] === "-" ? -1 : 1) * (match[6] === undefined ? 1 : value(match[6]));
  }
  return { text, real, imag, finite: Number.isFinite(real) && Number.isFinite(imag) };
}

// The program's own words (kWords, generated from the program's words when
// the page is built): a line is known by the words the program wrote it in.
const kCannotDivide = kWords.kCannotDivideByZero;
const escaped = (word) => word.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
// A heading as the line it stands on, without the line breaks around it.
const lineOf = (word) => word.replace(/^\n+|\n+$/g, "");
const kRootHeading = new RegExp(`^(\\d+)${escaped(kWords.kRootOrdinal)}(\\d+)${escaped(kWords.kRootDegree)}(\\S+):$`);
const kCurrentNumber = new RegExp(`^${escaped(kWords.kCurrentNumber)}(.*)\\.$`);
const kConjugateHeading = lineOf(kWords.kConjugateIs);
const kReciprocalHeading = lineOf(kWords.kReciprocalIs);
const kRealFactorQuestion = lineOf(kWords.kRealFactorQuestion);
const kFirstSolution = lineOf(kWords.kFirstSolution);
const kSecondSolution = lineOf(kWords.kSecondSolution);
// The results of two numbers, and of a number and a real factor, which reads
// as a product after kRealFactorQuestion.
const kCombinations = new Map([[kWords.kAdditionResult, "sum"], [kWords.kSubtractionResult, "difference"],
                               [kWords.kMultiplicationResult, "product"], [kWords.kDivisionResult, "quotient"]]);
const kCombination = new RegExp(
  `^(${[...kCombinations.keys()].map(escaped).join("|")})(\\S+)(?:${escaped(kWords.kAnd)}|${escaped(kWords.kBy)})` +
  `(\\S+)${escaped(kWords.kIs)}(${escaped(kCannotDivide)})?(\\S+)\\.$`);
const kPowerResult = new RegExp(
  `^${escaped(kWords.kPowerResult)}(\\S+)${escaped(kWords.kToThePower)}(-?\\d+)${escaped(kWords.kPowerIs)}(\\S*)$`);
// A division by zero, and the reciprocal of zero, have no result to draw.
const kNoResult = Object.freeze({ text: "", real: NaN, imag: NaN, finite: false, undefined: true });

// The first `kMostRoots` roots of a list are kept, and the rest counted.
const kMostRoots = 10000;

class PlaneReader {
  // `changed` hears each new picture: { current, second, result, operation,
  // roots: { degree, points, count } | null, solutions: [] }.
  constructor(changed) {
    this.changed = changed;
    this.clear();
  }

  clear() {
    this.partial = "";
    this.settled = null;
    this.awaiting = null;   // what the next line holds: "conjugate", "root", ...
    this.headingAfterOrdinal = "";
    this.realFactor = false;
    this.picture = { current: null, second: null, result: null, operation: null, roots: null,
                     solutions: [] };
    this.changed(this.picture);
  }

  output(text) {
    const firstBreak = text.indexOf("\n");
    if (firstBreak < 0) {
      this.partial += text;
      return;
    }
    let changed = this.wholeLine(this.partial + text.slice(0, firstBreak));
    let start = firstBreak + 1;
    // A list is counted at most once a write: where it cannot be, its lines
    // are read one by one.
    let counted = false;
    for (;;) {
      if (!counted && this.countsRoots()) {
        counted = true;
        const count = this.picture.roots.count;
        start = this.countRoots(text, start);
        changed = changed || this.picture.roots.count !== count;
      }
      const end = text.indexOf("\n", start);
      if (end < 0) break;
      changed = this.wholeLine(text.slice(start, end)) || changed;
      start = end + 1;
    }
    this.partial = text.slice(start);
    if (changed) this.changed(this.picture);
  }

  wholeLine(line) {
    // Read already, when the program paused before ending it.
    if (this.settled !== null) {
      const settled = this.settled;
      this.settled = null;
      if (line === settled) return false;
    }
    return this.line(line);
  }

  // Whether the list goes on past the roots that are drawn, so that its lines
  // are only counted.
  countsRoots() {
    const roots = this.picture.roots;
    return roots !== null && roots.points.length >= kMostRoots && this.settled === null &&
           this.picture.operation === "roots";
  }

  // Counts the roots of the list in the whole lines from `start`, which
  // runs to its first empty line (print_roots ends a list with one): the count is the ordinal of the last heading
  // whose root has come, as the program printed it, so that no line of the
  // list becomes a string. Returns where the lines after the list begin, or
  // `start` where the lines do not read as the list (they are then read one
  // by one). A heading of the list is its ordinal followed by the words of
  // the heading read last.
  countRoots(text, start) {
    const roots = this.picture.roots;
    const rest = this.headingAfterOrdinal;
    const isDigit = (at) => text.charCodeAt(at) >= 48 && text.charCodeAt(at) <= 57;
    // The line break that ends the list's last line here.
    let end = text.lastIndexOf("\n");
    const empty = text.indexOf("\n\n", start - 1);
    if (empty >= 0) end = Math.min(end, empty);
    if (end < start) return start;
    const heading = end - rest.length >= start ? text.lastIndexOf(rest, end - rest.length) : -1;
    if (heading < start) {
      // Only the root of the heading read last.
      if (this.awaiting !== "root" || text.indexOf("\n", start) !== end) return start;
      this.awaiting = null;
      roots.count += 1;
      return end + 1;
    }
    let ordinal = heading;
    while (ordinal > start && isDigit(ordinal - 1)) ordinal -= 1;
    const headingEnd = heading + rest.length;
    if (ordinal === heading || (ordinal > start && text.charCodeAt(ordinal - 1) !== 10) ||
        text.charCodeAt(headingEnd) !== 10) {
      return start;
    }
    const number = Number(text.slice(ordinal, heading));
    if (headingEnd === end) {
      if (number - 1 < roots.count) return start;
      this.awaiting = "root";
      roots.count = number - 1;
    } else {
      if (text.indexOf("\n", headingEnd + 1) !== end || number <= roots.count) return start;
      this.awaiting = null;
      roots.count = number;
    }
    return end + 1;
  }

  // The program pauses or waits: the line it has begun is all there is for
  // now. A power's result and the second solution end their lines only
  // after the pause that follows them.
  settle() {
    if (this.partial === "" || this.settled !== null) return;
    this.settled = this.partial;
    if (this.line(this.partial)) this.changed(this.picture);
  }

  // A new picture for an operation: the current number stays.
  operation(name, fields) {
    this.picture = { current: this.picture.current, second: null, result: null, operation: name,
                     roots: null, solutions: [], ...fields };
  }

  line(line) {
    const awaiting = this.awaiting;
    this.awaiting = null;
    if (awaiting === "root") {
      const roots = this.picture.roots;
      roots.count += 1;
      if (roots.points.length < kMostRoots) roots.points.push(parseAlgebraic(line));
      return true;
    }
    if (awaiting === "conjugate" || awaiting === "reciprocal") {
      this.operation(awaiting, { result: line === kCannotDivide ? kNoResult : parseAlgebraic(line) });
      return true;
    }
    if (awaiting === "solution") {
      this.picture.solutions.push(parseAlgebraic(line));
      return true;
    }
    // Most lines of a long list are roots and their headings: the first
    // character sends each line to the one test that may match it.
    let match;
    const first = line.charCodeAt(0);
    if (first >= 48 && first <= 57) {
      match = kRootHeading.exec(line);
      if (match === null) return false;
      this.headingAfterOrdinal = line.slice(match[1].length);
      if (match[1] === "1") {
        this.operation("roots", { roots: { degree: Number(match[2]), points: [], count: 0 } });
      }
      this.awaiting = "root";
    } else if ((match = kCurrentNumber.exec(line))) {
      const current = parseAlgebraic(match[1]);
      if (this.picture.current !== null && this.picture.current.text === current.text) return false;
      this.picture = { current, second: null, result: null, operation: null, roots: null, solutions: [] };
      return true;
    } else if (line === kConjugateHeading) {
      this.awaiting = "conjugate";
    } else if (line === kReciprocalHeading) {
      this.awaiting = "reciprocal";
    } else if (line === kRealFactorQuestion) {
      this.realFactor = true;
    } else if ((match = kCombination.exec(line))) {
      const name = kCombinations.get(match[1]);
      const realFactor = this.realFactor && name === "product";
      this.realFactor = false;
      this.operation(realFactor ? "scale" : name, {
        second: realFactor ? null : parseAlgebraic(match[3]),
        result: match[4] !== undefined ? kNoResult : parseAlgebraic(match[5]),
      });
      return true;
    } else if ((match = kPowerResult.exec(line))) {
      this.operation("power", { exponent: Number(match[2]), result: parseAlgebraic(match[3]) });
      return true;
    } else if (line === kFirstSolution) {
      this.picture = { current: null, second: null, result: null, operation: "quadratic", roots: null,
                       solutions: [] };
      this.awaiting = "solution";
    } else if (line === kSecondSolution) {
      this.awaiting = "solution";
    }
    return false;
  }
}

if (typeof module === "object") module.exports = { PlaneReader, parseAlgebraic, kMostRoots, kNoResult };
