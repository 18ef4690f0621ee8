// What the plane reads back from the program's lines, under node: the numbers
// as the printers write them, and the pictures of a whole session of the
// Linux program, against values computed here.
"use strict";

const assert = require("node:assert/strict");
const { linuxProgram } = require("./linux_program.cjs");
const path = require("node:path");
const { test } = require("node:test");
// The page's scripts share one scope, where words.js, built from the
// program's words, stands before the plane reader.
globalThis.kWords = require(process.env.TORVEX_WORDS).kWords;
const { PlaneReader, parseAlgebraic, kMostRoots, kNoResult } =
  require(path.join(__dirname, "..", "page", "plane_reader.js"));

test("PrintedNumbersReadBackAsTheirParts", () => {
  for (const [text, real, imag] of [
    ["0", 0, 0], ["3", 3, 0], ["-3", -3, 0], ["0i", 0, 0], ["i", 0, 1], ["-i", 0, -1],
    ["3+i", 3, 1], ["3-i", 3, -1], ["3+4i", 3, 4], ["3-4i", 3, -4], ["-3i", 0, -3],
    ["2.500000_i", 0, 2.5], ["-0.500000_i", 0, -0.5], ["1-2.250000_i", 1, -2.25],
    ["0+2.500000_i", 0, 2.5], ["2.500000-i", 2.5, -1], ["2.500000+2i", 2.5, 2],
    ["-0.300000", -0.3, 0], ["12.750000-3.500000_i", 12.75, -3.5],
    ["10000000000.000000-10000000000.000000_i", 1e10, -1e10],
  ]) {
    assert.deepEqual(parseAlgebraic(text), { text, real, imag, finite: true }, text);
  }
  for (const text of ["inf", "-inf+2i", "nan+2i", "-nan", "", "Nie mozna"]) {
    assert.equal(parseAlgebraic(text).finite, false, text);
  }
});

// The pictures that a session of the Linux program gives, one for each
// change, its output fed in pieces of `piece` characters, the reader settling
// wherever the program waits for a line.
const outputs = new Map();
function pictures(input, piece) {
  if (!outputs.has(input)) {
    outputs.set(input, linuxProgram(input));
  }
  const output = outputs.get(input);
  const seen = [];
  const reader = new PlaneReader((picture) => seen.push(JSON.parse(JSON.stringify(picture))));
  for (let at = 0; at < output.length; at += piece) reader.output(output.slice(at, at + piece));
  reader.settle();
  return seen;
}

const near = (number, real, imag) =>
  Math.abs(number.real - real) <= 5e-7 && Math.abs(number.imag - imag) <= 5e-7;

test("ASessionOfTheOperationsMenuGivesItsPictures", () => {
  // Pieces shorter than the menu between two results: each result's picture
  // is seen before the next replaces it.
  for (const piece of [1, 7, 512]) {
    const seen = pictures("\n1\n1 3 4\n12\n1 1 -2\n16\n3\n6\n15\n2\n14\n2\n", piece);
    const last = (operation) => seen.filter((picture) => picture.operation === operation).pop();
    assert.deepEqual(seen[1].current, { text: "3+4i", real: 3, imag: 4, finite: true });
    const product = last("product");
    assert.deepEqual([product.second.text, product.result.text], ["1-2i", "11-2i"]);
    const roots = last("roots").roots;
    assert.equal(roots.degree, 3);
    assert.equal(roots.count, 3);
    for (let k = 0; k < 3; ++k) {
      const angle = (Math.atan2(4, 3) + 2 * Math.PI * k) / 3;
      const radius = Math.cbrt(5);
      assert.ok(near(roots.points[k], radius * Math.cos(angle), radius * Math.sin(angle)),
                JSON.stringify(roots.points[k]));
    }
    assert.equal(last("conjugate").result.text, "3-4i");
    assert.equal(last("power").result.text, "-7+24i");
    const scaled = last("scale");
    assert.deepEqual([scaled.second, scaled.result.text], [null, "6+8i"]);
    // Each operation's picture keeps the current number.
    for (const picture of seen.slice(1)) assert.equal(picture.current.text, "3+4i");
  }
});

test("ADivisionByZeroAndTheReciprocalOfZeroHaveNoResult", () => {
  for (const piece of [1, 512]) {
    const seen = pictures("\n1\n1 3 4\n13\n1 0 0\n0\n1 0 0\n7\n", piece);
    const last = (operation) => seen.filter((picture) => picture.operation === operation).pop();
    assert.deepEqual(last("quotient").second.text, "0");
    // The pictures pass through JSON, where NaN becomes null.
    const noResult = JSON.parse(JSON.stringify(kNoResult));
    assert.deepEqual(last("quotient").result, noResult);
    assert.deepEqual(last("reciprocal").result, noResult);
    assert.equal(last("reciprocal").current.text, "0");
  }
});

test("TheQuadraticGivesItsTwoSolutions", () => {
  const seen = pictures("\n2\n1 1 0\n1 0 0\n1 1 0\n", 5);
  const solutions = seen[seen.length - 1].solutions.map((solution) => solution.text);
  assert.deepEqual(solutions, ["i", "-i"]);
});

// Past the roots it draws, the reader counts a list's lines without reading
// them as numbers: a list cut anywhere, and the menu and the same list after
// it, read as they do line by line.
test("ALongListKeepsItsFirstRootsAndCountsTheRest", () => {
  const input = `\n1\n1 3 4\n16\n${kMostRoots + 5}\n16\n${kMostRoots + 5}\n`;
  const output = linuxProgram(input);
  for (const piece of [1 << 16, 4093, 7, 1]) {
    const lists = [];
    const reader = new PlaneReader((picture) => {
      if (picture.roots && picture.roots !== lists[lists.length - 1]) lists.push(picture.roots);
    });
    for (let at = 0; at < output.length; at += piece) reader.output(output.slice(at, at + piece));
    reader.settle();
    const shape = (roots) => ({ degree: roots.degree, points: roots.points.length, count: roots.count });
    assert.deepEqual(lists.map(shape), [
      { degree: kMostRoots + 5, points: kMostRoots, count: kMostRoots + 5 },
      { degree: kMostRoots + 5, points: kMostRoots, count: kMostRoots + 5 },
    ], `in pieces of ${piece}`);
    // The last root drawn is the list's 10,000th.
    const last = lists[0].points[kMostRoots - 1].text;
    assert.ok(output.includes(`${kMostRoots}. pierwiastek ${kMostRoots + 5}. stopnia liczby 3+4i:\n${last}\n`));
  }
});
