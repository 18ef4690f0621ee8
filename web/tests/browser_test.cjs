// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, typing as a user types. Run by CTest, one behaviour per test:
//   TORVEX_PAGE=build/web/torvex.html TORVEX_CHROMIUM=/usr/bin/chromium \
//   TORVEX_SOURCE_DIR=. TORVEX_LINUX_PROGRAM=build/web/web/linux/main/torvex \
//   NODE_PATH=build/web/web/node_modules node --test-name-pattern=NAME web/tests/browser_test.cjs
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const { readFileSync, mkdtempSync, rmSync } = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");

const pagePath = process.env.TORVEX_PAGE;
const sourceDir = process.env.TORVEX_SOURCE_DIR;

// `body` on the page in a fresh browser, which is closed however it ends.
// Every error that reaches the browser's console or escapes the page, and
// every request for anything but the page itself, fails the test.
async function withPage(body, url = pathToFileURL(pagePath).href) {
  const profile = mkdtempSync(path.join(os.tmpdir(), "torvex-chromium-"));
  // The machine has no network: Chromium's own connections would only fail.
  const browser = await puppeteer.launch({
    executablePath: process.env.TORVEX_CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on("console", (message) => {
      if (message.type() === "error") problems.push(`console: ${message.text()}`);
    });
    page.on("pageerror", (error) => problems.push(`page: ${error.message}`));
    page.on("request", (request) => {
      if (request.url() !== url && !request.url().startsWith("data:")) {
        problems.push(`request: ${request.url()}`);
      }
    });
    // Wide enough that no line of the dialogue wraps.
    await page.setViewport({ width: 1600, height: 900 });
    await page.goto(url);
    await page.waitForSelector(".xterm-helper-textarea");
    await page.focus(".xterm-helper-textarea");
    await body(page);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
  assert.deepEqual(problems, []);
}

const record = (page, expression) => page.evaluate(`window.torvexRecord.${expression}`);
const writes = (page) => record(page, "writes");
const output = async (page) => (await writes(page)).map((w) => w.text).join("");

// Until the program waits for a line with all its output on the terminal.
const waitForReading = (page) =>
  page.waitForFunction("window.torvexRecord.waiting && window.torvexRecord.pending === 0",
                       { timeout: 60000, polling: 10 });
const waitForEnd = (page) =>
  page.waitForFunction("!window.torvexRecord.running && window.torvexRecord.pending === 0",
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

// The rows as a terminal shows them: no spaces at their ends, no empty rows
// below the last text.
function asShown(text) {
  return text.split("\n").map((row) => row.replace(/ +$/, "")).join("\n").replace(/\n+$/, "");
}

const sourceText = (name) => readFileSync(path.join(sourceDir, name), "latin1");

test("CompleteSessionGivesTheTerminalTextWithTheEchoedInput", { timeout: 240000 }, async () => {
  const lines = sourceText("tests/complete_session_input.txt").split("\n").slice(0, -1);
  await withPage(async (page) => {
    // Each line is typed when the program waits for it, so its echo stands
    // where the reading began; then Ctrl-D ends the input.
    let screen = "";
    let placed = 0;
    for (const line of [...lines, null]) {
      await waitForReading(page);
      const shown = await output(page);
      screen += shown.slice(placed);
      placed = shown.length;
      if (line === null) {
        await pressCtrlD(page);
      } else {
        screen += line + "\n";
        await typeLine(page, line);
      }
    }
    await waitForEnd(page);
    const all = await output(page);
    screen += all.slice(placed);
    assert.equal(all, sourceText("tests/complete_session.txt"));
    assert.equal(asShown(await record(page, "text()")), asShown(screen));
  });
});

test("LoadingDotsAndTypedCharactersKeepTheirTime", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    await waitForReading(page);
    const loading = await writes(page);
    const start = loading.findIndex((w) => w.text.endsWith("Ladowanie."));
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
    const before = (await writes(page)).length;
    await typeLine(page, "1");
    await waitForReading(page);
    const typed = (await writes(page)).slice(before).filter((w) => w.text.length === 1);
    const average = (typed[typed.length - 1].time - typed[0].time) / (typed.length - 1);
    console.log(`loading dots ${gaps.map((gap) => gap.toFixed(1)).join(", ")} ms apart; ` +
                `${typed.length} typed-out characters, ${average.toFixed(2)} ms apart on average`);
    for (const gap of gaps) assert.ok(Math.abs(gap - 500) <= 60, `a dot ${gap} ms after the last`);
    assert.ok(typed.length >= 50, `only ${typed.length} characters were typed out`);
    assert.ok(average >= 29.5 && average <= 35, `typed-out characters ${average} ms apart`);
  });
});

