// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, used as a student uses it, on a laptop and on a phone. Run
// by CTest, one behaviour per test:
//   TORVEX_PAGE=build/web/torvex.html TORVEX_CHROMIUM=/usr/bin/chromium \
//   TORVEX_SOURCE_DIR=. TORVEX_LINUX_PROGRAM=build/web/web/linux/main/torvex \
//   NODE_PATH=build/web/web/node_modules node --test-name-pattern=NAME web/tests/browser_test.cjs
// With TORVEX_LIST_TESTS set, it only writes the tests' names, a line each,
// from which CTest registers them.
// The page keeps no record for its tests: what a test needs, it gathers from
// the page as a user or a screen reader would, or with its own observer.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const { linuxProgram } = require("./linux_program.cjs");
const { readFileSync, mkdtempSync, rmSync } = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const test = process.env.TORVEX_LIST_TESTS ? (name) => console.log(name) : require("node:test").test;
const { pathToFileURL } = require("node:url");
const zlib = require("node:zlib");

const pagePath = process.env.TORVEX_PAGE;
const sourceDir = process.env.TORVEX_SOURCE_DIR;
const pageUrl = pathToFileURL(pagePath ?? "").href;

const laptop = { width: 1366, height: 768 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

async function launch(extraArgs = []) {
  const profile = mkdtempSync(path.join(os.tmpdir(), "torvex-chromium-"));
  // The machine has no network: Chromium's own connections would only fail.
  // Chromium refuses to start as root without --no-sandbox.
  const asRoot = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
  const browser = await require("puppeteer-core").launch({
    executablePath: process.env.TORVEX_CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [...asRoot, "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           ...extraArgs],
  });
  return { browser, close: async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  } };
}

// `body` on the page in a fresh browser, which is closed however it ends.
// Every error that reaches the browser's console or escapes the page, and
// every request for anything but the page itself (or, for a site, for
// anything outside its `origin`), fails the test.
async function withPage(body, { url = pageUrl, viewport = laptop, before, args, ready = true,
                                 origin = null } = {}) {
  const { browser, close } = await launch(args);
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(`console: ${message.text()}`);
    });
    page.on("pageerror", (error) => problems.push(`page: ${error.message}`));
    page.on("request", (request) => {
      const ours = origin !== null && request.url().startsWith(origin);
      if (request.url() !== url && !request.url().startsWith("data:") && !ours) {
        problems.push(`request: ${request.url()}`);
      }
    });
    await page.setViewport(viewport);
    if (before) await before(page);
    await page.goto(url);
    if (ready) await page.waitForSelector("#line:not([disabled])");
    await body(page, browser);
  } finally {
    await close();
  }
  assert.deepEqual(problems, []);
}

