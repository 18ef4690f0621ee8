// node assemble-page.mjs TEMPLATE OUTPUT NAME=FILE... NAME=hex:FILE...
// The page as one file: each /*NAME*/ of the template (inside a script or a
// style element) replaced by the text of its file, or with hex: by its bytes
// in hexadecimal, and each <!--NAME--> by its text as HTML, so that the page
// needs nothing beside itself, opened from disk or served. Hexadecimal makes
// a longer page than base64, but one that compresses almost as well as the
// bytes themselves: a third smaller, gzipped, for a WebAssembly program.
import { readFileSync, writeFileSync } from "node:fs";

const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

const [template, output, ...parts] = process.argv.slice(2);
let page = readFileSync(template, "utf8");
for (const part of parts) {
  const [name, source] = part.split("=");
  const hex = source.startsWith("hex:");
  const file = hex ? source.slice(4) : source;
  const text = hex ? readFileSync(file).toString("hex") : readFileSync(file, "utf8");
  if (page.includes(`/*${name}*/`)) {
    const code = text
      // A source map is of no use without its file beside the page.
      .replace(/^\/\/# sourceMappingURL=.*$/gm, "")
      // Inside a script or style element these would end it early.
      .replace(/<\/(script|style)/gi, "<\\/$1");
    page = page.replace(`/*${name}*/`, () => code);
  } else if (page.includes(`<!--${name}-->`)) {
    page = page.replace(`<!--${name}-->`, () => escapeHtml(text));
  } else {
    throw new Error(`${template} has no /*${name}*/ and no <!--${name}-->`);
  }
}
writeFileSync(output, page);
