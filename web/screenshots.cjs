// node web/screenshots.cjs PAGE FOLDER
// The README's pictures of the page: on a laptop in the dark theme and on a
// phone in the light one, each after 3+4i's cube roots, in Chromium
// (TORVEX_CHROMIUM, or chromium on the PATH), with NODE_PATH reaching
// puppeteer-core (build/web/web/node_modules).
"use strict";

const path = require("node:path");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");

const [page, folder] = process.argv.slice(2);

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.TORVEX_CHROMIUM ?? "chromium",
    headless: true,
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
           "--disable-background-networking", "--disable-component-update", "--no-first-run"],
  });
  try {
    for (const [name, viewport, scheme] of [
      ["page-laptop.png", { width: 1366, height: 768 }, "dark"],
      ["page-phone.png", { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }, "light"],
    ]) {
      const tab = await browser.newPage();
      await tab.setViewport(viewport);
      await tab.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await tab.goto(pathToFileURL(page).href);
      for (const line of ["", "1", "1 3 4", "16", "3"]) {
        await tab.waitForFunction(() => document.getElementById("session").dataset.state === "waiting",
                                  { timeout: 0, polling: 20 });
        await tab.keyboard.type(line);
        await tab.keyboard.press("Enter");
        await new Promise((resolve) => setTimeout(resolve, 300));
      }
      await tab.waitForFunction(() => document.getElementById("session").dataset.state === "waiting",
                                { timeout: 0, polling: 20 });
      await tab.screenshot({ path: path.join(folder, name) });
      await tab.close();
    }
  } finally {
    await browser.close();
  }
})();
