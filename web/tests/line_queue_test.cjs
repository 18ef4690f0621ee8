// The page's line queue and line splitting, under node.
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { test } = require("node:test");
const { LineQueue, splitLines } = require(path.join(__dirname, "..", "page", "line_queue.js"));

const bytes = (text) => new TextEncoder().encode(text);
const text = (taken) => new TextDecoder().decode(taken);

test("SplitLinesTakesEveryKindOfLineBreakAsAnEnterAndKeepsTheRest", () => {
  for (const [typed, lines, rest] of [
    ["", [], ""],
    ["1 3 4", [], "1 3 4"],
    ["1\n", ["1"], ""],
    ["1\r\n2\r3\n4", ["1", "2", "3"], "4"],
    ["\n\n", ["", ""], ""],
    ["a\tb\x01\n c", ["a\tb\x01"], " c"],
  ]) {
    assert.deepEqual(splitLines(typed), { lines, rest }, JSON.stringify(typed));
  }
});

test("ReadingsTakeTheLinesInOrderAndALongLineInPiecesOfTheirCapacity", () => {
  const queue = new LineQueue();
  assert.equal(queue.take(4096), undefined, "a reading of an empty queue waits");
  queue.hand(bytes("0123456789\n"));
  queue.hand(bytes("")); // nothing to read: Ctrl-D on an empty line that did not end the input
  queue.hand("x\u0105\n"); // text, read as its UTF-8
  assert.equal(queue.length, 2);
  assert.equal(text(queue.take(4)), "0123");
  assert.equal(text(queue.take(4)), "4567");
  assert.equal(text(queue.take(4)), "89\n");
  assert.equal(text(queue.take(4)), "x\u0105\n");
  assert.equal(queue.take(4), undefined);
});

test("TheEndOfTheInputComesAfterTheLinesBeforeItAndNothingAfterIt", () => {
  const queue = new LineQueue();
  queue.hand(bytes("1\n"));
  queue.end();
  queue.hand(bytes("2\n"));
  assert.ok(queue.ended);
  assert.equal(text(queue.take(4096)), "1\n");
  assert.equal(queue.take(4096), null);
  assert.equal(queue.take(4096), null);
});

test("ThousandsOfPastedLinesComeOutInOrderWhileMoreAreHanded", () => {
  const queue = new LineQueue();
  const taken = [];
  for (let k = 0; k < 5000; ++k) queue.hand(`${k}\n`);
  for (let k = 0; k < 3000; ++k) taken.push(text(queue.take(4096)));
  for (let k = 5000; k < 6000; ++k) queue.hand(`${k}\n`);
  assert.equal(queue.length, 3000);
  while (queue.length > 0) taken.push(text(queue.take(4096)));
  assert.deepEqual(taken, Array.from({ length: 6000 }, (_, k) => `${k}\n`));
  assert.equal(queue.take(4096), undefined);
});
