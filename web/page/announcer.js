// What a screen reader hears: the program's new output through a polite live
// region, in whole lines and in batches, so that typed-out text is read as
// lines rather than one character every 30 ms, and a list of a million roots
// is not read out line by line. When the program waits for an answer, the
// question so far is read at once.
"use strict";

// The line break before position `before`, or -1.
const previousBreak = (text, before) => (before <= 0 ? -1 : text.lastIndexOf("\n", before - 1));

class Announcer {
  constructor(region, { delay = 400, linesPerBatch = 20, batchesKept = 30 } = {}) {
    this.region = region;
    this.delay = delay;
    this.linesPerBatch = linesPerBatch;
    this.batchesKept = batchesKept;
    this.timer = null;
    this.clear();
  }

  clear() {
    clearTimeout(this.timer);
    this.timer = null;
    this.region.replaceChildren();
    this.partial = "";
    this.lines = [];
    this.skipped = 0;
  }

  // Keeps the unfinished line and the last `linesPerBatch` whole lines, and
  // counts the rest, without splitting a long list into its lines.
  output(text) {
    const all = this.partial + text;
    const last = all.lastIndexOf("\n");
    if (last < 0) {
      this.partial = all;
      return;
    }
    this.partial = all.slice(last + 1);
    let start = last;
    let kept = 0;
    while (kept < this.linesPerBatch && start >= 0) {
      start = previousBreak(all, start);
      kept += 1;
    }
    if (start >= 0) {
      let lineBreak = start;
      do {
        this.skipped += 1;
        lineBreak = previousBreak(all, lineBreak);
      } while (lineBreak >= 0);
      this.skipped += this.lines.length;
      this.lines = [];
    }
    const fresh = all.slice(start + 1, last).split("\n");
    this.lines.push(...fresh);
    if (this.lines.length > this.linesPerBatch) {
      this.skipped += this.lines.length - this.linesPerBatch;
      this.lines.splice(0, this.lines.length - this.linesPerBatch);
    }
    if (this.timer === null) this.timer = setTimeout(() => this.announce(false), this.delay);
  }

  // The program waits: the lines so far and the unfinished one.
  question() {
    this.announce(true);
  }

  announce(withPartial) {
    clearTimeout(this.timer);
    this.timer = null;
    const lines = this.lines.filter((line) => line.trim() !== "");
    if (withPartial && this.partial.trim() !== "") lines.push(this.partial);
    if (withPartial) this.partial = "";
    const skipped = this.skipped;
    this.lines = [];
    this.skipped = 0;
    if (lines.length === 0) return;
    const batch = document.createElement("div");
    if (skipped > 0) {
      const note = document.createElement("p");
      note.textContent = `(pominięto wierszy: ${skipped})`;
      batch.append(note);
    }
    for (const line of lines) {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      batch.append(paragraph);
    }
    this.region.append(batch);
    while (this.region.childElementCount > this.batchesKept) this.region.firstElementChild.remove();
  }
}