// Records, before the page loads, every piece of the program's output that
// reaches the transcript, with its time: at each change of the transcript,
// what its text without the echoes gained.
function recordOutput(page) {
  return page.evaluateOnNewDocument(() => {
    window.outputPieces = [];
    let recorded = "";
    new MutationObserver(() => {
      const lines = document.getElementById("lines");
      if (!lines) return;
      let output = "";
      for (const block of lines.children) {
        if (block !== lines.firstElementChild) output += "\n";
        const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          if (!node.parentElement.closest(".echo")) output += node.data;
        }
      }
      // A new session starts a new transcript.
      if (!output.startsWith(recorded)) recorded = "";
      if (output.length > recorded.length) {
        window.outputPieces.push({ time: performance.now(), text: output.slice(recorded.length) });
        recorded = output;
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
}

const pieces = (page) => page.evaluate(() => window.outputPieces);
// What the program wrote: the transcript without the echoes.
const programOutput = async (page) => (await pieces(page)).map((piece) => piece.text).join("");
// The transcript as the page shows it.
const transcriptText = (page) =>
  page.$eval("#lines", (lines) => [...lines.children].map((block) => block.textContent).join("\n"));

const state = (page) => page.$eval("#session", (session) => session.dataset.state);
// Until the program waits for a line.
const waitForReading = (page, timeout = 60000) =>
  page.waitForFunction(() => document.getElementById("session").dataset.state === "waiting",
                       { timeout, polling: 10 });
const waitForEnd = (page) =>
  page.waitForFunction(() => document.getElementById("session").dataset.state === "ended",
                       { timeout: 60000, polling: 10 });

async function typeLine(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
}

async function pressCtrlD(page) {
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyD");
  await page.keyboard.up("Control");
}

const sourceText = (name) => readFileSync(path.join(sourceDir, name), "latin1");

// The complete session, each line entered by `enter` when the program waits
// for it, and then the end of the input by `end`. The program's output is the
// Linux transcript, and the page shows each line read where it was read.
async function completeSession(page, enter, end) {
  const lines = sourceText("tests/complete_session_input.txt").split("\n").slice(0, -1);
  let expected = "";
  let outputBefore = 0;
  for (const line of [...lines, null]) {
    await waitForReading(page);
    const shown = await transcriptText(page);
    assert.ok(shown.startsWith(expected), "the transcript changed above the reading");
    expected = shown;
    outputBefore = (await programOutput(page)).length;
    if (line === null) {
      await end(page);
    } else {
      expected += line + "\n";
      await enter(page, line);
    }
  }
  await waitForEnd(page);
  const output = await programOutput(page);
  assert.equal(output, sourceText("tests/complete_session.txt"));
  assert.equal(await transcriptText(page), expected + output.slice(outputBefore));
}

test("CompleteSessionTypedAsKeystrokesGivesTheLinuxTranscriptWithTheEchoes", { timeout: 240000 }, async () => {
  await withPage(async (page) => {
    await completeSession(page, typeLine, pressCtrlD);
  }, { before: recordOutput });
});

test("CompleteSessionOnAPhoneThroughInsertTextGivesTheLinuxTranscriptWithTheEchoes", { timeout: 240000 }, async () => {
  await withPage(async (page) => {
    await page.tap("#line");
    const client = await page.createCDPSession();
    let composed = false;
    await completeSession(page, async (_, line) => {
      if (!composed && line !== "") {
        // A phone keyboard's word, composed and then committed.
        composed = true;
        await client.send("Input.imeSetComposition", { text: line, selectionStart: line.length,
                                                        selectionEnd: line.length });
        await client.send("Input.insertText", { text: line });
      } else {
        await client.send("Input.insertText", { text: line });
      }
      await client.send("Input.insertText", { text: "\n" });
    }, () => page.tap("#end-input"));
  }, { viewport: phone, before: recordOutput });
});

test("NoWordIsSplitAcrossTwoLinesAt360Pixels", { timeout: 240000 }, async () => {
  await withPage(async (page) => {
    const input = sourceText("tests/complete_session_input.txt");
    await page.$eval("#line", (line, text) => {
      line.value = text;
      line.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste" }));
    }, input);
    // The lines wait for their readings, and the end of the input (Ctrl-D at
    // the start of the line) after them; the whole session takes its pauses.
    await page.focus("#line");
    await pressCtrlD(page);
    await waitForEnd(page);
    const found = await page.$eval("#lines", (lines) => {
      const split = [];
      let words = 0;
      let wrapped = 0;
      const range = document.createRange();
      const walker = document.createTreeWalker(lines, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        for (const match of node.data.matchAll(/[^\s]+/g)) {
          words += 1;
          range.setStart(node, match.index);
          range.setEnd(node, match.index + match[0].length);
          const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
          if (tops.size > 1) split.push(match[0]);
        }
      }
      for (const block of lines.children) {
        const range = document.createRange();
        range.selectNodeContents(block);
        const height = parseFloat(getComputedStyle(block).lineHeight);
        wrapped += Math.round(block.getBoundingClientRect().height / height) -
                   block.textContent.split("\n").length;
      }
      const transcript = document.getElementById("transcript");
      return { split, words, wrapped, scrolls: transcript.scrollWidth > transcript.clientWidth };
    });
    console.log(`${found.words} words, ${found.wrapped} extra visual lines from wrapping`);
    assert.deepEqual(found.split, []);
    assert.ok(found.wrapped > 0, "nothing wrapped: the test did not look at a narrow page");
    assert.equal(found.scrolls, false, "the transcript scrolls sideways");
  }, { viewport: { width: 360, height: 740, isMobile: true, hasTouch: true } });
});

test("TheLiveRegionAndThePolishLabelAreInTheAccessibilityTree", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    await waitForReading(page);
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const all = [];
    (function walk(node) {
      all.push(node);
      for (const child of node.children ?? []) walk(child);
    })(tree);
    const textbox = all.find((node) => node.role === "textbox");
    assert.equal(textbox.name, "Odpowiedź:");
    assert.ok(textbox.focused, "the input line does not have the focus");
    assert.ok(all.some((node) => node.role === "log"), "no log role");
    assert.equal(await page.$eval("#announcer", (region) => region.getAttribute("aria-live")), "polite");
    // The transcript is readable in full, and the live region read the
    // welcome screen in whole lines.
    const texts = all.filter((node) => node.role === "StaticText").map((node) => node.name).join("\n");
    assert.match(texts, /Kalkulator liczb zespolonych TORVEX 2015\. Witaj\./);
    const announced = await page.$$eval("#announcer p", (lines) => lines.map((line) => line.textContent));
    assert.ok(announced.includes("Kalkulator liczb zespolonych TORVEX 2015. Witaj."), announced.join("|"));
    assert.ok(announced.includes("Wcisnij enter, aby kontynuowac."), announced.join("|"));
    // Typed-out text: its lines, not its characters.
    await typeLine(page, "");
    await waitForReading(page);
    await typeLine(page, "1");
    await waitForReading(page);
    const after = await page.$$eval("#announcer p", (lines) => lines.map((line) => line.textContent));
    assert.ok(after.every((line) => line.length > 1 || /^\d$/.test(line)), after.join("|"));
    assert.equal(await page.$eval("html", (html) => html.lang), "pl");
    const buttons = all.filter((node) => node.role === "button").map((node) => node.name);
    assert.deepEqual(buttons, ["Zapisz przebieg", "Zakończ sesję"]);
  });
});

// Records, before the page loads, every line that reaches the live region,
// in order, and both recorders of the program's output.
function recordAnnounced(page) {
  return Promise.all([recordOutput(page), page.evaluateOnNewDocument(() => {
    window.announced = [];
    new MutationObserver((mutations) => {
      for (const mutation of mutations) {
        if (mutation.target.id !== "announcer") continue;
        for (const batch of mutation.addedNodes) {
          for (const line of batch.querySelectorAll("p")) window.announced.push(line.textContent);
        }
      }
    }).observe(document, { subtree: true, childList: true });
  })]);
}

// The lines of the Linux program's output that hold more than blanks.
const heardLines = (output) => output.split("\n").filter((line) => line.trim() !== "");

// Sessions whose every line a screen reader must hear: the operations menu
// with each operation in turn, the division by zero and the reciprocal of
// zero among them, and the quadratic equation with two solutions and with one.
const kEveryOperation = ["", "1", "1 3 4", "1", "2", "3", "4", "5", "6", "7", "8", "9",
  "10", "1 1 -2", "11", "1 1 -2", "12", "1 1 -2", "13", "1 0 0", "14", "2", "15", "5", "16", "3",
  "0", "1 0 0", "7"];
const kTwoSolutions = ["", "2", "1 1 0", "1 0 0", "1 1 0"];
const kOneSolution = ["", "2", "1 1 0", "1 2 0", "1 1 0"];

for (const [name, lines] of [
  ["TheCompleteSession", sourceText("tests/complete_session_input.txt").split("\n").slice(0, -1)],
  ["EveryOperation", kEveryOperation], ["TwoSolutions", kTwoSolutions], ["OneSolution", kOneSolution]]) {
  test(`EveryLineOf${name}ReachesTheLiveRegionInOrder`, { timeout: 240000 }, async () => {
    await withPage(async (page) => {
      await enterLines(page, lines);
      await pressCtrlD(page);
      await waitForEnd(page);
      const announced = await page.evaluate(() => window.announced);
      const expected = heardLines(linuxProgram(lines.map((line) => `${line}\n`).join("")));
      assert.deepEqual(announced, expected);
    }, { before: recordAnnounced });
  });
}

// A short list, and one long enough that the page only counts most of its
// lines: the screen reader hears the same first and last lines with the
// count between them, and the transcript keeps the same last lines.
for (const roots of [1000, 100000]) {
  test(`AListOfRootsIsReadByItsFirstAndLastLines${roots}`, { timeout: 120000 }, async () => {
    const output = linuxProgram(`\n1\n1 3 4\n16\n${roots}\n`);
    await withPage(async (page) => {
      await enterLines(page, ["", "1", "1 3 4", "16"]);
      await page.evaluate(() => { window.announced = []; });
      await typeLine(page, String(roots));
      await waitForReading(page);
      const announced = await page.evaluate(() => window.announced);
      const list = heardLines(output).filter((line, k, all) =>
        /^\d+\. pierwiastek/.test(line) || /^\d+\. pierwiastek/.test(all[k - 1] ?? ""));
      assert.equal(list.length, 2 * roots);
      const heardList = announced.slice(0, announced.findIndex((line) => line.startsWith("Wpisz")));
      assert.deepEqual(heardList, [...list.slice(0, 6), `(pominięto wierszy: ${list.length - 12})`,
                                   ...list.slice(-6)]);
      // The list's last lines and those after it, up to the menu's last
      // line, after which the program waits on the page and ends on Linux.
      const upToTheMenu = (text) => text.slice(0, text.lastIndexOf("Twoja liczba")).split("\n");
      const shown = upToTheMenu(await transcriptText(page));
      const written = upToTheMenu(output);
      const last = shown.slice(-Math.min(2 * roots, 9950));
      assert.deepEqual(last, written.slice(written.length - last.length));
    }, { before: recordAnnounced });
  });
}

test("PastedLinesAreReadInTurnAndEchoedAsRead", { timeout: 120000 }, async () => {
  await withPage(async (page, browser) => {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(pageUrl, ["clipboard-read", "clipboard-write",
                                                "clipboard-sanitized-write"]);
    // Copied from the transcript with Ctrl+C: its first line.
    await waitForReading(page);
    await page.$eval("#lines", (lines) => {
      const range = document.createRange();
      const text = lines.firstElementChild.firstChild;
      range.setStart(text, 1);
      range.setEnd(text, 10);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
    });
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyC");
    await page.keyboard.up("Control");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "Kalkulato");
    // Then the answers to the welcome screen, the main menu and the first
    // coefficient's form, pasted at once, and a line not yet ended.
    await page.evaluate(() => navigator.clipboard.writeText("\r\n2\n1\r1 0"));
    // The student clicks into the input line, which takes the caret there.
    await page.click("#line");
    // Headless Chromium has no key bindings of its own: the key carries the
    // editing command that Ctrl+V and the context menu's Paste both run.
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyV", { commands: ["paste"] });
    await page.keyboard.up("Control");
    await page.waitForFunction(() => document.getElementById("line").value === "1 0");
    await waitForReading(page);
    const program = linuxProgram("\n2\n1\n");
    assert.ok(program.startsWith(await programOutput(page)));
    const shown = await transcriptText(page);
    assert.match(shown, /kontynuowac\.\n\n\nMENU GLOWNE/);
    assert.match(shown, /kwadratowego\.\n2\n\nRozwiazmy/);
    assert.match(shown, /wykladnicza\.\n1\nPodaj czesc rzeczywista\.\n$/);
  }, { before: recordOutput });
});

