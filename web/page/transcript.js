// The session's transcript as page text: what the program wrote, and each
// line it read, echoed as it was read. The browser lays the lines out, so they
// wrap at spaces, and the student can select, copy, zoom and search them.
//
// The text lives in blocks of `blockLines` lines (one more when a reading
// ends one); the break between two blocks is the line break, so the blocks'
// texts joined by "\n" are the transcript. Browsers also break lines after a
// hyphen or a question mark inside a word ("n-tej", "11-2i"), so such words
// stand in spans that do not wrap; the word at the end is redrawn as it
// grows, since the next write may go on with it. Only the last `keepLines`
// lines are sure to stay: older blocks go, and a note says so. A block in view stays while the student reads it,
// and at the bottom the transcript follows the output, once a frame.
"use strict";

// Where some browser may break a line inside a word, and the words that hold
// such a place.
const kBreakInWord = /[-?!/|}](?=\S)/;
const kWordsThatBreak = /\S*[-?!/|}]\S+/g;
// The most lines that one frame lays out.
const kLinesAFrame = 1000;
// The lines that a frame lays out while a list runs past what the transcript
// keeps: more than any screen shows at the bottom, and the next frame's
// lines would drop any more of them again.
const kLinesWhileAListRuns = 200;
const kCharactersAFrame = 1 << 17;

// `text` at the end of `container`, each word that holds a place where some
// browser may break it in a span that does not wrap.
function appendWords(container, text) {
  if (!kBreakInWord.test(text)) {
    container.append(text);
    return;
  }
  const parts = document.createDocumentFragment();
  let at = 0;
  for (const word of text.matchAll(kWordsThatBreak)) {
    if (word.index > at) parts.append(text.slice(at, word.index));
    const span = document.createElement("span");
    span.className = "word";
    span.textContent = word[0];
    parts.append(span);
    at = word.index + word[0].length;
  }
  if (at < text.length) parts.append(text.slice(at));
  container.append(parts);
}

class Transcript {
  constructor(scroller, lines, droppedNote,
              { keepLines = 10000, blockLines = 100, onCaughtUp = () => {} } = {}) {
    this.scroller = scroller;
    this.onCaughtUp = onCaughtUp;
    this.lines = lines;
    this.droppedNote = droppedNote;
    this.keepLines = keepLines;
    this.blockLines = blockLines;
    // Beyond this many lines, a tab in the background, which draws no frames,
    // drops the oldest blocks at once.
    this.hardLimit = keepLines + 50 * blockLines;
    // A text node grows by copying: long lines continue in a new one.
    this.nodeLimit = 1 << 14;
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
    this.tail = null;
    this.gap = null;
    this.pending = [];
    // Lines held back, to go above those on the page (holdBackLines).
    this.backlog = "";
    this.blocks = [];
    this.total = 0;
    this.followsOutput = true;
    this.scrolledTo = 0;
    this.startBlock();
  }

  // The transcript as the page keeps it, with the notes where lines went.
  keptText() {
    let text = this.droppedNote.hidden ? "" : `${this.droppedNote.textContent}\n`;
    let first = true;
    for (const child of this.lines.children) {
      if (child === this.gap) {
        text += `\n${child.textContent}\n`;
        first = true;
        continue;
      }
      text += (first ? "" : "\n") + child.textContent;
      first = false;
    }
    return text;
  }

  // Whether all that was appended is on the page.
  get caughtUp() {
    return this.pending.length === 0 && this.backlog === "";
  }

  // `kind` is "output" or "echo". The text reaches the page at the next
  // frame, or at once with flush().
  append(text, kind) {
    this.pending.push([text, kind]);
    this.requestFrame();
  }

