// The held lines of a list, under node: what comes back is the end of what
// was held, from the start of a line, and the lines before it are counted.
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { test } = require("node:test");
const { HeldLines, lastLinesStart } = require(path.join(__dirname, "..", "page", "held_lines.js"));

const encoder = new TextEncoder();
const lineBreaks = (text) => text.split("\n").length - 1;

// Holds `text` in the pieces that `cuts` gives, from one block of memory that
// each write overwrites, as the program's block is.
function holdInPieces(held, text, cuts) {
  const bytes = encoder.encode(text);
  const block = new Uint8Array(bytes.length);
  let from = 0;
  for (const to of [...cuts, bytes.length]) {
    block.fill(0);
    block.set(bytes.subarray(from, to));
    const piece = block.subarray(0, to - from);
    held.hold(piece, lineBreaks(text.slice(from, to)));
    from = to;
  }
}

test("ReleaseGivesTheLastKeptLinesAsTextAndCountsTheOnesBefore", () => {
  const list = Array.from({ length: 50 }, (_, index) => `${index + 1}. line\n`).join("");
  for (const [name, text, cuts, kept, passedOver] of [
    ["fewer lines than are kept", list.slice(0, 40), [13], 10, 0],
    ["exactly the lines kept", list.slice(0, list.indexOf("11.")), [20], 10, 0],
    ["one line more", list.slice(0, list.indexOf("12.")), [20, 30], 10, 1],
    ["a long list in many pieces", list, [7, 8, 100, 101, 250, 300], 10, 40],
    ["a list whose last line goes on", `${list}51. li`, [90, 200], 10, 40],
    ["one piece", list, [], 10, 40],
  ]) {
    const held = new HeldLines(kept);
    holdInPieces(held, text, cuts);
    assert.equal(held.holding, true, name);
    const released = held.release(new TextDecoder());
    assert.equal(released.passedOver, passedOver, name);
    const rest = text.split("\n").slice(passedOver).join("\n");
    assert.equal(released.text, rest, name);
    assert.equal(held.holding, false, name);
  }
});

test("HeldBytesAreCopiedAndEveryReleaseStartsAfresh", () => {
  const held = new HeldLines(3);
  const decoder = new TextDecoder();
  holdInPieces(held, "a\nb\nc\nd\ne\n", [2, 6]);
  assert.deepEqual(held.release(decoder), { passedOver: 2, text: "c\nd\ne\n" });
  // The pieces' buffers serve again; nothing of the first release remains.
  holdInPieces(held, "f\ng", [2]);
  assert.deepEqual(held.release(decoder), { passedOver: 0, text: "f\ng" });
  assert.deepEqual(held.release(decoder), { passedOver: 0, text: "" });
});

test("ACharacterSplitBetweenPiecesDecodesWhole", () => {
  const held = new HeldLines(2);
  const bytes = encoder.encode("x\ny\nz\u0105z\n");
  held.hold(bytes.subarray(0, 6), 2);
  held.hold(bytes.subarray(6), 1);
  assert.deepEqual(held.release(new TextDecoder()), { passedOver: 1, text: "y\nz\u0105z\n" });
});

test("TheLastLinesBeginAfterTheLineBreakBeforeThem", () => {
  for (const [text, count, start] of [
    ["a\nb\nc\n", 2, 2],
    ["a\nb\nc\nd", 2, 2],   // and the line begun after them
    ["a\nb\n", 2, 0],
    ["a\nb\n", 5, 0],
    ["\nb\n", 5, 0],          // an empty first line is one of them
    ["", 1, 0],
  ]) {
    assert.equal(lastLinesStart(text, count), start, JSON.stringify([text, count]));
  }
});