test("EndingTheSessionByItsButtonOrCtrlDAndStartingANewOne", { timeout: 120000 }, async () => {
  // The page's program ends as the Linux program ends at the end of its input.
  const program = linuxProgram("");
  await withPage(async (page) => {
    await waitForReading(page);
    await page.click("#end-input");
    await waitForEnd(page);
    assert.equal(await programOutput(page), program);
    assert.equal(await page.$eval("#ended", (bar) => bar.hidden), false);
    assert.equal(await page.$eval("#ended span", (text) => text.textContent), "Sesja zakończona.");
    assert.equal(await page.evaluate(() => document.activeElement.id), "again");
    await page.click("#again");
    await waitForReading(page);
    assert.equal(await page.$eval("#session", (session) => session.dataset.sessions), "2");
    assert.equal(await page.$eval("#ended", (bar) => bar.hidden), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), "line");
    assert.match(await transcriptText(page), /^\nKalkulator liczb zespolonych TORVEX 2015\. Witaj\./);
    // Ctrl-D after text hands the text over without a line break; at the
    // start of a line it ends the input.
    await page.keyboard.type("x");
    await pressCtrlD(page);
    assert.equal(await page.$eval("#line", (line) => line.value), "");
    await pressCtrlD(page);
    await waitForEnd(page);
    assert.match(await transcriptText(page), /kontynuowac\.x/);
    assert.equal(await page.title(), "TORVEX – kalkulator liczb zespolonych");
  }, { before: recordOutput });
});

test("LoadingDotsAndTypedCharactersKeepTheirTime", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    await waitForReading(page);
    const loading = await pieces(page);
    const start = loading.findIndex((piece) => piece.text.endsWith("Ladowanie."));
    assert.ok(start >= 0, "no write ends with the word Ladowanie.");
    const dots = loading.slice(start, start + 11);
    assert.equal(dots.length, 11);
    const gaps = [];
    for (let i = 1; i <= 10; ++i) {
      assert.ok(dots[i].text.startsWith("."), `write ${i} after the word: ${dots[i].text}`);
      gaps.push(dots[i].time - dots[i - 1].time);
    }
    // The operations menu's introduction is typed out, one character at a time.
    await typeLine(page, "");
    await waitForReading(page);
    const before = (await pieces(page)).length;
    await typeLine(page, "1");
    await waitForReading(page);
    const typed = (await pieces(page)).slice(before).filter((piece) => piece.text.length === 1);
    const average = (typed[typed.length - 1].time - typed[0].time) / (typed.length - 1);
    console.log(`loading dots ${gaps.map((gap) => gap.toFixed(1)).join(", ")} ms apart; ` +
                `${typed.length} typed-out characters, ${average.toFixed(2)} ms apart on average`);
    for (const gap of gaps) assert.ok(Math.abs(gap - 500) <= 60, `a dot ${gap} ms after the last`);
    assert.ok(typed.length >= 50, `only ${typed.length} characters were typed out`);
    assert.ok(average >= 29.5 && average <= 35, `typed-out characters ${average} ms apart`);
  }, { before: recordOutput });
});

test("LinesTypedAheadWaitForTheReadings", { timeout: 120000 }, async () => {
  // Typed during the loading dots: Enter for the welcome screen, 2 for the
  // main menu. The program reads them as if typed when asked, as the Linux
  // program reads the same lines from a file.
  const program = linuxProgram("\n2\n");
  await withPage(async (page) => {
    await typeLine(page, "");
    await typeLine(page, "2");
    assert.equal(await state(page), "running", "the lines were not typed ahead");
    // The count shows at the next frame.
    await nextFrame(page);
    assert.equal(await page.$eval("#queued", (queued) => queued.textContent),
                 "Wierszy czekających na odczyt: 2.");
    await waitForReading(page);
    assert.equal(await page.$eval("#queued", (queued) => queued.hidden), true);
    const shown = await programOutput(page);
    assert.match(shown, /\nRozwiazmy rownanie kwadratowe/);
    assert.ok(program.startsWith(shown), "the page's output is not the Linux program's");
    // Each line is echoed where it was read.
    assert.match(await transcriptText(page), /kontynuowac\.\n\n\nMENU GLOWNE[^]*kwadratowego\.\n2\n\nRozwiazmy/);
  }, { before: recordOutput });
});

// The page's JS heap after a garbage collection, in bytes, each time it is
// called.
async function heapMeter(page) {
  const client = await page.createCDPSession();
  await client.send("Performance.enable");
  return async () => {
    await client.send("HeapProfiler.collectGarbage");
    const { metrics } = await client.send("Performance.getMetrics");
    return metrics.find((metric) => metric.name === "JSHeapUsedSize").value;
  };
}

