// node icons.mjs FOLDER
// icon-192.png and icon-512.png: icon.svg's drawing (the plane's axes, the
// unit circle and a number with its arrow), drawn here point by point with
// 4x4 samples a pixel, so that the PNG icons need no drawing program.
import { writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";

const colour = (hex) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
const background = colour("#101214");
const axes = colour("#a9b0b7");
const ring = colour("#f4a3d6");
const number = colour("#ffd866");

// The distance from (x, y) to the segment from (ax, ay) to (bx, by).
function toSegment(x, y, ax, ay, bx, by) {
  const dx = bx - ax;
  const dy = by - ay;
  const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(x - ax - t * dx, y - ay - t * dy);
}

// The colour at a point of the 64-unit drawing, or null outside it; the
// later shapes lie on top, as in icon.svg.
function paint(x, y) {
  const cornerX = Math.max(12 - x, 0, x - 52);
  const cornerY = Math.max(12 - y, 0, y - 52);
  if (Math.hypot(cornerX, cornerY) > 12 || x < 0 || y < 0 || x > 64 || y > 64) return null;
  let at = background;
  if ((Math.abs(y - 32) <= 1 && x >= 8 && x <= 56) || (Math.abs(x - 32) <= 1 && y >= 8 && y <= 56)) at = axes;
  if (Math.abs(Math.hypot(x - 32, y - 32) - 14) <= 1.5) at = ring;
  if (toSegment(x, y, 32, 32, 46, 18) <= 1.5 || Math.hypot(x - 46, y - 18) <= 4.5) at = number;
  return at;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size) {
  const samples = 4;
  const rows = [];
  for (let py = 0; py < size; ++py) {
    const row = Buffer.alloc(1 + 4 * size); // filter type 0, then RGBA
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const at = paint(((px + (sx + 0.5) / samples) * 64) / size, ((py + (sy + 0.5) / samples) * 64) / size);
          if (at === null) continue;
          for (let c = 0; c < 3; ++c) sum[c] += at[c];
          sum[3] += 1;
        }
      }
      const covered = sum[3];
      for (let c = 0; c < 3; ++c) row[1 + 4 * px + c] = covered ? Math.round(sum[c] / covered) : 0;
      row[1 + 4 * px + 3] = Math.round((255 * covered) / (samples * samples));
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA, deflate, no filter choice, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk("IHDR", header), chunk("IDAT", deflateSync(Buffer.concat(rows), { level: 9 })),
                        chunk("IEND", Buffer.alloc(0))]);
}

const [folder] = process.argv.slice(2);
for (const size of [192, 512]) writeFileSync(`${folder}/icon-${size}.png`, png(size));
