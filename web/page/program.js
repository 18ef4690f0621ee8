// The program's WebAssembly, inlined in base64 in a data block that no script
// engine compiles (a string in a script costs the page's start a millisecond
// or two more), and compiled at once, here in the page's head: so that the
// first session starts as soon as the transcript is there to show its words,
// while the rest of the page is still being read. The browser's own inflater
// and its compiler hand their results over in later tasks, which wait for the
// whole page to be parsed: gzipped and inflated by DecompressionStream, the
// first words came some 3 ms later. Inflated at once by an inflater of the
// page's own, a small WebAssembly module, they came 1.4 ms later than from
// the base64 of the bytes themselves: a first call of a module takes long
// enough to outweigh the 170 KB more of page to read.
//
// torvexProgram is the compiled module, which serves every session; null
// where the browser has no WebAssembly; an Error where it could not be
// compiled.
"use strict";

const torvexProgram = (function () {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.Module !== "function") return null;
  try {
    const base64 = document.getElementById("program").textContent;
    const bytes = typeof Uint8Array.fromBase64 === "function"
      ? Uint8Array.fromBase64(base64)
      : Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
    return new WebAssembly.Module(bytes);
  } catch (error) {
    console.error(error);
    return error instanceof Error ? error : new Error(String(error));
  }
})();
