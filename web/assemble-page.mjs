// node assemble-page.mjs TEMPLATE OUTPUT NAME=FILE...
// The page as one file: each /*NAME*/ of the template replaced by the text of
// its file, so that it needs nothing beside itself, opened from disk or served.
import { readFileSync, writeFileSync } from "node:fs";

const [template, output, ...parts] = process.argv.slice(2);
let page = readFileSync(template, "utf8");
for (const part of parts) {
  const [name, file] = part.split("=");
  const marker = `/*${name}*/`;
  if (!page.includes(marker)) throw new Error(`${template} has no ${marker}`);
  const text = readFileSync(file, "utf8")
    // A source map is of no use without its file beside the page.
    .replace(/^\/\/# sourceMappingURL=.*$/gm, "")
    // Inside a script or style element these would end it early.
    .replace(/<\/(script|style)/gi, "<\\/$1");
  page = page.replace(marker, () => text);
}
writeFileSync(output, page);
