// The writes of a long list, held as bytes while the page only counts its
// lines. The transcript keeps only a list's last lines, the screen reader
// reads only its first and last ones, with the count of those between, and
// the plane counts its roots by the ordinals in its last lines: so at the
// next moment the page looks (the end of a slice of computing, a pause, a
// reading), only the last `keptLines` lines of what was held become text, and
// the lines before them are counted, never decoded. Nothing here touches the
// page, so node runs it too.
"use strict";

class HeldLines {
  constructor(keptLines) {
    this.keptLines = keptLines;
    this.pieces = [];      // { bytes, lineBreaks }, in order
    this.lineBreaks = 0;   // in all the pieces
    this.dropped = 0;      // the lines of the pieces that went
    this.spare = [];       // buffers of pieces that went, for the next ones
  }

  get holding() {
    return this.pieces.length > 0;
  }

  // Holds a copy of `bytes` (the program writes its next block where these
  // were), which end `lineBreaks` lines; the first held bytes begin a line.
  // A piece goes once the pieces after it hold the last `keptLines` lines.
  hold(bytes, lineBreaks) {
    let buffer = this.spare.pop();
    if (buffer === undefined || buffer.length < bytes.length) {
      buffer = new Uint8Array(Math.max(bytes.length, 1 << 16));
    }
    buffer.set(bytes);
    this.pieces.push({ buffer, bytes: buffer.subarray(0, bytes.length), lineBreaks });
    this.lineBreaks += lineBreaks;
    while (this.lineBreaks - this.pieces[0].lineBreaks >= this.keptLines) {
      const gone = this.pieces.shift();
      this.lineBreaks -= gone.lineBreaks;
      this.dropped += gone.lineBreaks;
      this.spare.push(gone.buffer);
    }
  }

  // What was held, given up: the count of whole lines passed over, and the
  // text of the rest, which then holds at least `keptLines` whole lines (or
  // is all that was held, with none passed over). `decoder` is the session's:
  // the held bytes go on from where its last text ended.
  release(decoder) {
    let passedOver = this.dropped;
    let text = "";
    if (this.pieces.length > 0) {
      // The first piece holds the line break after which the kept lines
      // begin: the pieces after it hold fewer than `keptLines`.
      const first = this.pieces[0];
      const over = this.lineBreaks - this.keptLines;
      let start = 0;
      if (over > 0) {
        for (let count = 0; count < over; count += 1) start = first.bytes.indexOf(10, start) + 1;
        passedOver += over;
      }
      text = decoder.decode(first.bytes.subarray(start), { stream: true });
      for (const { bytes } of this.pieces.slice(1)) text += decoder.decode(bytes, { stream: true });
    }
    for (const { buffer } of this.pieces) this.spare.push(buffer);
    this.pieces = [];
    this.lineBreaks = 0;
    this.dropped = 0;
    return { passedOver, text };
  }
}

// Where the last `count` whole lines of `text` begin, with what follows them:
// the index after the line break before them, or 0 if there are no more.
// The transcript takes its held-back lines by it too.
function lastLinesStart(text, count) {
  let at = text.lastIndexOf("\n");
  for (let found = 0; found < count && at >= 0; found += 1) {
    at = at > 0 ? text.lastIndexOf("\n", at - 1) : -1;
  }
  return at + 1;
}

if (typeof module === "object") module.exports = { HeldLines, lastLinesStart };
