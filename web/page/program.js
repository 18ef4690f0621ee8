// The program's WebAssembly, inlined gzipped and in base64, in a data block
// that no script engine compiles (a string in a script costs the page's start
// a millisecond or two more). The page's size decides how soon the browser
// shows anything of it, and this makes it a quarter of what the bytes in
// hexadecimal make. It starts compiling as soon as this script runs, while
// the rest of the page loads, and serves every session; null where the
// browser can neither decompress nor run it. (Inflated and compiled in a
// worker, it came later: the worker's own start took longer than the work it
// took off this thread.)
"use strict";

const torvexProgram = (function () {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.compile !== "function" ||
      typeof DecompressionStream !== "function") {
    return null;
  }
  const base64 = document.getElementById("program").textContent;
  const gzipped = typeof Uint8Array.fromBase64 === "function"
    ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
  // Written to the decompressor in one piece: a Blob's stream hands it over in
  // small chunks, each a turn of the event loop, which took the page two to
  // three times as long.
  const decompressor = new DecompressionStream("gzip");
  const writer = decompressor.writable.getWriter();
  writer.write(gzipped);
  writer.close();
  const bytes = decompressor.readable;
  // Compiled as it is decompressed, where the browser can.
  if (typeof WebAssembly.compileStreaming === "function") {
    return WebAssembly.compileStreaming(
      new Response(bytes, { headers: { "Content-Type": "application/wasm" } }));
  }
  return new Response(bytes).arrayBuffer().then((buffer) => WebAssembly.compile(buffer));
})();
