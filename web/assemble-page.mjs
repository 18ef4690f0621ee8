// node assemble-page.mjs TEMPLATE OUTPUT NAME=FILE... NAME=base64:FILE...
//   NAME=packed:FILE... NAME=size:FILE... NAME=sha256:FILE... NAME=
// The page as one file: each /*NAME*/ of the template (inside a script or a
// style element, or an attribute's value) replaced by the text of its file,
// with script: by its text without the lines that hold only a // comment,
// with base64: by its bytes in base64, with packed: by the same of them
// packed (pack.mjs), with size: by their number, with sha256: by the start
// of their SHA-256, and with nothing by nothing; each <!--NAME--> by its text as HTML, and each
// <!--html:NAME--> by its text, which is HTML. So the page needs nothing
// beside itself, opened from disk or served. Every character beyond ASCII is
// then written as an escape of its own context (a character reference in
// HTML, \u in a script, \ and its number in a style), so that the file is
// ASCII: the browser keeps such a page in 8-bit strings, where one Polish
// letter would make it decode and parse all of it, the program's base64
// included, as 16-bit text, and the first words would come later.
import { readFileSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { pack } from "./pack.mjs";

const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

const [template, output, ...parts] = process.argv.slice(2);
let page = readFileSync(template, "utf8");
for (const part of parts) {
  const [name, source] = part.split("=");
  const [, kind = "", file] = /^(?:(base64|packed|size|sha256|script):)?(.*)$/.exec(source);
  const text = file === "" ? ""
    // The page's own scripts without their lines of comment: the browser
    // reads every byte of the page before it runs any of it.
    : kind === "script" ? readFileSync(file, "utf8").replace(/^[ \t]*\/\/.*\n/gm, "")
    : kind === "base64" ? readFileSync(file).toString("base64")
    : kind === "packed" ? pack(readFileSync(file)).toString("base64")
    : kind === "size" ? String(readFileSync(file).length)
    : kind === "sha256" ? createHash("sha256").update(readFileSync(file)).digest("hex").slice(0, 16)
    : readFileSync(file, "utf8");
  if (page.includes(`/*${name}*/`)) {
    const code = text
      // A source map is of no use without its file beside the page.
      .replace(/^\/\/# sourceMappingURL=.*$/gm, "")
      // Inside a script or style element these would end it early.
      .replace(/<\/(script|style)/gi, "<\\/$1");
    page = page.replace(`/*${name}*/`, () => code);
  } else if (page.includes(`<!--html:${name}-->`)) {
    page = page.replace(`<!--html:${name}-->`, () => text);
  } else if (page.includes(`<!--${name}-->`)) {
    page = page.replace(`<!--${name}-->`, () => escapeHtml(text));
  } else {
    throw new Error(`${template} has no /*${name}*/, <!--${name}--> or <!--html:${name}-->`);
  }
}
const beyondAscii = /[^\x00-\x7f]/g;
const codeUnit = (character) => character.charCodeAt(0).toString(16).padStart(4, "0");
// A backslash before the character would escape the escape.
const asciiScript = (code) => {
  if (/\\[^\x00-\x7f]/.test(code)) throw new Error(`${template}: a backslash before a character beyond ASCII`);
  return code.replace(beyondAscii, (character) => `\\u${codeUnit(character)}`);
};
const asciiStyle = (code) => code.replace(/[^\x00-\x7f]/gu,
  (character) => `\\${character.codePointAt(0).toString(16)} `);
const asciiHtml = (html) => html.replace(/[^\x00-\x7f]/gu,
  (character) => `&#${character.codePointAt(0)};`);
const ascii = template.endsWith(".html")
  ? page.split(/(<(script|style)\b[^>]*>[\s\S]*?<\/\2>)/i).map((piece, index, pieces) => {
    // split() puts each element at an odd place, then its tag's name.
    if (index % 3 === 2) return "";
    if (index % 3 === 0) return asciiHtml(piece);
    const kind = pieces[index + 1].toLowerCase();
    const open = piece.indexOf(">") + 1;
    const close = piece.lastIndexOf("</");
    const body = piece.slice(open, close);
    return piece.slice(0, open) + (kind === "script" ? asciiScript(body) : asciiStyle(body)) +
      piece.slice(close);
  }).join("")
  : asciiScript(page);
writeFileSync(output, ascii);