  // Puts what was appended on the page, at most `limit` lines of it; the
  // rest follows, a frame's share at each frame. Ten thousand lines laid out
  // at once would hold the page up for a quarter of a second. When a list
  // brings more lines than the transcript keeps, the lines that would go at
  // once never reach the page: laying out text is most of a long list's time.
  flush(limit = kLinesAFrame) {
    // What a list brings before its last `keepLines` lines is never looked
    // at: the line break before them is found from the end.
    const cut = this.lineBreakFromEnd(this.keepLines + 1, { withOneBefore: true });
    const cuts = cut !== null;
    if (cuts) {
      this.pending = this.after(cut);
      if (this.followsOutput) {
        this.lines.replaceChildren();
        this.blocks = [];
        this.total = 0;
        this.tail = null;
        this.gap = null;
        // The browser pulls the view up to the shorter text: that is not
        // the student scrolling away.
        this.scrolledTo = 0;
        this.startBlock();
        this.droppedNote.hidden = false;
        this.holdBackLines(Math.min(limit, kLinesWhileAListRuns));
      } else {
        // The lines the student reads stay, and a note stands where the
        // skipped ones would have been.
        this.finishTail();
        this.lines.append(this.gapNote());
        this.startBlock();
        this.backlog = "";
      }
    }
    let budget = limit;
    // A long list brings thousands of pieces a frame: those taken go at
    // once at the end, not one by one from the front.
    let taken = 0;
    // A long line without breaks is laid out a frame's share at a time too.
    let characters = kCharactersAFrame;
    while (taken < this.pending.length && budget > 0 && characters > 0) {
      const [text, kind] = this.pending[taken];
      characters -= text.length;
      let at = -1;
      let count = 0;
      for (let next = text.indexOf("\n"); next >= 0 && count < budget; next = text.indexOf("\n", next + 1)) {
        at = next;
        count += 1;
      }
      budget -= count;
      if (budget > 0 || at === text.length - 1) {
        taken += 1;
        this.render(text, kind);
      } else {
        this.pending[taken] = [text.slice(at + 1), kind];
        this.render(text.slice(0, at + 1), kind);
      }
    }
    this.pending.splice(0, taken);
    // The held-back lines go above once a frame brings no cut: until then,
    // the next frame would only drop them again.
    if (budget > 0 && this.pending.length === 0 && !cuts) this.prependBacklog(budget);
    if (!this.caughtUp) this.requestFrame();
  }

  // The `count`th line break from the end of what is pending, as the index
  // of its piece and its place there; null if there are fewer, or, asked
  // `withOneBefore`, if no line break comes before it (no line to drop).
  lineBreakFromEnd(count, { withOneBefore = false } = {}) {
    let needed = withOneBefore ? count + 1 : count;
    let found = null;
    let index = this.pending.length;
    while (index > 0) {
      const text = this.pending[--index][0];
      for (let at = text.lastIndexOf("\n"); at >= 0; at = at > 0 ? text.lastIndexOf("\n", at - 1) : -1) {
        needed -= 1;
        if (needed === (withOneBefore ? 1 : 0)) found = { index, at };
        if (needed === 0) return found;
      }
    }
    return null;
  }

  // What is pending after the line break `cut`.
  after({ index, at }) {
    const [text, kind] = this.pending[index];
    return [[text.slice(at + 1), kind], ...this.pending.slice(index + 1)];
  }

  // When a list has filled the transcript anew, its last lines go on the page
  // at once, and the earlier ones, held back, above them a frame's share at a
  // time: the student sees the end of the list as soon as it is written.
  // Only the program's own lines are held back.
  holdBackLines(limit) {
    this.backlog = "";
    const cut = this.lineBreakFromEnd(limit + 1);
    if (cut === null || this.pending.some(([, kind]) => kind !== "output")) return;
    const [text] = this.pending[cut.index];
    this.backlog = this.pending.slice(0, cut.index).map(([piece]) => piece).join("") +
                   text.slice(0, cut.at + 1);
    this.pending = this.after(cut);
  }

  // Up to `budget` of the held-back lines, the last of them, go above the
  // transcript's first block, in blocks of their own.
  prependBacklog(budget) {
    if (this.backlog === "") return;
    const start = lastLinesStart(this.backlog, budget);
    const lines = this.backlog.slice(start, -1);
    this.backlog = this.backlog.slice(0, start);
    const blocks = [];
    const parts = document.createDocumentFragment();
    let from = 0;
    while (from <= lines.length) {
      let end = from - 1;
      let count = 0;
      while (count < this.blockLines) {
        end = lines.indexOf("\n", end + 1);
        count += 1;
        if (end < 0) break;
      }
      if (end < 0) end = lines.length;
      const element = document.createElement("div");
      appendWords(element, lines.slice(from, end));
      parts.append(element);
      blocks.push({ element, lines: count });
      this.total += count;
      from = end + 1;
    }
    this.blocks[0].element.before(parts);
    this.blocks.unshift(...blocks);
  }

  // A block takes its lines in one piece: a long list costs a few changes of
  // the page for each write, not two for each line. Blocks part only at the
  // program's own line breaks, so that every echo, with its line break,
  // stays inside one.
  render(text, kind) {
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
    if (this.total > this.hardLimit && document.hidden) this.drop(() => true);
  }

  startBlock() {
    this.finishTail();
    const element = document.createElement("div");
    this.lines.append(element);
    this.blocks.push({ element, lines: 1 });
    this.total += 1;
    this.lastText = null;
    this.echoSpan = null;
  }

