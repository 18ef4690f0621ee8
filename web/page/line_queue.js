// The lines a student has entered and the program has not read yet, kept as a
// terminal in cooked mode keeps them: each whole line with its "\n", a line
// handed over early by Ctrl-D without one, and then perhaps the end of the
// input. A reading takes at most its capacity, and the rest of the line
// waits for the next reading. Nothing here touches the page, so node runs
// it too.
"use strict";

class LineQueue {
  constructor() {
    this.pending = [];
    this.inputEnded = false;
  }

  // Lines entered and not yet read in full.
  get length() {
    return this.pending.length;
  }

  get ended() {
    return this.inputEnded;
  }

  // Nothing comes after the end of the input.
  hand(bytes) {
    if (!this.inputEnded && bytes.length > 0) this.pending.push(bytes);
  }

  end() {
    this.inputEnded = true;
  }

  // The bytes for a reading of `capacity`; null once the input has ended and
  // every line is read; undefined while the reading has to wait.
  take(capacity) {
    if (this.pending.length === 0) return this.inputEnded ? null : undefined;
    const bytes = this.pending[0];
    if (bytes.length > capacity) {
      this.pending[0] = bytes.subarray(capacity);
      return bytes.subarray(0, capacity);
    }
    this.pending.shift();
    return bytes;
  }
}

// What an input line holds, split into the whole lines in it (a line break of
// any kind is an Enter) and the text after the last of them, which stays.
function splitLines(text) {
  const lines = text.split(/\r\n|\r|\n/);
  const rest = lines.pop();
  return { lines, rest };
}

if (typeof module === "object") module.exports = { LineQueue, splitLines };
