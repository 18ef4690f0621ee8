// node words.mjs WORDS_H WORDS_JS
// The dialogue's words for the page, from the one file that the program takes
// them from: each `inline constexpr std::string_view kName = "..." "...";`
// becomes kWords.kName. A word the generator cannot read fails the build, so
// that the page never reads the program's lines by old words.
import { readFileSync, writeFileSync } from "node:fs";

const [source, target] = process.argv.slice(2);
const text = readFileSync(source, "latin1");
const declaration = /inline constexpr std::string_view (k\w+) =\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+);/g;
const literal = /"((?:[^"\\\n]|\\.)*)"/g;
const escapes = { n: "\n", t: "\t", '"': '"', "\\": "\\", "'": "'" };

const words = {};
for (const [, name, literals] of text.matchAll(declaration)) {
  let value = "";
  for (const [, body] of literals.matchAll(literal)) {
    value += body.replace(/\\(.)/g, (all, character) => {
      if (!(character in escapes)) throw new Error(`${source}: ${name}: unknown escape ${all}`);
      return escapes[character];
    });
  }
  words[name] = value;
}
const declared = (text.match(/inline constexpr std::string_view/g) ?? []).length;
if (declared === 0 || declared !== Object.keys(words).length) {
  throw new Error(`${source}: read ${Object.keys(words).length} of ${declared} words`);
}
writeFileSync(target,
  `// The dialogue's words, generated from ${source.split("/").slice(-2).join("/")} by web/words.mjs.\n` +
  `"use strict";\n` +
  `const kWords = Object.freeze(${JSON.stringify(words, null, 1)});\n` +
  `if (typeof module === "object") module.exports = { kWords };\n`);
