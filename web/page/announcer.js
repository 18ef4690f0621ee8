// What a screen reader hears: the program's output through a polite live
// region, in whole lines and in batches, so that typed-out text is read as
// lines rather than one character every 30 ms. A batch ends where the program
// stops writing: at a pause, at a reading, or 400 ms after its first line.
// Every line of a batch is read, in order, unless the batch is longer than
// any screen of the dialogue, which only a list of roots is: then its first
// and last lines are read, with the count of those between them.
"use strict";

class Announcer {
  // A batch of up to `longestBatch` lines is read whole: every screen of the
  // dialogue, the operations menu with what comes before it the longest, is
  // shorter, and a list of 15 roots is 30 lines.
  constructor(region, { delay = 400, longestBatch = 30, headLines = 6, tailLines = 6,
                        batchesKept = 30, longPause = 1000 } = {}) {
    this.region = region;
    this.delay = delay;
    this.longestBatch = longestBatch;
    this.headLines = headLines;
    this.tailLines = tailLines;
    this.batchesKept = batchesKept;
    this.longPause = longPause;
    this.timer = null;
    this.clear();
  }

  clear() {
    clearTimeout(this.timer);
    this.timer = null;
    this.region.replaceChildren();
    this.partial = "";
    // How much of the unfinished line was read at a long pause.
    this.partialRead = 0;
    this.startBatch();
  }

  startBatch() {
    // The lines to read: all of them while there are few, else the first
    // ones, then the count of those passed over, then the last ones.
    this.head = [];
    this.skipped = 0;
    this.tail = [];
  }

  // The program wrote `text`.
  output(text) {
    const last = text.lastIndexOf("\n");
    if (last < 0) {
      this.partial += text;
      return;
    }
    this.take(this.partial + text.slice(0, last));
    this.partial = text.slice(last + 1);
    if (this.timer === null && !this.overflowing) this.timer = setTimeout(() => this.onTimer(), this.delay);
  }

  // A flood of lines is read once it ends, at the pause or the reading after
  // it, not in pieces while it goes on.
  onTimer() {
    this.timer = null;
    if (!this.overflowing) this.announce();
  }

  get overflowing() {
    return this.skipped > 0 || this.tail.length > 0;
  }

  // `text` is whole lines without the last line break.
  take(text) {
    const lines = text.split("\n");
    // The first line may end the one read in part at a long pause: it is
    // read again only if more than blanks followed that part.
    if (this.partialRead > 0) {
      if (lines[0].slice(this.partialRead).trim() === "") lines[0] = "";
      this.partialRead = 0;
    }
    for (const line of lines) this.keep(line);
  }

  keep(line) {
    if (line.trim() === "") return;
    if (this.skipped === 0 && this.tail.length === 0 && this.head.length < this.longestBatch) {
      this.head.push(line);
      return;
    }
    // Past the longest batch, the head keeps its first lines and the rest
    // moves to the tail, of which only the last lines stay.
    if (this.head.length > this.headLines) {
      this.tail.push(...this.head.splice(this.headLines));
    }
    this.tail.push(line);
    while (this.tail.length > this.tailLines) {
      this.tail.shift();
      this.skipped += 1;
    }
  }

  // The program pauses: what it wrote before the pause is read now. Before a
  // long pause, so is the line it has begun, which is often the result that
  // the pause gives time to read.
  pause(milliseconds) {
    if (milliseconds >= this.longPause) {
      this.keep(this.partial.slice(this.partialRead));
      this.partialRead = this.partial.length;
    }
    this.announce();
  }

  // The program waits for an answer: the lines so far and the question.
  question() {
    this.endLine();
    this.announce();
  }

  // The program reads a line typed ahead: the question ends its line, and
  // is read with what follows, unless the program has to wait.
  reading() {
    this.endLine();
    if (this.timer === null && !this.overflowing) this.timer = setTimeout(() => this.onTimer(), this.delay);
  }

  // A reading ends the line the program has begun: what is left of it joins
  // the batch.
  endLine() {
    this.keep(this.partial.slice(this.partialRead));
    this.partial = "";
    this.partialRead = 0;
  }

  announce() {
    clearTimeout(this.timer);
    this.timer = null;
    const { head, skipped, tail } = this;
    this.startBatch();
    if (head.length + tail.length === 0) return;
    const batch = document.createElement("div");
    const line = (text) => {
      const paragraph = document.createElement("p");
      paragraph.textContent = text;
      batch.append(paragraph);
    };
    head.forEach(line);
    if (skipped > 0) line(`(pominięto wierszy: ${skipped})`);
    tail.forEach(line);
    this.region.append(batch);
    while (this.region.childElementCount > this.batchesKept) this.region.firstElementChild.remove();
  }
}

if (typeof module === "object") module.exports = { Announcer };