// Records the gap before each frame until the returned function is called,
// which gives the longest.
async function frameGaps(page) {
  await page.evaluate(() => {
    window.frameGaps = [];
    let last = performance.now();
    const frame = (now) => {
      window.frameGaps.push(now - last);
      last = now;
      if (!window.stopFrames) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  return () => page.evaluate(() => {
    window.stopFrames = true;
    return { longest: Math.max(...window.frameGaps.slice(1)), frames: window.frameGaps.length };
  });
}

// Records the most lines that reach the transcript in one go (one callback,
// one task or frame) from now on: the browser lays out at once what one go
// brings. A line is a line break in the new text, or a new block, whose
// break is the block's edge.
async function linesAtOnceMeter(page) {
  await page.evaluate(() => {
    window.mostLinesAtOnce = 0;
    const lines = document.getElementById("lines");
    const breaks = (text) => text.split("\n").length - 1;
    new MutationObserver((mutations) => {
      const added = new Set();
      const before = new Map();
      for (const mutation of mutations) {
        if (mutation.type === "characterData") {
          if (!before.has(mutation.target)) before.set(mutation.target, mutation.oldValue);
        }
        for (const node of mutation.addedNodes) added.add(node);
      }
      // Each node once: not again inside another node that came with it.
      const within = (node) => {
        for (let parent = node.parentNode; parent && parent !== lines; parent = parent.parentNode) {
          if (added.has(parent)) return true;
        }
        return false;
      };
      let count = 0;
      for (const node of added) {
        if (!node.isConnected || within(node)) continue;
        count += breaks(node.textContent) + (node.parentNode === lines ? 1 : 0);
      }
      for (const [node, oldValue] of before) {
        if (node.isConnected && !added.has(node) && !within(node)) count += breaks(node.data) - breaks(oldValue);
      }
      window.mostLinesAtOnce = Math.max(window.mostLinesAtOnce, count);
    }).observe(lines, { childList: true, subtree: true, characterData: true, characterDataOldValue: true });
  });
  return () => page.evaluate(() => window.mostLinesAtOnce);
}

// Records how long each key pressed from now on waits for the input line's
// handler; the returned function gives the delays.
async function keyDelayMeter(page) {
  await page.evaluate(() => {
    window.keyDelays = [];
    document.getElementById("line").addEventListener("keydown", (event) => {
      window.keyDelays.push(performance.now() - event.timeStamp);
    });
  });
  return () => page.evaluate(() => window.keyDelays);
}

test("AMegabyteLineWithControlCharactersIsReadAsPastedAndThePageAnswers", { timeout: 240000 }, async () => {
  // A line of 10^6 characters with control characters, where the main menu
  // reads its choice, then a whole quadratic equation.
  const long = "x".repeat(1000000) + "\x00\x01\x02\t";
  const input = `\n${long}\n2\n1 1 0\n1 0 0\n1 1 0\n`;
  const program = linuxProgram(input);
  await withPage(async (page, browser) => {
    await browser.defaultBrowserContext().overridePermissions(pageUrl, ["clipboard-read",
      "clipboard-write", "clipboard-sanitized-write"]);
    await page.evaluate((text) => navigator.clipboard.writeText(text), input);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyV", { commands: ["paste"] });
    await page.keyboard.up("Control");
    // Keys pressed while the page holds the pasted megabyte.
    const keyDelays = await keyDelayMeter(page);
    await page.keyboard.type("7");
    await page.keyboard.press("Backspace");
    await pressCtrlD(page);
    await waitForEnd(page);
    assert.equal(await programOutput(page), program);
    const shown = await transcriptText(page);
    assert.ok(shown.includes(`kontynuowac.\n\n\nMENU GLOWNE`), "the first line was not echoed");
    assert.ok(shown.includes(`kwadratowego.\n${long}\n\n\nMENU GLOWNE`),
              "the long line was not echoed as read");
    // The two keys, and then Ctrl-D's.
    const delays = (await keyDelays()).slice(0, 2);
    console.log(`keys answered after ${delays.map((delay) => delay.toFixed(0)).join(", ")} ms`);
    assert.equal(delays.length, 2);
    for (const delay of delays) assert.ok(delay <= 250, `a key answered after ${delay} ms`);
  }, { before: recordOutput });
});

test("ALongListKeepsThePageResponsiveAndItsMemoryBounded", { timeout: 300000 }, async () => {
  const roots = 2000000;
  await withPage(async (page) => {
    const heap = await heapMeter(page);
    await waitForReading(page);
    const heapBefore = await heap();
    for (const line of ["", "1", "1 3 4", "16"]) {
      await typeLine(page, line);
      await waitForReading(page);
    }
    // Frames, and the delay of each key the student presses, through the
    // whole list.
    const stopFrames = await frameGaps(page);
    const linesAtOnce = await linesAtOnceMeter(page);
    const started = Date.now();
    await typeLine(page, String(roots));
    const keyDelays = await keyDelayMeter(page);
    const listed = (count) => listedRoots(page, count);
    // A quarter of the way, the student scrolls up and types; the view stays
    // on the lines it shows.
    await listed(roots / 4);
    const view = () => page.$eval("#transcript", (transcript) => {
      const top = transcript.getBoundingClientRect().top;
      const block = [...transcript.querySelectorAll("#lines > div")]
        .find((candidate) => candidate.getBoundingClientRect().bottom > top + 50);
      return { text: block.textContent.slice(0, 80), top: block.getBoundingClientRect().top };
    });
    await page.$eval("#transcript", (transcript) => { transcript.scrollTop -= 3000; });
    await new Promise((resolve) => setTimeout(resolve, 300));
    const held = await view();
    for (const key of ["7", "7", "Backspace", "Backspace"]) {
      await page.keyboard.press(key);
      await new Promise((resolve) => setTimeout(resolve, 400));
    }
    const later = await view();
    // Back at the bottom, the transcript follows the list again.
    await page.$eval("#transcript", (transcript) => { transcript.scrollTop = transcript.scrollHeight; });
    await listed(roots);
    await waitForReading(page, 120000);
    const seconds = (Date.now() - started) / 1000;
    const { longest, frames } = await stopFrames();
    const mostAtOnce = await linesAtOnce();
    const keys = await keyDelays();
    const heapAfter = await heap();
    // Blocks out of view are not laid out, so their lines are counted in the
    // text, not in what is drawn.
    const kept = (await transcriptText(page)).split("\n").length;
    const dropped = await page.$eval("#dropped", (note) => !note.hidden && note.textContent);
    const atBottom = await page.$eval("#transcript", (transcript) =>
      transcript.scrollHeight - transcript.clientHeight - transcript.scrollTop <= 2);
    console.log(`${roots} roots in ${seconds.toFixed(1)} s (with the program's pauses); ` +
                `${frames} frames, the longest gap ${longest.toFixed(0)} ms; keys answered ` +
                `after ${keys.map((delay) => delay.toFixed(0)).join(", ")} ms; JS heap ` +
                `${(heapBefore / 1e6).toFixed(2)} MB before, ${(heapAfter / 1e6).toFixed(2)} MB after; ` +
                `${kept} lines kept; at most ${mostAtOnce} lines reached the page at once`);
    assert.ok(seconds < 60, `the list took ${seconds} s`);
    assert.ok(longest <= 250, `a frame came ${longest} ms after the last`);
    // A frame's share, the last of the list as well (1,000 line breaks, and
    // the few blocks begun on the way): ten thousand lines laid out at once
    // hold the page up for a quarter of a second.
    assert.ok(mostAtOnce <= 1010, `${mostAtOnce} lines reached the page at once`);
    assert.equal(keys.length, 4);
    for (const delay of keys) assert.ok(delay <= 250, `a key answered after ${delay} ms`);
    assert.ok(heapAfter - heapBefore <= 20e6, `the heap grew by ${(heapAfter - heapBefore) / 1e6} MB`);
    assert.deepEqual(later, held, "the view moved while the student read it");
    assert.ok(atBottom, "the transcript no longer follows the output");
    assert.ok(kept >= 10000, `only ${kept} lines kept`);
    assert.equal(dropped, "(wcześniejsze wiersze usunięto)");
  }, { viewport: laptop });
});

// Records when the student's next click or key reaches the page, and when the
// session's state next becomes "ended"; the returned function gives the time
// between them.
async function endDelayMeter(page) {
  await page.evaluate(() => {
    window.endDelay = { asked: null, ended: null };
    const asked = (event) => { window.endDelay.asked ??= event.timeStamp; };
    document.addEventListener("mousedown", asked, { capture: true, once: true });
    document.addEventListener("keydown", asked, { capture: true, once: true });
    const session = document.getElementById("session");
    new MutationObserver((mutations, observer) => {
      if (session.dataset.state !== "ended") return;
      window.endDelay.ended = performance.now();
      observer.disconnect();
    }).observe(session, { attributes: true, attributeFilter: ["data-state"] });
  });
  return async () => {
    await waitForEnd(page);
    const { asked, ended } = await page.evaluate(() => window.endDelay);
    return ended - asked;
  };
}

// Until the list shown has reached its `count`th root.
const listedRoots = (page, count) => page.waitForFunction((count) => {
  const last = [...document.getElementById("lines").children].slice(-2)
    .map((block) => block.textContent).join("\n");
  const numbers = [...last.matchAll(/(\d+)\. pierwiastek/g)];
  return numbers.length > 0 && Number(numbers[numbers.length - 1][1]) >= count;
}, { timeout: 0, polling: 50 }, count);

test("ALongListStopsAtOnceByTheButtonOrByCtrlC", { timeout: 240000 }, async () => {
  await withPage(async (page) => {
    const delays = [];
    for (const stop of [() => page.click("#end-input"), async () => {
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyC");
      await page.keyboard.up("Control");
    }]) {
      await enterLines(page, ["", "1", "1 3 4", "16"]);
      await typeLine(page, "2000000");
      await listedRoots(page, 20000);
      const delay = await endDelayMeter(page);
      await stop();
      delays.push(await delay());
      assert.equal(await page.$eval("#ended span", (text) => text.textContent), "Sesja przerwana.");
      // What it wrote before it stopped reaches the page within a few frames;
      // nothing comes after it.
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const before = await transcriptText(page);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      assert.equal(await transcriptText(page), before, "the program went on after it was stopped");
      await page.click("#again");
    }
    // At a reading, Ctrl+C with nothing selected ends the input, as the
    // button does there.
    await waitForReading(page);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyC");
    await page.keyboard.up("Control");
    await waitForEnd(page);
    assert.equal(await page.$eval("#ended span", (text) => text.textContent), "Sesja zakończona.");
    console.log(`stopped after ${delays.map((delay) => delay.toFixed(0)).join(" and ")} ms`);
    for (const delay of delays) assert.ok(delay <= 100, `stopped after ${delay} ms`);
  });
});

// The page's transcript for `lines` pasted at the main menu after the welcome
// was answered, as the Linux program writes it, with each line echoed where
// that program's main menu reads it.
function transcriptOfMainMenuLines(lines) {
  const output = linuxProgram(["", ...lines].map((line) => `${line}\n`).join(""));
  const welcome = "Wcisnij enter, aby kontynuowac.";
  const menuEnd = "2 - rozwiazywanie rownania kwadratowego.\n";
  const at = output.indexOf(welcome) + welcome.length;
  const menus = output.slice(at).split(menuEnd);
  let text = `${output.slice(0, at)}\n`;
  menus.forEach((menu, k) => {
    text += menu;
    if (k < menus.length - 1) text += menuEnd + (k < lines.length ? `${lines[k]}\n` : "");
  });
  return text;
}

for (const [name, lines] of [
  ["ATenMegabyteLine", ["x".repeat(1e7)]],
  ["TenMegabytesIn100000Lines", Array.from({ length: 100000 }, (_, k) => `${k}`.padEnd(99, "y"))],
  ["524288OneCharacterLines", Array.from({ length: 524288 }, (_, k) => "abc"[k % 3])]]) {
  test(`${name}PastedAtTheMainMenuNeverFreezeThePage`, { timeout: 300000 }, async () => {
    const expected = transcriptOfMainMenuLines(lines);
    await withPage(async (page, browser) => {
      await browser.defaultBrowserContext().overridePermissions(pageUrl, ["clipboard-read",
        "clipboard-write", "clipboard-sanitized-write"]);
      await enterLines(page, [""]);
      await page.evaluate((text) => navigator.clipboard.writeText(text), lines.map((line) => `${line}\n`).join(""));
      const stopFrames = await frameGaps(page);
      // The recorder skips the gap before its first frame: the paste's own
      // work must fall after it.
      await nextFrame(page);
      await nextFrame(page);
      const keyDelays = await keyDelayMeter(page);
      const started = Date.now();
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyV", { commands: ["paste"] });
      await page.keyboard.up("Control");
      // Keys pressed while the page works through the pasted lines.
      let keys = 0;
      while ((await state(page)) !== "waiting" || keys === 0) {
        await page.keyboard.type("7");
        await page.keyboard.press("Backspace");
        keys += 2;
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
      const seconds = (Date.now() - started) / 1000;
      await pressCtrlD(page);
      await waitForEnd(page);
      const { longest } = await stopFrames();
      const delays = (await keyDelays()).slice(0, keys);
      const shown = await transcriptText(page);
      console.log(`${name}: read in ${seconds.toFixed(1)} s; the longest gap between frames ` +
                  `${longest.toFixed(0)} ms; keys answered after at most ` +
                  `${Math.max(...delays).toFixed(0)} ms (${delays.length} keys)`);
      // What the transcript keeps is the end of the Linux program's transcript.
      const kept = shown.replace(/^\n/, "");
      assert.ok(kept.length > 1000, "the transcript kept nothing");
      assert.equal(kept, expected.slice(expected.length - kept.length));
      assert.ok(longest <= 250, `a frame came ${longest} ms after the last`);
      for (const delay of delays) assert.ok(delay <= 100, `a key answered after ${delay} ms`);
    }, { viewport: laptop });
  });
}

test("TheSavedTranscriptIsTheLinuxTranscriptWithTheEchoesAndLeavingAsksFirst", { timeout: 240000 }, async () => {
  const folder = mkdtempSync(path.join(os.tmpdir(), "torvex-saved-"));
  try {
    await withPage(async (page) => {
      const client = await page.createCDPSession();
      await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
      // Nothing typed yet: the page goes without asking.
      const dialogs = [];
      page.on("dialog", (dialog) => {
        dialogs.push(dialog.type());
        dialog.dismiss();
      });
      await page.reload();
      await waitForReading(page);
      assert.deepEqual(dialogs, []);
      // The Linux program's output, with each line shown where it was read.
      await completeSession(page, typeLine, pressCtrlD);
      const expected = await transcriptText(page);
      await page.click("#save");
      const name = /^torvex-sesja-\d{4}-\d{2}-\d{2}-\d{4}\.txt$/;
      let saved = [];
      for (let tries = 0; tries < 100 && saved.length === 0; ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        saved = require("node:fs").readdirSync(folder).filter((file) => name.test(file));
      }
      assert.equal(saved.length, 1, "no transcript was saved");
      assert.equal(readFileSync(path.join(folder, saved[0]), "utf8"), expected);
      // Typed into: leaving asks, and the student may stay.
      await page.reload({ timeout: 3000 }).catch(() => {});
      assert.deepEqual(dialogs, ["beforeunload"]);
      assert.equal(await state(page), "ended");
    }, { before: recordOutput });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// The numbers drawn on the plane, mapped back from the drawing's coordinates,
// and how many screen pixels one unit of the plane takes.
const drawn = (page) => page.$eval("#plane", (svg) => {
  const centre = Number(svg.dataset.centre);
  const unit = Number(svg.dataset.unit);
  const back = (x, y) => [(x - centre) / unit, (centre - y) / unit];
  const points = {};
  for (const point of svg.querySelectorAll("circle.point")) {
    const role = [...point.classList].find((name) => name !== "point");
    (points[role] ??= []).push(back(Number(point.getAttribute("cx")), Number(point.getAttribute("cy"))));
  }
  // The roots are the corners of their polygon.
  const polygon = svg.querySelector("path.polygon");
  points.roots = polygon ? [...polygon.getAttribute("d").matchAll(/[ML] (\S+) (\S+)/g)]
    .map((corner) => back(Number(corner[1]), Number(corner[2]))) : [];
  const pixels = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
  return { points, pixelsPerUnit: unit * pixels };
});

// Each point within one screen pixel of its value.
function assertDrawnAt(found, points, values, what) {
  assert.equal(points.length, values.length, what);
  points.forEach(([real, imag], k) => {
    const error = Math.hypot(real - values[k][0], imag - values[k][1]) * found.pixelsPerUnit;
    assert.ok(error <= 1, `${what} ${k}: drawn at ${real}, ${imag}, ${error.toFixed(2)} pixels away`);
  });
}

async function enterLines(page, lines) {
  for (const line of lines) {
    await waitForReading(page);
    await typeLine(page, line);
  }
  await waitForReading(page);
  await nextFrame(page);
}

// The plane draws at the next frame.
const nextFrame = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));

for (const [size, viewport] of [["Laptop", laptop], ["Phone", phone]]) {
  test(`ThePlaneDrawsTheNumbersWhereTheyAre${size}`, { timeout: 240000 }, async () => {
    await withPage(async (page) => {
      assert.equal(await page.$eval("#plane-description", (text) => text.textContent), "Na razie pusta.");
      await enterLines(page, ["", "1", "1 3 4", "16", "3"]);
      let found = await drawn(page);
      assertDrawnAt(found, found.points.current, [[3, 4]], "3+4i");
      const radius = Math.cbrt(5);
      assertDrawnAt(found, found.points.roots, [0, 1, 2].map((k) => {
        const angle = (Math.atan2(4, 3) + 2 * Math.PI * k) / 3;
        return [radius * Math.cos(angle), radius * Math.sin(angle)];
      }), "cube root");
      await enterLines(page, ["12", "1 1 -2"]);
      found = await drawn(page);
      assertDrawnAt(found, found.points.second, [[1, -2]], "1-2i");
      assertDrawnAt(found, found.points.result, [[11, -2]], "(3+4i)(1-2i)");
      await page.click("#end-input");
      await waitForEnd(page);
      await page.click("#again");
      await nextFrame(page);
      assert.equal(await page.$eval("#plane-description", (text) => text.textContent), "Na razie pusta.");
      await enterLines(page, ["", "2", "1 1 0", "1 0 0", "1 1 0"]);
      found = await drawn(page);
      assertDrawnAt(found, found.points.solution, [[0, 1], [0, -1]], "a solution of z^2+1=0");
    }, { viewport });
  });
}

const kSizes = [["1366x768", laptop], ["683x384", { width: 683, height: 384 }],
  ["320x256", { width: 320, height: 256, deviceScaleFactor: 4 }],
  ["360x740", { width: 360, height: 740, isMobile: true, hasTouch: true }],
  ["390x844", phone], ["640x360", { width: 640, height: 360, isMobile: true, hasTouch: true }],
  ["360x640", { width: 360, height: 640, isMobile: true, hasTouch: true }]];

// What a short window shows: the transcript's lines, and whether the entry,
// the field and the button lie whole inside the window.
const layout = (page) => page.evaluate(() => {
  const box = (selector) => document.querySelector(selector).getBoundingClientRect();
  const whole = (rect) => rect.width > 0 && rect.top >= 0 && rect.left >= 0 &&
    rect.bottom <= innerHeight + 0.5 && rect.right <= innerWidth + 0.5;
  const transcript = document.getElementById("transcript");
  const lineHeight = parseFloat(getComputedStyle(document.querySelector("#lines > div")).lineHeight);
  const style = getComputedStyle(transcript);
  const room = transcript.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  return { lines: Math.floor(room / lineHeight + 0.01), entry: whole(box("#entry")), field: whole(box("#line")),
           button: whole(box("#end-input")), sideways: document.documentElement.scrollWidth > innerWidth };
});

// The plane's drawn marks and texts: each inside the visible panel, and no
// label over another label, a tick's label or a point.
const planeProblems = (page) => page.evaluate(() => {
  const panel = document.getElementById("plane-panel").getBoundingClientRect();
  const problems = [];
  const within = (rect, what) => {
    if (rect.width === 0 && rect.height === 0) return;
    if (rect.left < panel.left - 0.5 || rect.right > panel.right + 0.5 || rect.top < panel.top - 0.5 ||
        rect.bottom > panel.bottom + 0.5 || rect.bottom > innerHeight + 0.5) {
      problems.push(`${what} outside the panel`);
    }
  };
  for (const mark of document.querySelectorAll("#plane circle.point, #plane text")) {
    within(mark.getBoundingClientRect(), mark.textContent || mark.getAttribute("class"));
  }
  const note = document.getElementById("plane-note");
  if (!note.hidden) within(note.getBoundingClientRect(), "the note");
  const labels = [...document.querySelectorAll("#plane text.label")];
  const texts = [...document.querySelectorAll("#plane text")];
  for (const label of labels) {
    const a = label.getBoundingClientRect();
    for (const other of texts) {
      if (other === label) continue;
      const b = other.getBoundingClientRect();
      if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) {
        problems.push(`${label.textContent} over ${other.textContent}`);
      }
    }
  }
  // Nor over a point, where it would read as that point's: the numbers'
  // circles and the roots, the polygon's corners.
  const svg = document.getElementById("plane");
  const onScreen = (atX, atY) => new DOMPoint(atX, atY).matrixTransform(svg.getScreenCTM());
  const points = [...document.querySelectorAll("#plane circle.point")].map((circle) =>
    onScreen(Number(circle.getAttribute("cx")), Number(circle.getAttribute("cy"))));
  const polygon = document.querySelector("#plane path.polygon");
  if (polygon) {
    for (const [, atX, atY] of polygon.getAttribute("d").matchAll(/[ML] (\S+) (\S+)/g)) {
      points.push(onScreen(Number(atX), Number(atY)));
    }
  }
  for (const label of labels) {
    const a = label.getBoundingClientRect();
    for (const point of points) {
      if (point.x > a.left && point.x < a.right && point.y > a.top && point.y < a.bottom) {
        problems.push(`${label.textContent} over the point at ${point.x.toFixed(0)},${point.y.toFixed(0)}`);
      }
    }
  }
  for (const text of texts) {
    const size = parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a;
    if (size < 12) problems.push(`${text.textContent} at ${size.toFixed(1)} px`);
  }
  return problems;
});

// Unfolds the plane where a short window folded it.
async function showPlane(page) {
  if (await page.$eval("#plane-panel", (panel) => panel.classList.contains("folded"))) {
    await page.click("#plane-toggle");
    // The drawing learns its new size in one frame and is drawn in the next.
    await nextFrame(page);
    await nextFrame(page);
  }
}

for (const [size, viewport] of kSizes) {
  test(`AtEverySizeTheTranscriptTheEntryAndThePlaneShowWhole${size}`, { timeout: 240000 }, async () => {
    await withPage(async (page) => {
      await enterLines(page, [""]);
      const found = await layout(page);
      assert.ok(found.lines >= 5, `${found.lines} transcript lines in view`);
      assert.deepEqual([found.entry, found.field, found.button, found.sideways], [true, true, true, false]);
      const short = viewport.height <= 420 && viewport.width < 900;
      assert.equal(await page.$eval("#plane-panel", (panel) => panel.classList.contains("folded")), short);
      await enterLines(page, ["1", "1 3 4", "16", "3"]);
      await showPlane(page);
      const drawnNow = await drawn(page);
      assertDrawnAt(drawnNow, drawnNow.points.current, [[3, 4]], "3+4i");
      assertDrawnAt(drawnNow, drawnNow.points.roots, [0, 1, 2].map((k) => {
        const angle = (Math.atan2(4, 3) + 2 * Math.PI * k) / 3;
        return [Math.cbrt(5) * Math.cos(angle), Math.cbrt(5) * Math.sin(angle)];
      }), "cube root");
      assert.deepEqual(await planeProblems(page), []);
      // Every root labelled, where the plane is more than a strip.
      const rootLabels = await page.$$eval("#plane text.label.root", (texts) => texts.length);
      if (!short) assert.equal(rootLabels, 3, "the cube roots' labels");
    }, { viewport });
  });
}

test("ThePlaneLabelsEveryNumberApartAndSaysWhatHasNoResult", { timeout: 300000 }, async () => {
  await withPage(async (page) => {
    const description = () => page.$eval("#plane-description", (text) => text.textContent);
    const note = () => page.$eval("#plane-note", (text) => (text.hidden ? "" : text.textContent));
    await enterLines(page, ["", "1", "1 3 4", "12", "1 1 -2"]);
    assert.deepEqual(await planeProblems(page), [], "11-2i");
    await enterLines(page, ["15", "5"]);
    assert.deepEqual(await planeProblems(page), [], "(3+4i)^5");
    assertDrawnAt(await drawn(page), (await drawn(page)).points.result, [[-237, -3116]], "(3+4i)^5");
    // Ticks as a reader writes them.
    const ticks = await page.$$eval("#plane text.scale", (texts) => texts.map((text) => text.textContent));
    assert.ok(ticks.every((tick) => !/e[+-]/.test(tick)), ticks.join(" "));
    await enterLines(page, ["13", "1 0 0"]);
    assert.equal((await drawn(page)).points.result, undefined);
    assert.match(await description(), /; wynik nieokreślony\.$/);
    assert.equal(await note(), "Wynik nie jest określony: nie można dzielić przez 0.");
    await enterLines(page, ["0", "1 0 0"]);
    assert.equal(await page.$eval("#plane path.arrow", () => true).catch(() => false), false,
                 "zero has an arrow");
    await enterLines(page, ["7"]);
    assert.equal(await note(), "Wynik nie jest określony: nie można dzielić przez 0.");
    await enterLines(page, ["0", "1 1e30 1e30"]);
    const long = await page.$$eval("#plane text.label", (texts) => texts.map((text) => text.textContent));
    assert.ok(long.length === 1 && long[0].startsWith("\u2248") && long[0].length <= 16, long.join("|"));
    assert.deepEqual(await planeProblems(page), [], "1e30+1e30i");
    const ticks30 = await page.$$eval("#plane text.scale", (texts) => texts.map((text) => text.textContent));
    assert.ok(ticks30.some((tick) => tick.includes("\u00b710")), ticks30.join(" "));
    await enterLines(page, ["16", "3"]);
    assert.deepEqual(await planeProblems(page), [], "the cube roots of 1e30+1e30i");
    assert.match(await description(), /3 z nich w jednym punkcie rysunku/);
    // A word wider than the line wraps, and the transcript never scrolls sideways.
    assert.equal(await page.$eval("#transcript", (box) => box.scrollWidth > box.clientWidth), false);
  }, { viewport: { width: 360, height: 740, isMobile: true, hasTouch: true } });
});

test("ThePlaneSaysInWordsWhatItShowsAndWhatItCannotDraw", { timeout: 240000 }, async () => {
  await withPage(async (page) => {
    await enterLines(page, ["", "1", "1 3 4", "16", "3"]);
    const description = () => page.$eval("#plane-description", (text) => text.textContent);
    assert.equal(await description(), "Twoja liczba 3+4i; pierwiastki 3. stopnia: 1.628937+0.520175_i, " +
                                      "-1.264953+1.150614_i, -0.363984-1.670788_i.");
    assert.equal(await page.$eval("#plane", (svg) => svg.getAttribute("aria-labelledby")),
                 "plane-title plane-description");
    assert.equal(await page.$eval("#plane-title", (title) => title.textContent), "Płaszczyzna zespolona");
    // A power beyond single precision: its result is not drawn, and the note
    // says why.
    await enterLines(page, ["15", "1000"]);
    const text = await description();
    const result = /; wynik (\S+)\.$/.exec(text);
    assert.ok(result && /inf|nan/.test(result[1]), text);
    assert.match(await page.$eval("#plane-note", (note) => note.textContent),
                 /ma część nieskończoną lub nieokreśloną i nie jest narysowana\./);
    assert.equal((await drawn(page)).points.result, undefined);
  });
});

test("OnAPhoneThePlaneFoldsAwayAndBack", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    const shown = () => page.$eval("#plane", (svg) => svg.checkVisibility());
    const toggle = () => page.$eval("#plane-toggle", (button) =>
      [button.textContent, button.getAttribute("aria-expanded")]);
    assert.equal(await shown(), true);
    assert.deepEqual(await toggle(), ["Ukryj płaszczyznę", "true"]);
    await page.tap("#plane-toggle");
    assert.equal(await shown(), false);
    assert.deepEqual(await toggle(), ["Pokaż płaszczyznę", "false"]);
    await page.tap("#plane-toggle");
    assert.equal(await shown(), true);
    assert.deepEqual(await toggle(), ["Ukryj płaszczyznę", "true"]);
  }, { viewport: phone });
  // On a laptop it stands beside the transcript, with nothing to fold.
  await withPage(async (page) => {
    assert.equal(await page.$eval("#plane-toggle", (button) => button.checkVisibility()), false);
    const left = (selector) => page.$eval(selector, (element) => element.getBoundingClientRect().left);
    const [plane, transcript] = [await left("#plane"), await left("#transcript")];
    assert.ok(plane > transcript, "the plane is not beside the transcript");
  });
});

test("ThePlaneDrawsTheFirst10000Of100000RootsWithinTheBounds", { timeout: 240000 }, async () => {
  await withPage(async (page) => {
    const heap = await heapMeter(page);
    await enterLines(page, ["", "1", "1 3 4", "16"]);
    const heapBefore = await heap();
    const stopFrames = await frameGaps(page);
    await typeLine(page, "100000");
    await page.waitForFunction(() => document.getElementById("session").dataset.state === "running",
                               { polling: 10 });
    await enterLines(page, []);
    const { longest } = await stopFrames();
    const heapAfter = await heap();
    const found = await drawn(page);
    const note = await page.$eval("#plane-note", (text) => text.textContent);
    console.log(`100000 roots: the longest gap between frames ${longest.toFixed(0)} ms; JS heap ` +
                `${(heapBefore / 1e6).toFixed(2)} MB before, ${(heapAfter / 1e6).toFixed(2)} MB after`);
    assert.equal(found.points.roots.length, 10000);
    assert.equal(note, "Narysowano pierwsze 10000 z 100000 pierwiastków.");
    assert.ok(longest <= 250, `a frame came ${longest} ms after the last`);
    assert.ok(heapAfter - heapBefore <= 20e6, `the heap grew by ${(heapAfter - heapBefore) / 1e6} MB`);
  });
});

// axe-core's WCAG 2.1 A and AA rules on the page as it stands: the list of
// what each violation is and where.
async function accessibilityViolations(page) {
  if (!(await page.evaluate(() => typeof axe === "object"))) {
    await page.evaluate(require("axe-core").source);
  }
  return page.evaluate(async () => {
    const results = await axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
    });
    return results.violations.map((violation) =>
      `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
}

for (const [size, viewport] of [["Laptop", laptop], ["Phone", phone],
  ["AtFourHundredPercent", { width: 320, height: 256, deviceScaleFactor: 4 }]]) {
  for (const scheme of ["dark", "light"]) {
    test(`AxeFindsNoWcagViolation${size}${scheme === "dark" ? "Dark" : "Light"}`, { timeout: 240000 }, async () => {
      await withPage(async (page) => {
        const found = {};
        await waitForReading(page);
        found.welcome = await accessibilityViolations(page);
        await enterLines(page, ["", "1", "1 3 4"]);
        found.menu = await accessibilityViolations(page);
        await enterLines(page, ["16", "3"]);
        await showPlane(page);
        found.roots = await accessibilityViolations(page);
        await page.click("#end-input");
        await waitForEnd(page);
        found.ended = await accessibilityViolations(page);
        assert.deepEqual(found, { welcome: [], menu: [], roots: [], ended: [] });
      }, { viewport, before: (page) => page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]) });
    });
  }
}

// The contrast of two CSS colours "rgb(r, g, b)", as WCAG defines it.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((part) => {
      const value = Number(part) / 255;
      return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The colours the page paints, after 3+4i's cube roots and with a number of
// its own as the second: each text's and each mark's, and the background's.
const paintedColours = (page) => page.evaluate(() => {
  const style = (selector, pseudo) => getComputedStyle(document.querySelector(selector), pseudo);
  return {
    // The transcript's own, or, where it has none, the page's.
    background: /, 0\)$/.test(style("#transcript").backgroundColor)
      ? style("body").backgroundColor : style("#transcript").backgroundColor,
    texts: {
      output: style("#lines > div").color, echo: style("#lines .echo").color,
      scale: style("#plane text.scale").fill, rootLabel: style("#plane text.label.root").fill,
      currentLabel: style("#plane text.label.current").fill,
    },
    marks: {
      cursor: style(".waiting #lines > div:last-child", "::after").backgroundColor,
      axis: style("#plane .axis").stroke, polygon: style("#plane .polygon").stroke,
      arrow: style("#plane .arrow").stroke, current: style("#plane circle.current").fill,
    },
  };
});

test("TextsAndMarksKeepTheirContrastInBothSchemesAndInForcedColours", { timeout: 240000 }, async () => {
  for (const features of [[{ name: "prefers-color-scheme", value: "dark" }],
                          [{ name: "prefers-color-scheme", value: "light" }],
                          [{ name: "forced-colors", value: "active" }]]) {
    await withPage(async (page) => {
      await enterLines(page, ["", "1", "1 3 4", "16", "3"]);
      const colours = await paintedColours(page);
      const what = JSON.stringify(features[0]);
      for (const [name, colour] of Object.entries(colours.texts)) {
        const ratio = contrast(colour, colours.background);
        assert.ok(ratio >= 4.5, `${what}: ${name} ${colour} on ${colours.background}, ${ratio.toFixed(2)}:1`);
      }
      for (const [name, colour] of Object.entries(colours.marks)) {
        const ratio = contrast(colour, colours.background);
        assert.ok(ratio >= 3, `${what}: ${name} ${colour} on ${colours.background}, ${ratio.toFixed(2)}:1`);
      }
    }, {
      // puppeteer knows no forced colours: Chromium's own protocol does.
      before: async (page) => (await page.createCDPSession()).send("Emulation.setEmulatedMedia", { features }),
    });
  }
});

test("WithoutWebAssemblyOrJavaScriptThePageSaysSoAndRunsNoSession", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    await page.waitForSelector("#problem:not([hidden])");
    assert.match(await page.$eval("#problem", (problem) => problem.textContent),
                 /^Ta przeglądarka nie uruchamia WebAssembly/);
    assert.equal(await page.$eval("#session", (session) => session.hidden), true);
    assert.equal(await page.$eval("#ended", (ended) => ended.hidden), true);
  }, {
    // A browser without WebAssembly: the page's scripts find none.
    before: (page) => page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }),
    ready: false,
  });
  await withPage(async (page) => {
    const text = await page.evaluate(() => document.body.innerText);
    assert.match(text, /Ta strona potrzebuje JavaScriptu/);
    assert.doesNotMatch(text, /Sesja zakończona|Zakończ sesję/);
  }, { before: (page) => page.setJavaScriptEnabled(false), ready: false });
});

test("TheLicencesLinkShowsTheNoticesOfAllInsideThePage", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    assert.equal(await page.$eval("#licencje", (notices) => notices.checkVisibility()), false);
    await page.click("a[href='#licencje']");
    assert.equal(await page.$eval("#licencje", (notices) => notices.checkVisibility()), true);
    const notices = await page.$eval("#licencje pre", (pre) => pre.textContent);
    const licence = readFileSync(path.join(sourceDir, "LICENSE"), "utf8").trim();
    assert.ok(notices.includes(licence), "TORVEX's own licence is missing");
    for (const part of [/The Emscripten Authors/, /Permission is hereby granted/,
                        /musl as a whole is licensed under the following standard MIT license/,
                        /system\/lib\/libcxx\/\*/, /system\/lib\/libcxxabi\/\*/,
                        /system\/lib\/compiler-rt\/\*/, /Apache License\s+Version 2\.0/,
                        /LLVM Exceptions to the Apache 2\.0 License|As an exception/, /dlmalloc/]) {
      assert.match(notices, part);
    }
    await page.click("#licencje a[href='#']");
    assert.equal(await page.$eval("#licencje", (notices) => notices.checkVisibility()), false);
  });
});

test("StartAndSizeFigures", { timeout: 240000 }, async () => {
  const html = readFileSync(pagePath);
  const gzipped = zlib.gzipSync(html, { level: 9 }).length;
  console.log(`torvex.html: ${html.length} bytes, ${gzipped} gzipped (gzip -9)`);
  assert.ok(gzipped <= 200 * 1024, `torvex.html is ${gzipped} bytes gzipped`);
  // Written all in ASCII, the page stays in the browser's 8-bit strings.
  const beyondAscii = html.findIndex((byte) => byte > 0x7f);
  assert.equal(beyondAscii, -1, `torvex.html has a byte beyond ASCII at ${beyondAscii}`);
  // A static page holding the same first text, loaded the same way.
  const greeting = "Kalkulator liczb zespolonych TORVEX 2015. Witaj.";
  const folder = mkdtempSync(path.join(os.tmpdir(), "torvex-static-"));
  const staticPage = path.join(folder, "static.html");
  require("node:fs").writeFileSync(staticPage, `<!DOCTYPE html>\n<html lang="pl">\n<head>\n` +
    `<meta charset="utf-8">\n<title>TORVEX</title>\n</head>\n<body>\n<pre>\n${greeting}\n</pre>\n` +
    `</body>\n</html>\n`);
  const { browser, close } = await launch();
  const times = { page: [], static: [] };
  try {
    for (let load = 0; load < 20; ++load) {
      for (const [name, url] of [["page", pageUrl], ["static", pathToFileURL(staticPage).href]]) {
        const page = await browser.newPage();
        // The time from the start of the load to the first text in the page.
        await page.evaluateOnNewDocument((greeting) => {
          new MutationObserver((mutations, observer) => {
            // The text may come in more than one text node of one element.
            // Only the element's own text nodes: the text of all inside it
            // (a body, a head, with the page's scripts) would cost more than
            // the page itself, and count against it.
            const ownText = (element) => [...element.childNodes]
              .filter((child) => child.nodeType === Node.TEXT_NODE).map((child) => child.data).join("");
            for (const mutation of mutations) {
              for (const node of [mutation.target, ...mutation.addedNodes]) {
                if (node.nodeType === Node.TEXT_NODE && ownText(node.parentNode).includes(greeting)) {
                  window.greeted = performance.now();
                  observer.disconnect();
                  return;
                }
              }
            }
          }).observe(document, { subtree: true, childList: true, characterData: true });
        }, greeting);
        await page.goto(url);
        await page.waitForFunction(() => window.greeted !== undefined, { polling: 10 });
        times[name].push(await page.evaluate(() => window.greeted));
        await page.close();
      }
    }
  } finally {
    await close();
    rmSync(folder, { recursive: true, force: true });
  }
  const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return (sorted[9] + sorted[10]) / 2;
  };
  console.log(`The first text after a median of twenty loads ${median(times.page).toFixed(0)} ms ` +
              `(${times.page.map((t) => t.toFixed(0)).join(", ")}), a static page holding it ` +
              `after ${median(times.static).toFixed(0)} ms ` +
              `(${times.static.map((t) => t.toFixed(0)).join(", ")}): ` +
              `${(median(times.page) / median(times.static)).toFixed(2)} times as long`);
});

test("ServedAsAStaticFileItWorksAsFromDisk", { timeout: 120000 }, async () => {
  const html = readFileSync(pagePath);
  const server = http.createServer((request, response) => {
    if (request.url !== "/torvex.html") {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(html);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const served = `http://127.0.0.1:${server.address().port}/torvex.html`;
  try {
    await withPage(async (page) => {
      await waitForReading(page);
      assert.match(await transcriptText(page), /Wcisnij enter, aby kontynuowac\.$/);
    }, { url: served });
  } finally {
    server.close();
  }
});

test("TheSiteInstallsAndRunsAWholeSessionOffline", { timeout: 300000 }, async () => {
  const folder = path.join(path.dirname(pagePath), "site");
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
                  ".png": "image/png" };
  const server = http.createServer((request, response) => {
    const name = request.url === "/" ? "index.html" : request.url.slice(1);
    if (!/^[\w.-]+$/.test(name)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = readFileSync(path.join(folder, name));
      response.writeHead(200, { "Content-Type": types[path.extname(name)] }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}/`;
  try {
    await withPage(async (page) => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      const client = await page.createCDPSession();
      const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      // Offline: the server is gone, and the browser has no network.
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await page.setOfflineMode(true);
      await page.reload();
      await page.waitForSelector("#line:not([disabled])");
      await completeSession(page, typeLine, pressCtrlD);
    }, { url: origin, origin, before: recordOutput });
  } finally {
    if (server.listening) server.close();
  }
});

// The list of 2,000,000 roots of 3+4i, from the Enter to its last root on the
// page, beside the same WebAssembly writing that list to nothing under node
// (torvex_list_timing.js, where the benchmarks are built), in one run.
test("AListOfTwoMillionRootsFigures", { timeout: 240000 }, async () => {
  const roots = 2000000;
  const output = linuxProgram(`\n1\n1 3 4\n16\n${roots}\n`);
  const [heading, lastRoot] = output.slice(output.lastIndexOf(`\n${roots}. pierwiastek`) + 1).split("\n");
  const listTiming = process.env.TORVEX_LIST_TIMING;
  const underNode = listTiming && require("node:fs").existsSync(listTiming)
    ? execFileSync(process.execPath, [listTiming], { encoding: "utf8" }).trim() : "not built";
  await withPage(async (page) => {
    await enterLines(page, ["", "1", "1 3 4", "16"]);
    await waitForReading(page);
    await page.keyboard.type(String(roots));
    await page.evaluate((heading) => {
      const lines = document.getElementById("lines");
      window.listed = { enter: null, last: null };
      document.addEventListener("keydown", (event) => { window.listed.enter = event.timeStamp; },
                                { capture: true, once: true });
      new MutationObserver((mutations, observer) => {
        const last = [...lines.children].slice(-2).map((block) => block.textContent).join("\n");
        if (!last.includes(heading)) return;
        window.listed.last = performance.now();
        window.listed.text = last;
        observer.disconnect();
      }).observe(lines, { childList: true, subtree: true, characterData: true });
    }, `${roots}. pierwiastek`);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.listed.last !== null, { timeout: 120000, polling: 10 });
    const { enter, last, text } = await page.evaluate(() => window.listed);
    assert.ok(text.includes(`${heading}\n${lastRoot}`), `the last root is not ${lastRoot}`);
    const node = underNode.match(/ (\d+\.\d) ms/);
    console.log(`The list of ${roots} roots on the page, from the Enter to its last root, ` +
                `${(last - enter).toFixed(0)} ms; under node: ${underNode}` +
                (node ? `; ${((last - enter) / Number(node[1])).toFixed(2)} times as long` : ""));
  }, { viewport: laptop });
});