  // The word at the end may go on in the next piece: it grows in its own
  // text node, by appending, never by copying it whole, and in nodes of at
  // most `nodeLimit` characters, so that a line of ten million characters
  // costs no more to show than ten million characters.
  appendPiece(piece, kind) {
    let text = piece;
    if (this.tail !== null && this.tail.kind === kind) {
      const blank = text.search(/[ \n\t]/);
      const goesOn = blank < 0 ? text : text.slice(0, blank);
      if (this.tail.node.length + goesOn.length > this.nodeLimit) {
        // A full node becomes a box of its own, which the browser lays out
        // once: the line around it holds a few boxes, not megabytes of text.
        const run = document.createElement("span");
        run.className = "run";
        this.tail.node.replaceWith(run);
        run.append(this.tail.node);
        this.tail = null;
        this.startTail(goesOn, kind);
      } else {
        this.tail.node.appendData(goesOn);
      }
      if (blank < 0) return;
      text = text.slice(blank);
    }
    this.finishTail();
    const wordStart = Math.max(text.lastIndexOf(" "), text.lastIndexOf("\n"),
                               text.lastIndexOf("\t")) + 1;
    if (wordStart > 0) this.renderWords(text.slice(0, wordStart), kind);
    if (wordStart < text.length) this.startTail(text.slice(wordStart), kind);
  }

  startTail(text, kind) {
    const node = document.createTextNode(text);
    this.containerFor(kind).append(node);
    this.tail = { node, kind };
    this.lastText = null;
  }

  // The word at the end, now that nothing can follow it.
  finishTail() {
    if (this.tail === null) return;
    const { node, kind } = this.tail;
    this.tail = null;
    if (kBreakInWord.test(node.data)) {
      node.remove();
      this.renderWords(node.data, kind);
    }
  }

  containerFor(kind) {
    const block = this.blocks[this.blocks.length - 1].element;
    if (kind === "output") return block;
    if (this.echoSpan === null || block.lastChild !== this.echoSpan) {
      this.echoSpan = document.createElement("span");
      this.echoSpan.className = kind;
      block.append(this.echoSpan);
    }
    return this.echoSpan;
  }

  renderWords(text, kind) {
    const container = this.containerFor(kind);
    if (!kBreakInWord.test(text)) {
      if (this.lastText !== null && container.lastChild === this.lastText &&
          this.lastText.length + text.length <= this.nodeLimit) {
        this.lastText.appendData(text);
      } else {
        this.lastText = document.createTextNode(text);
        container.append(this.lastText);
      }
      return;
    }
    appendWords(container, text);
    this.lastText = null;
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
    if (this.gap !== null && this.gap.nextElementSibling === this.blocks[0].element) {
      this.gap.remove();
      this.gap = null;
    }
  }

  // While the student reads lines above the last `keepLines`, the list goes
  // on: the blocks between those in view and the last `keepLines` lines go,
  // and a note stands where they were.
  dropBelowView(lastInView) {
    let lines = 0;
    let tail = this.blocks.length;
    while (tail > lastInView + 1 && lines < this.keepLines) lines += this.blocks[--tail].lines;
    const first = lastInView + 1;
    if (tail <= first) return;
    for (const block of this.blocks.slice(first, tail)) {
      this.total -= block.lines;
      block.element.remove();
    }
    this.blocks.splice(first, tail - first);
    this.blocks[first - 1].element.after(this.gapNote());
  }

  // The one note for lines missing between those in view and the last ones.
  gapNote() {
    if (this.gap === null) {
      this.gap = document.createElement("p");
      this.gap.className = "gap";
      this.gap.textContent = "(dalsze wiersze usunięto)";
    }
    return this.gap;
  }

  requestFrame() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => {
      this.frameRequested = false;
      // A frame lays out a bounded share of a list that floods in.
      this.flush();
      if (this.caughtUp) this.onCaughtUp();
      if (this.followsOutput) {
        this.drop(() => true);
        this.scrolledTo = this.scroller.scrollHeight - this.scroller.clientHeight;
        this.scroller.scrollTop = this.scrolledTo;
        return;
      }
      // Blocks wholly above or below the view go; the browser keeps the view
      // on the lines the student is reading.
      const view = this.scroller.getBoundingClientRect();
      this.drop((element) => element.getBoundingClientRect().bottom < view.top);
      let lastInView = 0;
      while (lastInView + 1 < this.blocks.length &&
             this.blocks[lastInView + 1].element.getBoundingClientRect().top < view.bottom) {
        lastInView += 1;
      }
      if (this.total > this.hardLimit) this.dropBelowView(lastInView);
    });
  }
}
