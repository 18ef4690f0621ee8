// The lines a student has entered and the program has not read yet, kept as a
// terminal in cooked mode keeps them: each whole line with its "\n", a line
// handed over early by Ctrl-D without one, and then perhaps the end of the
// input. A reading takes at most its capacity, and the rest of the line
// waits for the next reading. Nothing here touches the page, so node runs
// it too.
"use strict";

const kEncoder = new TextEncoder();

class LineQueue {
  constructor() {
    // The lines from `first` on wait: half a million pasted lines are taken
    // from the front without moving the rest each time.
    this.pending = [];
    this.first = 0;
    this.inputEnded = false;
  }

  // Lines entered and not yet read in full.
  get length() {
    return this.pending.length - this.first;
  }

  get ended() {
    return this.inputEnded;
  }

  // A line as its bytes, or as text, which becomes UTF-8 only when it is
  // read: half a million pasted lines go in at once, and are encoded one by
  // one, as the program reads them. Nothing comes after the end of the input.
  hand(line) {
    if (!this.inputEnded && line.length > 0) this.pending.push(line);
  }

  end() {
    this.inputEnded = true;
  }

  // The bytes for a reading of `capacity`; null once the input has ended and
  // every line is read; undefined while the reading has to wait.
  take(capacity) {
    if (this.length === 0) return this.inputEnded ? null : undefined;
    let bytes = this.pending[this.first];
    if (typeof bytes === "string") bytes = kEncoder.encode(bytes);
    if (bytes.length > capacity) {
      this.pending[this.first] = bytes.subarray(capacity);
      return bytes.subarray(0, capacity);
    }
    this.pending[this.first] = undefined;
    this.first += 1;
    // The array sheds the lines read once they are most of it.
    if (this.first > 1024 && this.first * 2 > this.pending.length) {
      this.pending = this.pending.slice(this.first);
      this.first = 0;
    }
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
