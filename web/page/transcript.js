// The session's transcript as page text: what the program wrote, and each
// line it read, echoed as it was read. The browser lays the lines out, so they
// wrap at spaces, and the student can select, copy, zoom and search them.
//
// The text lives in blocks of `blockLines` lines (one more when a reading
// ends one); the break between two blocks is the line break, so the blocks'
// texts joined by "\n" are the transcript. Only the last `keepLines` lines are sure to stay: older blocks
// go, and a note says so. A block in view stays while the student reads it,
// and at the bottom the transcript follows the output, once a frame.
"use strict";

class Transcript {
  constructor(scroller, lines, droppedNote, { keepLines = 10000, blockLines = 100 } = {}) {
    this.scroller = scroller;
    this.lines = lines;
    this.droppedNote = droppedNote;
    this.keepLines = keepLines;
    this.blockLines = blockLines;
    // Beyond this many lines, blocks go whether or not they are in view: a
    // student who holds the view still must not make the page grow for ever,
    // nor must a tab in the background, which draws no frames.
    this.hardLimit = keepLines + 50 * blockLines;
    // A text node grows by copying: long lines continue in a new one.
    this.nodeLimit = 1 << 16;
    this.followsOutput = true;
    this.scrolledTo = 0;
    this.frameRequested = false;
    scroller.addEventListener("scroll", () => {
      // Our own scrolling lands where it was sent; a student's above it, or
      // at the bottom.
      const bottom = scroller.scrollHeight - scroller.clientHeight;
      this.followsOutput = scroller.scrollTop >= Math.min(this.scrolledTo, bottom) - 2;
    });
    this.clear();
  }

  clear() {
    this.lines.replaceChildren();
    this.droppedNote.hidden = true;
    this.blocks = [];
    this.total = 0;
    this.followsOutput = true;
    this.scrolledTo = 0;
    this.startBlock();
  }

  // The lines kept, joined: the transcript since the note, if there is one.
  text() {
    return this.blocks.map((block) => block.element.textContent).join("\n");
  }

  // `kind` is "output" or "echo". A block takes its lines in one piece: a
  // long list costs a few changes of the page for each write, not two for
  // each line. Blocks part only at the program's own line breaks, so that
  // every echo, with its line break, stays inside one.
  append(text, kind) {
    let start = 0;
    for (;;) {
      const block = this.blocks[this.blocks.length - 1];
      let end = start;
      let next = -1;
      for (;;) {
        const lineBreak = text.indexOf("\n", end);
        if (lineBreak < 0) {
          end = text.length;
          break;
        }
        if (block.lines >= this.blockLines && kind === "output") {
          // This line break is the one between this block and the next.
          end = lineBreak;
          next = lineBreak + 1;
          break;
        }
        block.lines += 1;
        this.total += 1;
        end = lineBreak + 1;
      }
      if (end > start) this.appendPiece(text.slice(start, end), kind);
      if (next < 0) break;
      this.startBlock();
      start = next;
    }
    if (this.total > this.hardLimit) this.drop(() => true);
    this.requestFrame();
  }

  startBlock() {
    const element = document.createElement("div");
    this.lines.append(element);
    this.blocks.push({ element, lines: 1 });
    this.total += 1;
    this.lastText = null;
    this.lastKind = null;
  }

  appendPiece(piece, kind) {
    if (this.lastText && this.lastKind === kind &&
        this.lastText.length + piece.length <= this.nodeLimit) {
      this.lastText.appendData(piece);
      return;
    }
    const text = document.createTextNode(piece);
    const block = this.blocks[this.blocks.length - 1].element;
    if (kind === "output") {
      block.append(text);
    } else {
      const span = document.createElement("span");
      span.className = kind;
      span.append(text);
      block.append(span);
    }
    this.lastText = text;
    this.lastKind = kind;
  }

  // Removes the oldest blocks while `mayGo` lets them and the rest still
  // hold `keepLines` lines.
  drop(mayGo) {
    let gone = 0;
    while (gone < this.blocks.length - 1 &&
           this.total - this.blocks[gone].lines >= this.keepLines &&
           mayGo(this.blocks[gone].element)) {
      this.total -= this.blocks[gone].lines;
      this.blocks[gone].element.remove();
      gone += 1;
    }
    if (gone === 0) return;
    this.blocks.splice(0, gone);
    this.droppedNote.hidden = false;
  }

  requestFrame() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => {
      this.frameRequested = false;
      if (this.followsOutput) {
        this.drop(() => true);
        this.scrolledTo = this.scroller.scrollHeight - this.scroller.clientHeight;
        this.scroller.scrollTop = this.scrolledTo;
      } else {
        // Blocks wholly above the view go; the browser keeps the view on
        // the lines the student is reading.
        const top = this.scroller.getBoundingClientRect().top;
        this.drop((element) => element.getBoundingClientRect().bottom < top);
      }
    });
  }
}