test("BackspaceCorrectsATypingMistake", { timeout: 120000 }, async () => {
  await withPage(async (page) => {
    await waitForReading(page);
    await typeLine(page, "");
    await waitForReading(page);
    const menu = (await output(page)).length;
    // 3 is no choice; corrected to 2, the quadratic equation is solved.
    await page.keyboard.type("3");
    await page.keyboard.press("Backspace");
    await typeLine(page, "2");
    await waitForReading(page);
    assert.match((await output(page)).slice(menu), /^\nRozwiazmy rownanie kwadratowe/);
    const rows = asShown(await record(page, "text()")).split("\n");
    assert.equal(rows[rows.indexOf("2 - rozwiazywanie rownania kwadratowego.") + 1], "2");
  });
});

test("LinesTypedAheadWaitForTheReadings", { timeout: 120000 }, async () => {
  // Typed during the loading dots: Enter for the welcome screen, 2 for the
  // main menu. The program reads them as if typed when asked, as the Linux
  // program reads the same lines from a file.
  const program = execFileSync(process.env.TORVEX_LINUX_PROGRAM, { input: "\n2\n", encoding: "latin1" });
  await withPage(async (page) => {
    await page.waitForFunction("window.torvexRecord.writes.length > 0", { polling: 10 });
    await typeLine(page, "");
    await typeLine(page, "2");
    assert.ok(!(await record(page, "waiting")), "the lines were not typed ahead");
    await waitForReading(page);
    const shown = await output(page);
    assert.match(shown, /\nRozwiazmy rownanie kwadratowe/);
    assert.ok(program.startsWith(shown), "the page's output is not the Linux program's");
  });
});

test("CtrlDEndsTheSessionAndANewOneStarts", { timeout: 120000 }, async () => {
  // The page's program ends as the Linux program ends at the end of its input.
  const program = execFileSync(process.env.TORVEX_LINUX_PROGRAM, { input: "", encoding: "latin1" });
  await withPage(async (page) => {
    await waitForReading(page);
    await pressCtrlD(page);
    await waitForEnd(page);
    assert.equal(await output(page), program);
    assert.ok(await page.$eval("#ended", (bar) => bar.classList.contains("shown")));
    assert.equal(await page.$eval("#ended span", (text) => text.textContent), "Sesja zakończona.");
    await page.click("#again");
    await page.waitForFunction("window.torvexRecord.sessions === 2");
    await waitForReading(page);
    assert.ok(!(await page.$eval("#ended", (bar) => bar.classList.contains("shown"))));
    assert.match(asShown(await record(page, "text()")),
                 /^\nKalkulator liczb zespolonych TORVEX 2015\. Witaj\./);
    assert.equal(await page.title(), "TORVEX – kalkulator liczb zespolonych");
  });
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
    for (const url of [served, pathToFileURL(pagePath).href]) {
      await withPage(async (page) => {
        await waitForReading(page);
        assert.match(await output(page), /Wcisnij enter, aby kontynuowac\.$/);
        // From the start of the page's loading.
        console.log(`${url}: the first text after ${(await writes(page))[0].time.toFixed(0)} ms`);
      }, url);
    }
  } finally {
    server.close();
  }
});
