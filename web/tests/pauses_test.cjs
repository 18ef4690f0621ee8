// The page's program built with Asyncify's own checks (torvex_web_checked),
// under node, on a page of the test's own: every pause, reading and frame
// unwinds the stack, and a function left out of the instrumentation
// (main/functions_that_never_pause.json) that is on it stops the program.
// Every write asks for a frame, so every place that writes is checked; the
// transcript must still be the Linux program's.
"use strict";

const assert = require("node:assert/strict");
const { linuxProgram } = require("./linux_program.cjs");
const { readFileSync } = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");

const createTorvex = require(process.env.TORVEX_CHECKED_PROGRAM);

// The program's output for `input`, and how many times it unwound.
async function session(input) {
  const lines = input.split(/(?<=\n)/).map((line) => new TextEncoder().encode(line));
  const decoder = new TextDecoder("latin1");
  let output = "";
  let waits = 0;
  let failure = null;
  let finish;
  const ended = new Promise((resolve) => { finish = resolve; });
  const wait = (value) => {
    waits += 1;
    return new Promise((resolve) => setImmediate(() => resolve(value)));
  };
  const torvexPage = {
    write(bytes) {
      output += decoder.decode(bytes, { stream: true });
      return true;
    },
    yield: () => wait(),
    pause: () => wait(),
    read(capacity) {
      if (lines.length === 0) return wait(null);
      const line = lines[0];
      if (line.length > capacity) {
        lines[0] = line.subarray(capacity);
        return wait(line.subarray(0, capacity));
      }
      lines.shift();
      return wait(line);
    },
    ended: () => finish(),
  };
  // A check that stops the program throws from the task that resumed it.
  const stopped = (error) => {
    failure ??= `stopped: ${error && error.message ? error.message : error}`;
    finish();
  };
  process.on("uncaughtException", stopped);
  process.on("unhandledRejection", stopped);
  await createTorvex({
    torvexPage,
    print: () => {},
    printErr: (text) => { failure ??= text; },
    onAbort: (reason) => { failure = `aborted: ${reason}`; finish(); },
  });
  await ended;
  process.off("uncaughtException", stopped);
  process.off("unhandledRejection", stopped);
  assert.equal(failure, null);
  return { output, waits };
}


test("TheCompleteSessionUnwindsOnlyThroughInstrumentedFunctions", async () => {
  const source = (name) => readFileSync(path.join(process.env.TORVEX_SOURCE_DIR, "tests", name), "latin1");
  const { output, waits } = await session(source("complete_session_input.txt"));
  assert.equal(output, source("complete_session.txt"));
  assert.ok(waits > 100, `only ${waits} waits`);
});

test("ALongListUnwindsOnlyThroughInstrumentedFunctions", async () => {
  const input = "\n1\n1 3 4\n16\n100000\n15\n-7\n";
  const { output } = await session(input);
  assert.equal(output, linuxProgram(input));
});
