// node notices.mjs OUTPUT TORVEX_LICENSE EMSCRIPTEN_COPYRIGHT MUSL_COPYRIGHT APACHE_2_0
// The licence notices of everything inside torvex.html: TORVEX's own, and
// those of the Emscripten runtime compiled into its WebAssembly (Emscripten's
// own code, musl's libc, libc++, libc++abi and compiler-rt, and dlmalloc),
// taken from Debian's copyright file of the emscripten package that built it.
import { readFileSync, writeFileSync } from "node:fs";

const [output, torvexLicense, emscriptenCopyright, muslCopyright, apache] = process.argv.slice(2);

// The paragraphs of a machine-readable copyright file.
const paragraphs = readFileSync(emscriptenCopyright, "utf8").split(/\n[ \t]*\n/);
const filesOf = (paragraph) => {
  const match = /^Files:((?:\n? .*)*)/m.exec(paragraph);
  return match ? match[1].trim().split(/\s+/) : null;
};
// The paragraph whose Files field is exactly these patterns.
function filesParagraph(...patterns) {
  const found = paragraphs.find((paragraph) => {
    const files = filesOf(paragraph);
    return files && files.join(" ") === patterns.join(" ");
  });
  if (!found) throw new Error(`${emscriptenCopyright} has no paragraph for ${patterns.join(" ")}`);
  return found.trim();
}
// A stand-alone licence paragraph.
function licenceParagraph(name) {
  const found = paragraphs.find((paragraph) =>
    filesOf(paragraph) === null && paragraph.trim().startsWith(`License: ${name}\n`));
  if (!found) throw new Error(`${emscriptenCopyright} has no licence ${name}`);
  return found.trim();
}

const rule = "=".repeat(72);
const section = (title, ...texts) => [rule, title, rule, "", ...texts.map((t) => t.trim() + "\n")].join("\n");

const notices = [
  section("TORVEX", readFileSync(torvexLicense, "utf8")),
  section("Emscripten: the runtime and its system libraries, compiled into the program\n" +
          "(from Debian's copyright file of the emscripten package)",
          filesParagraph("*"), licenceParagraph("Expat"), licenceParagraph("NCSA~Mozilla")),
  section("musl: the C library", filesParagraph("system/lib/libc/musl/*"),
          readFileSync(muslCopyright, "utf8")),
  section("libc++, libc++abi and compiler-rt (LLVM)",
          filesParagraph("system/lib/libcxx/*"), filesParagraph("system/lib/libcxxabi/*"),
          filesParagraph("system/lib/compiler-rt/*"), licenceParagraph("NCSA~LLVM"),
          "The Apache License, Version 2.0:\n\n" + readFileSync(apache, "utf8")),
  section("dlmalloc: the memory allocator",
          "This is a version (aka dlmalloc) of malloc/free/realloc written by Doug Lea\n" +
          "and released to the public domain, as explained at\n" +
          "http://creativecommons.org/publicdomain/zero/1.0/"),
];
writeFileSync(output, notices.join("\n"));
