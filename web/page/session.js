// The page's sessions. Each is a new instance of the program, which writes to
// the transcript and reads the lines entered in the input line. A line goes
// to the program when it is entered, and into the transcript when the program
// reads it, so the transcript shows exactly what the program read, where it
// read it. Ctrl-D or "Zakończ sesję" ends the input; the program then ends
// as it does at the end of its input, and "Nowa sesja" starts another.
"use strict";

(function () {
  const page = document.getElementById("session");
  const input = document.getElementById("line");
  const endButton = document.getElementById("end-input");
  const ended = document.getElementById("ended");
  const again = document.getElementById("again");
  const queued = document.getElementById("queued");
  const problem = document.getElementById("problem");
  const saveButton = document.getElementById("save");
  // Made with the first session's words in it (first_words.js).
  const transcript = torvexTranscript;
  transcript.onCaughtUp = () => showState();
  const announcer = new Announcer(document.getElementById("announcer"));
  const plane = new Plane(document.getElementById("plane"), document.getElementById("plane-title"),
                          document.getElementById("plane-description"),
                          document.getElementById("plane-note"));
  const planeReader = new PlaneReader((picture) => plane.show(picture));
  const planePanel = document.getElementById("plane-panel");
  const planeToggle = document.getElementById("plane-toggle");
  // The program computes for at most this long before the page draws a frame
  // and hears the student's clicks and keys.
  const kComputingSlice = 12;

  function fail(message) {
    page.hidden = true;
    problem.textContent = message;
    problem.hidden = false;
  }

  if (torvexProgram === null) {
    fail("Ta przeglądarka nie uruchamia WebAssembly, a TORVEX działa na stronie właśnie " +
         "dzięki niemu. Otwórz stronę w przeglądarce, która je obsługuje (lub włącz je), " +
         "albo użyj programu TORVEX w konsoli.");
    return;
  }
  if (torvexProgram instanceof Error) {
    fail("Nie udało się uruchomić programu TORVEX na tej stronie.");
    return;
  }

  let session = null;
  let sessions = 0;
  // Whether the student has typed anything on this page.
  let typed = false;
  // The first session's instance, started in the page's head, until it is
  // taken over.
  let firstRun = torvexFirstRun;

  // What the page shows of the session's state: at once when it changes, and
  // the count of lines waiting once a frame, however fast they are read.
  let countRequested = false;
  function showState() {
    const current = session;
    // The cursor stands at the question once all written before it is on
    // the page.
    const state = !current ? "ended"
      : current.reading && transcript.caughtUp ? "waiting" : "running";
    if (page.dataset.state !== state) {
      page.dataset.state = state;
      page.classList.toggle("waiting", state === "waiting");
    }
    if (page.dataset.sessions !== String(sessions)) page.dataset.sessions = String(sessions);
    const count = current ? current.queue.length : 0;
    // No line waits: the count goes at once.
    if (count === 0 && !(current && current.queue.ended)) {
      queued.hidden = true;
      return;
    }
    if (countRequested) return;
    countRequested = true;
    requestAnimationFrame(() => {
      countRequested = false;
      const now = session;
      const waiting = now ? now.queue.length : 0;
      queued.hidden = waiting === 0 && !(now && now.queue.ended);
      queued.textContent = now && now.queue.ended
        ? `Wierszy czekających na odczyt: ${waiting}, potem koniec wejścia.`
        : `Wierszy czekających na odczyt: ${waiting}.`;
    });
  }

  function startSession() {
    const current = {
      queue: new LineQueue(),
      reading: null,          // the capacity and resolver of a waiting reading
      outputDecoder: new TextDecoder(),
      // A list's lines that no reader of them would show: the transcript
      // keeps its last lines, and sees where it cuts the list at the two line
      // breaks before them.
      held: new HeldLines(transcript.keepLines + 2),
      echoDecoder: new TextDecoder(),
      lastYield: performance.now(),
      // The input line takes the focus once the program's first words are on
      // the page: giving it lays out the whole page, which before the program
      // starts would only hold up those words.
      focusPending: true,
      wake: new MessageChannel(),
      next: null,
      showHeld: null,
    };
    current.wake.port1.onmessage = () => {
      current.lastYield = performance.now();
      if (session === current) current.next();
    };
    // `then` runs in the next task, after a frame if one is due: a message,
    // since a timeout set from a timeout waits at least 4 ms, after every
    // slice of a long list.
    const nextTask = (then) => {
      current.next = then;
      current.wake.port2.postMessage(null);
    };
    session = current;
    sessions += 1;
    // The first session's transcript already shows its words.
    if (firstRun === null) transcript.clear();
    announcer.clear();
    planeReader.clear();
    input.value = "";
    input.disabled = false;
    endButton.disabled = false;
    ended.hidden = true;
    showState();

    const failedToStart = (error) => {
      console.error(error);
      if (session === current) fail("Nie udało się uruchomić programu TORVEX na tej stronie.");
    };
    // What the program wrote, beside the transcript: the screen reader's and
    // the plane's share.
    const heard = (text, linesBefore = 0) => {
      announcer.output(text, { linesBefore });
      planeReader.output(text);
    };
    const show = (text) => {
      transcript.append(text, "output");
      heard(text);
    };
    // What was held goes to the page: at the end of every slice of computing,
    // before the page draws, and wherever the program waits.
    const showHeld = () => {
      if (!current.held.holding) return;
      const { passedOver, text } = current.held.release(current.outputDecoder);
      transcript.append(text, "output");
      if (passedOver === 0) {
        heard(text);
        return;
      }
      // The screen reader and the plane take only the last lines of them:
      // those the screen reader reads, and a root with its heading. The text
      // holds `keptLines` line breaks.
      const heardLines = announcer.tailLines + 2;
      heard(text.slice(lastLinesStart(text, heardLines)),
            passedOver + current.held.keptLines - heardLines);
    };
    current.showHeld = showHeld;
    // Once the session is over, the instance is dropped where it stands: a
    // write asks it to let the page draw, and what it waits on never comes.
    const never = () => new Promise(() => {});
    const torvexPage = {
      // `lineBreaks` and `allPrintable` as scan_line_starts gives them.
      write(bytes, lineBreaks, allPrintable) {
        if (session !== current) return true;
        const decode = (part) => current.outputDecoder.decode(part, { stream: true });
        if (current.held.holding && allPrintable && lineBreaks > 0) {
          current.held.hold(bytes, lineBreaks);
        } else {
          showHeld();
          // Once the screen reader only counts the lines of a list and the
          // plane only its roots, the lines after the first line break are
          // held: none of them is blank, so each counts as a line.
          const firstBreak = allPrintable && lineBreaks > 1 ? bytes.indexOf(10) : -1;
          if (firstBreak >= 0) {
            show(decode(bytes.subarray(0, firstBreak + 1)));
            if (announcer.overflowing && planeReader.countsRoots()) {
              current.held.hold(bytes.subarray(firstBreak + 1), lineBreaks - 1);
            } else {
              show(decode(bytes.subarray(firstBreak + 1)));
            }
          } else {
            show(decode(bytes));
          }
        }
        return performance.now() - current.lastYield > kComputingSlice;
      },
      // The program goes on in the next task.
      yield() {
        if (session !== current) return never();
        showHeld();
        return new Promise(nextTask);
      },
      // A pause counts from `startedAt`, when what the program wrote before
      // it reached the page.
      pause(milliseconds, startedAt) {
        if (session !== current) return never();
        showHeld();
        // What the program wrote shows when it pauses, not a frame later: the
        // welcome's first words among it.
        transcript.flush();
        const since = startedAt === undefined ? 0 : performance.now() - startedAt;
        takeFocus(current);
        announcer.pause(milliseconds);
        planeReader.settle();
        return new Promise((resolve) => setTimeout(() => {
          current.lastYield = performance.now();
          if (session === current) resolve();
        }, Math.max(0, milliseconds - since)));
      },
      read(capacity) {
        if (session !== current) return never();
        showHeld();
        return new Promise((resolve) => {
          current.reading = { capacity, resolve, waited: current.queue.length === 0 };
          planeReader.settle();
          // A line typed ahead is read at once, without showing the page
          // what came before it, but never for longer than a slice.
          if (current.queue.length === 0) {
            transcript.flush();
            takeFocus(current);
            announcer.question();
          } else {
            announcer.reading();
          }
          if (performance.now() - current.lastYield > kComputingSlice) {
            nextTask(() => handOver(current));
          } else {
            handOver(current);
          }
        });
      },
      ended() {
        endSession(current);
      },
      onAbort: () => endSession(current, "crashed"),
      onFailure: failedToStart,
    };

    if (firstRun !== null) {
      // Started in the page's head, it waits on its first pause.
      const run = firstRun;
      firstRun = null;
      current.outputDecoder = run.decoder;
      run.takeOver(torvexPage, { alsoShow: heard });
      return;
    }
    startTorvex(torvexPage, {
      // Loading the program is not its computing: its first words go to the
      // page without waiting for the next turn.
      onRuntimeInitialized() {
        current.lastYield = performance.now();
      },
      onAbort: torvexPage.onAbort,
      onFailure: failedToStart,
    });
  }

  // In a task of its own, after the words have reached the page.
  function takeFocus(current) {
    if (!current.focusPending) return;
    current.focusPending = false;
    setTimeout(() => {
      if (session === current && !input.disabled) input.focus();
    }, 0);
  }

  // Gives a waiting reading the next line, or the end of the input, and shows
  // in the transcript what it read.
  function handOver(current) {
    if (session !== current) return;
    if (current.reading) {
      const bytes = current.queue.take(current.reading.capacity);
      if (bytes !== undefined) {
        const { resolve, waited } = current.reading;
        current.reading = null;
        // Waiting for the student is not computing: the slice starts anew.
        if (waited) current.lastYield = performance.now();
        if (bytes !== null) {
          transcript.append(current.echoDecoder.decode(bytes, { stream: true }), "echo");
        }
        resolve(bytes);
      }
    }
    showState();
  }

  // `how` is "ended" when the program ended, at the end of its input;
  // "stopped" when the student stopped it at its work; "crashed".
  function endSession(current, how = "ended") {
    if (session !== current) return;
    current.showHeld();
    ended.firstElementChild.textContent = {
      ended: "Sesja zakończona.",
      stopped: "Sesja przerwana.",
      crashed: "Program przerwał pracę z powodu błędu; sesja zakończona.",
    }[how];
    session = null;
    current.wake.port1.close();
    transcript.flush();
    announcer.question();
    input.disabled = true;
    endButton.disabled = true;
    showState();
    ended.hidden = false;
    again.focus();
  }

  // "Zakończ sesję", and Ctrl+C with nothing selected: at a reading the input
  // ends, and the program ends as it does there; at its work it stops at once,
  // as a program in a terminal does.
  function finish() {
    const current = session;
    if (!current) return;
    if (current.reading !== null && current.queue.length === 0) {
      endOfLine({ endInput: true });
    } else {
      endSession(current, "stopped");
    }
  }

  // Hands over the whole lines in the input line; the text after the last
  // stays there, with the caret where it was.
  function enterLines() {
    if (session && /[\r\n]/.test(input.value)) {
      enterText(input.value, input.value.length - input.selectionEnd);
    }
  }

  // `value` as the input line's new text, with the caret `afterCaret`
  // characters before its end.
  function enterText(value, afterCaret) {
    const current = session;
    const { lines, rest } = splitLines(value);
    for (const line of lines) current.queue.hand(`${line}\n`);
    input.value = rest;
    const caret = Math.max(0, rest.length - afterCaret);
    input.setSelectionRange(caret, caret);
    handOver(current);
  }

  // Pasted lines go to the program without passing through the input line,
  // which would lay out megabytes of them only to give them up at once.
  input.addEventListener("paste", (event) => {
    const text = event.clipboardData && event.clipboardData.getData("text/plain");
    if (!session || !text || !/[\r\n]/.test(text)) return;
    event.preventDefault();
    typed = true;
    const value = input.value;
    const end = input.selectionEnd;
    enterText(value.slice(0, input.selectionStart) + text + value.slice(end), value.length - end);
  });

  // As on a terminal: the line so far goes to the program without a line
  // break; at the start of a line, the input ends.
  function endOfLine({ endInput }) {
    const current = session;
    if (!current) return;
    typed = true;
    if (input.value !== "") current.queue.hand(input.value);
    if (input.value === "" || endInput) current.queue.end();
    input.value = "";
    handOver(current);
  }

  input.addEventListener("input", (event) => {
    typed = true;
    if (!event.isComposing) enterLines();
  });
  input.addEventListener("compositionend", enterLines);
  input.addEventListener("keydown", (event) => {
    if (event.isComposing) return;
    if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === "d") {
      event.preventDefault();
      endOfLine({ endInput: false });
    }
  });
  endButton.addEventListener("click", () => {
    finish();
    if (!input.disabled) input.focus();
  });
  document.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey ||
        event.key.toLowerCase() !== "c" || event.isComposing) return;
    const inField = document.activeElement === input && input.selectionStart !== input.selectionEnd;
    if (inField || !document.getSelection().isCollapsed) return;
    event.preventDefault();
    finish();
  });
  again.addEventListener("click", startSession);
  const fold = (folded) => {
    planePanel.classList.toggle("folded", folded);
    planeToggle.setAttribute("aria-expanded", String(!folded));
    planeToggle.textContent = folded ? "Pokaż płaszczyznę" : "Ukryj płaszczyznę";
  };
  planeToggle.addEventListener("click", () => fold(!planePanel.classList.contains("folded")));
  // Above the transcript in a short window, the plane would leave it no room.
  if (matchMedia("(max-width: 899px) and (max-height: 420px)").matches) fold(true);
  // The transcript as a text file, named by the local time it was saved at.
  saveButton.addEventListener("click", () => {
    const now = new Date();
    const two = (number) => String(number).padStart(2, "0");
    const name = `torvex-sesja-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
                 `${two(now.getHours())}${two(now.getMinutes())}.txt`;
    const url = URL.createObjectURL(new Blob([transcript.keptText()], { type: "text/plain;charset=utf-8" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  });
  // Once the student has typed anything, leaving the page asks first: a new
  // page is a new session.
  window.addEventListener("beforeunload", (event) => {
    if (!typed) return;
    event.preventDefault();
    event.returnValue = "";
  });
  // A click in the transcript that selects nothing goes to the input line.
  document.getElementById("transcript").addEventListener("click", () => {
    if (!input.disabled && document.getSelection().isCollapsed) input.focus({ preventScroll: true });
  });

  page.hidden = false;
  startSession();
})();
