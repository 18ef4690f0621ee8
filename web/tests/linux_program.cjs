// The Linux program's output for `input`, the transcripts that the page and
// the WebAssembly under node must give (TORVEX_LINUX_PROGRAM: the web
// preset's own native build of the program).
"use strict";

const { execFileSync } = require("node:child_process");

function linuxProgram(input) {
  return execFileSync(process.env.TORVEX_LINUX_PROGRAM, { input, encoding: "latin1",
                                                          maxBuffer: 1 << 30 });
}

module.exports = { linuxProgram };
