// The program's WebAssembly, inlined deflated and in base64, in a data block
// that no script engine compiles (a string in a script costs the page's start
// a millisecond or two more); the page's size decides how soon the browser
// shows anything of it. It is inflated by the page's own inflater, itself a
// small WebAssembly module inlined beside it, and compiled, all at once, here
// in the page's head: so the first session starts as soon as the transcript
// is there to show its words, while the rest of the page is still being
// read. (The browser's DecompressionStream and compiler hand their results
// over in later tasks, which wait for the whole page to be parsed: the first
// words came some 3 ms later.)
//
// torvexProgram is the compiled module, which serves every session; null
// where the browser has no WebAssembly; an Error where it could not be
// inflated or compiled.
"use strict";

const torvexProgram = (function () {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.Module !== "function") return null;
  const bytesOf = (element) => {
    const base64 = element.textContent;
    return typeof Uint8Array.fromBase64 === "function"
      ? Uint8Array.fromBase64(base64)
      : Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
  };
  try {
    const inflater = new WebAssembly.Instance(
      new WebAssembly.Module(bytesOf(document.getElementById("inflater")))).exports;
    const data = document.getElementById("program");
    const deflated = bytesOf(data);
    const size = Number(data.dataset.size);
    // The deflated bytes, then room for the program, beyond the inflater's
    // own data and stack.
    const start = (inflater.__heap_base.value + 15) & ~15;
    const end = start + deflated.length + size;
    const memory = inflater.memory;
    if (end > memory.buffer.byteLength) {
      memory.grow(Math.ceil((end - memory.buffer.byteLength) / 65536));
    }
    new Uint8Array(memory.buffer, start, deflated.length).set(deflated);
    const output = start + deflated.length;
    if (inflater.torvex_inflate(start, deflated.length, output, size) !== size) {
      throw new Error("the program's WebAssembly did not inflate");
    }
    return new WebAssembly.Module(new Uint8Array(memory.buffer, output, size));
  } catch (error) {
    console.error(error);
    return error instanceof Error ? error : new Error(String(error));
  }
})();
