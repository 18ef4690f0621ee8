// The page's terminal, which behaves as a terminal in cooked mode: it echoes
// what is typed, Backspace edits the line, Enter hands the line with its "\n"
// to the program, lines typed ahead wait for the readings that follow, and
// Ctrl-D at the start of a line ends the input. Each session is a new
// instance of the program; when it ends, the page says so and offers another.
"use strict";

(function () {
  const terminal = new Terminal({ convertEol: true, cursorBlink: true, scrollback: 10000 });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.open(document.getElementById("terminal"));
  fit.fit();
  new ResizeObserver(() => fit.fit()).observe(document.getElementById("terminal"));
  terminal.focus();

  const ended = document.getElementById("ended");
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // Bytes the terminal has been given and not yet drawn: beyond this many, the
  // program waits for it.
  const kBacklogLimit = 1 << 20;

  // What the page's tests can see: each piece of output with the time the
  // terminal took it, how many are still to be drawn, whether a session runs
  // and whether it waits for a line, and the text on the terminal, its wrapped
  // rows joined.
  const record = {
    writes: [],
    pending: 0,
    running: false,
    waiting: false,
    sessions: 0,
    text() {
      const buffer = terminal.buffer.active;
      const rows = [];
      for (let i = 0; i < buffer.length; ++i) {
        const row = buffer.getLine(i);
        const text = row.translateToString(true);
        if (row.isWrapped && rows.length > 0) rows[rows.length - 1] += text;
        else rows.push(text);
      }
      return rows.join("\n");
    },
  };
  window.torvexRecord = record;

  let session = null;

  function startSession() {
    const current = {
      line: "",         // the line being typed, not yet handed over
      lines: [],        // bytes handed over, waiting for a reading
      ended: false,     // Ctrl-D at the start of a line
      waiting: null,    // the resolver of a reading that waits for a line
      backlog: 0,
      drained: null,
    };
    session = current;
    record.running = true;
    record.sessions += 1;

    const page = {
      write(bytes) {
        current.backlog += bytes.length;
        record.pending += 1;
        terminal.write(bytes, () => {
          record.writes.push({ time: performance.now(), text: decoder.decode(bytes) });
          record.pending -= 1;
          current.backlog -= bytes.length;
          if (current.backlog <= kBacklogLimit && current.drained) {
            current.drained();
            current.drained = null;
          }
        });
        if (current.backlog > kBacklogLimit) {
          return new Promise((resolve) => { current.drained = resolve; });
        }
        return undefined;
      },
      ended() {
        endSession(current);
      },
      read(capacity) {
        return new Promise((resolve) => {
          current.waiting = { resolve, capacity };
          handOver(current);
        });
      },
    };

    createTorvex({
      torvexPage: page,
      onAbort: () => endSession(current),
    }).catch((error) => {
      console.error(error);
      endSession(current);
    });
  }

  // Gives a waiting reading the next line, or the end of the input.
  function handOver(current) {
    if (!current.waiting) return;
    record.waiting = current.lines.length === 0 && !current.ended;
    const { resolve, capacity } = current.waiting;
    if (current.lines.length > 0) {
      const bytes = current.lines[0];
      if (bytes.length > capacity) {
        current.lines[0] = bytes.subarray(capacity);
        current.waiting = null;
        resolve(bytes.subarray(0, capacity));
        return;
      }
      current.lines.shift();
      current.waiting = null;
      resolve(bytes);
    } else if (current.ended) {
      current.waiting = null;
      resolve(null);
    }
  }

  function endSession(current) {
    if (session !== current) return;
    session = null;
    record.running = false;
    record.waiting = false;
    ended.classList.add("shown");
    document.getElementById("again").focus();
  }

  terminal.onData((data) => {
    const current = session;
    if (!current || current.ended) return;
    // Escape sequences (arrow and function keys) have no meaning in a line; a
    // pasted line break is an Enter.
    const text = data
      .replace(/\x1b(\[[0-9;?]*[ -\/]*[@-~]|O.|.)?/g, "")
      .replace(/\r\n?|\n/g, "\r");
    for (const character of text) {
      if (character === "\r") {
        terminal.write("\r\n");
        current.lines.push(encoder.encode(current.line + "\n"));
        current.line = "";
      } else if (character === "\x7f" || character === "\b") {
        if (current.line.length > 0) {
          const characters = Array.from(current.line);
          characters.pop();
          current.line = characters.join("");
          terminal.write("\b \b");
        }
      } else if (character === "\x04") {
        // As on a terminal: the line so far is handed over without a line
        // break; at the start of a line, the input ends.
        if (current.line.length > 0) {
          current.lines.push(encoder.encode(current.line));
          current.line = "";
        } else {
          current.ended = true;
        }
      } else if (character >= " " || character === "\t") {
        current.line += character;
        terminal.write(character);
      }
    }
    handOver(current);
  });

  document.getElementById("again").addEventListener("click", () => {
    ended.classList.remove("shown");
    terminal.reset();
    terminal.focus();
    startSession();
  });

  startSession();
})();
