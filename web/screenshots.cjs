// node web/screenshots.cjs PAGE FOLDER
// Pictures of the page in Chromium (TORVEX_CHROMIUM, or the chromium found on
// the PATH), with NODE_PATH reaching puppeteer-core (build/web/web/node_modules):
// on a laptop (1366x768), two phones (390x844, 360x740) and at 400% zoom
// (320x256), each in the dark and the light scheme, after 3+4i's cube roots
// and after the solutions of z^2+1=0. FOLDER gets page-SIZE-SCHEME-STATE.png.
"use strict";

const { execFileSync } = require("node:child_process");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");

const [page, folder] = process.argv.slice(2);
// puppeteer-core takes a path, not a name to look for.
const chromium = process.env.TORVEX_CHROMIUM ??
  execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();

const sizes = [
  ["laptop", { width: 1366, height: 768 }],
  ["phone", { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
  ["small-phone", { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
  ["zoom-400", { width: 320, height: 256, deviceScaleFactor: 4 }],
];
const states = [
  ["cube-roots", ["", "1", "1 3 4", "16", "3"]],
  ["quadratic", ["", "2", "1 1 0", "1 0 0", "1 1 0"]],
];

(async () => {
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
           "--disable-background-networking", "--disable-component-update", "--no-first-run"],
  });
  const waiting = (tab) => tab.waitForFunction(
    () => document.getElementById("session").dataset.state === "waiting", { timeout: 0, polling: 20 });
  try {
    for (const [size, viewport] of sizes) {
      for (const scheme of ["dark", "light"]) {
        for (const [state, lines] of states) {
          const tab = await browser.newPage();
          await tab.setViewport(viewport);
          await tab.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
          await tab.goto(pathToFileURL(page).href);
          for (const line of lines) {
            await waiting(tab);
            await tab.keyboard.type(line);
            await tab.keyboard.press("Enter");
            await new Promise((resolve) => setTimeout(resolve, 300));
          }
          await waiting(tab);
          // The plane draws at the next frame.
          await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
          await tab.screenshot({ path: path.join(folder, `page-${size}-${scheme}-${state}.png`) });
          await tab.close();
        }
      }
    }
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(`web/screenshots.cjs: ${error.message}`);
  process.exitCode = 1;
});
