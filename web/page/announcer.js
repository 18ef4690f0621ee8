// What a screen reader hears: the program's output through a polite live
// region, in whole lines and in batches, so that typed-out text is read as
// lines rather than one character every 30 ms. A batch ends where the program
// stops writing: at a pause, at a reading, or 400 ms after its first line.
// Every line of a batch is read, in order, unless the batch is longer than
// any screen of the dialogue, which only a list of roots is: then its first
// and last lines are read, with the count of those between them.
"use strict";

// Where the line from `start` ends: at its line break, or at the end.
function lineEnd(text, start) {
  const end = text.indexOf("\n", start);
  return end < 0 ? text.length : end;
}

// Whether text[start, end) holds only blanks, as trim() counts them. Almost
// every line of a list begins with a printable character, which answers at
// once.
const kNotBlank = /\S/;
const kLineBreaks = /\n/g;
const kBreakBeforeBlank = /\n(?=\s|$)/g;
function isBlank(text, start, end) {
  if (start >= end) return true;
  const first = text.charCodeAt(start);
  if (first > 32 && first < 127) return false;
  return !kNotBlank.test(text.slice(start, end));
}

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

  // The program wrote `text`; before it, asked `linesBefore`, as many
  // lines that are only counted (HeldLines), none of them blank, while the
  // batch is overflowing, and `text` then holds at least `tailLines` whole
  // lines, the last of which are read.
  output(text, { linesBefore = 0 } = {}) {
    if (linesBefore > 0) {
      this.skipped += this.tail.length + linesBefore;
      this.tail = [];
    }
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
    let start = 0;
    // The first line may end the one read in part at a long pause: it is
    // read again only if more than blanks followed that part.
    if (this.partialRead > 0) {
      const end = lineEnd(text, 0);
      if (!isBlank(text, this.partialRead, end)) this.keep(text.slice(0, end));
      this.partialRead = 0;
      start = end + 1;
    }
    // Line by line while the batch may still be read whole.
    while (start <= text.length && !this.overflowing) {
      const end = lineEnd(text, start);
      this.keep(text.slice(start, end));
      start = end + 1;
    }
    if (start <= text.length) this.passOver(text, start);
  }

  // The lines of a flood from `start` on: only the last of them will be read,
  // so only those become strings, and the rest are counted by the regular
  // expression engine, not line by line.
  passOver(text, start) {
    const region = start === 0 ? text : text.slice(start);
    // Every line but those that are blank: the first, if it is, and those
    // after a line break that a blank, or the end, follows.
    let count = (region.match(kLineBreaks)?.length ?? 0) + 1;
    if (isBlank(region, 0, lineEnd(region, 0))) count -= 1;
    for (const { index } of region.matchAll(kBreakBeforeBlank)) {
      if (isBlank(region, index + 1, lineEnd(region, index + 1))) count -= 1;
    }
    // The last `tailLines` lines that are not blank, found from the end.
    const last = [];
    for (let end = region.length; last.length < this.tailLines;) {
      const begin = end > 0 ? region.lastIndexOf("\n", end - 1) + 1 : 0;
      if (!isBlank(region, begin, end)) last.unshift(region.slice(begin, end));
      if (begin === 0) break;
      end = begin - 1;
    }
    const stay = Math.min(this.tail.length + count, this.tailLines);
    this.skipped += this.tail.length + count - stay;
    this.tail = [...this.tail.slice(this.tail.length - (stay - last.length)), ...last];
  }

  keep(line) {
    if (isBlank(line, 0, line.length)) return;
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
