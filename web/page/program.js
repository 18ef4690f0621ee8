// The program's WebAssembly, inlined packed and in base64 in a data block
// that no script engine compiles (a string in a script costs the page's start
// a millisecond or two more), unpacked by the page's own unpacker, a small
// WebAssembly module inlined beside it, and compiled, all at once, here in the
// page's head: so the first session starts as soon as the transcript is there
// to show its words, while the rest of the page is still being read.
//
// Every byte of the page is read and parsed before any of it runs, so the
// program is packed, which makes the page much shorter than the program's
// base64 as it is made. The browser's own inflater and its compiler hand
// their results over in later tasks, which wait for the whole page to be
// parsed, so DecompressionStream's gzip came later still; an inflater of the
// page's own inflates slower than this one unpacks. docs/browser.md gives the
// page's size and start.
//
// torvexProgram is the compiled module, which serves every session; null
// where the browser has no WebAssembly; an Error where it could not be
// unpacked or compiled.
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
    const unpacker = new WebAssembly.Instance(
      new WebAssembly.Module(bytesOf(document.getElementById("unpacker")))).exports;
    const data = document.getElementById("program");
    const packed = bytesOf(data);
    const size = Number(data.dataset.size);
    // The packed bytes, then room for the program, beyond the unpacker's own
    // data and stack.
    const start = (unpacker.__heap_base.value + 15) & ~15;
    const output = start + packed.length;
    const memory = unpacker.memory;
    if (output + size > memory.buffer.byteLength) {
      memory.grow(Math.ceil((output + size - memory.buffer.byteLength) / 65536));
    }
    new Uint8Array(memory.buffer, start, packed.length).set(packed);
    if (unpacker.torvex_unpack(start, packed.length, output, size) !== size) {
      throw new Error("the program's WebAssembly did not unpack");
    }
    return new WebAssembly.Module(new Uint8Array(memory.buffer, output, size));
  } catch (error) {
    console.error(error);
    return error instanceof Error ? error : new Error(String(error));
  }
})();
