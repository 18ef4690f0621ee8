// node assemble-page.mjs TEMPLATE OUTPUT NAME=FILE... NAME=gzip:FILE...
// The page as one file: each /*NAME*/ of the template (inside a script or a
// style element) replaced by the text of its file, or with gzip: by its bytes
// gzipped and in base64, and each <!--NAME--> by its text as HTML, so that
// the page needs nothing beside itself, opened from disk or served.
import { readFileSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";

const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

const [template, output, ...parts] = process.argv.slice(2);
let page = readFileSync(template, "utf8");
for (const part of parts) {
  const [name, source] = part.split("=");
  const gzip = source.startsWith("gzip:");
  const file = gzip ? source.slice(5) : source;
  // zlib writes no time or name into the header: the same bytes every build.
  const text = gzip ? gzipSync(readFileSync(file), { level: 9 }).toString("base64")
                    : readFileSync(file, "utf8");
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
