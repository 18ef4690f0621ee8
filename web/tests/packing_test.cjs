// The page's packing of its program (web/pack.mjs) against the unpacker the
// page runs (TORVEX_UNPACKER, the built torvex_unpacker.wasm): every input
// comes back byte for byte, and a stream cut short, corrupted, or unpacked
// into too little room fails rather than give wrong bytes.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { randomBytes } = require("node:crypto");
const { readFileSync } = require("node:fs");
const path = require("node:path");

const unpackerModule = new WebAssembly.Module(readFileSync(process.env.TORVEX_UNPACKER));
const packed = (bytes) => import(path.join(__dirname, "..", "pack.mjs")).then(({ pack }) => pack(bytes));

function unpack(stream, capacity) {
  const { memory, torvex_unpack: unpackInto, __heap_base: heapBase } =
    new WebAssembly.Instance(unpackerModule).exports;
  const start = (heapBase.value + 15) & ~15;
  const output = start + stream.length;
  const end = output + capacity + 64;
  if (end > memory.buffer.byteLength) memory.grow(Math.ceil((end - memory.buffer.byteLength) / 65536));
  new Uint8Array(memory.buffer, start, stream.length).set(stream);
  // Bytes past the room given must stay as they were.
  new Uint8Array(memory.buffer, output + capacity, 64).fill(0xa5);
  const size = unpackInto(start, stream.length, output, capacity);
  assert.ok(new Uint8Array(memory.buffer, output + capacity, 64).every((byte) => byte === 0xa5),
            "the unpacker wrote past its room");
  return size < 0 ? null : Buffer.from(new Uint8Array(memory.buffer, output, size));
}

const text = readFileSync(path.join(__dirname, "..", "..", "README.md"));
const inputs = {
  "nothing": Buffer.alloc(0),
  "one byte": Buffer.from([7]),
  "four bytes": Buffer.from("abcd"),
  "random bytes, all literals, runs of 255 and more": randomBytes(70000),
  "one byte repeated: matches that overlap their own bytes": Buffer.alloc(100000, 0x2a),
  "a short pattern repeated: overlaps of every distance below the length":
    Buffer.from("abcabcabcdabcabcabcd".repeat(5000)),
  "text: matches across the whole window": text,
  "text beyond the window of 65,535 bytes": Buffer.concat([text, randomBytes(70000), text]),
};
if (process.env.TORVEX_PROGRAM_WASM) inputs["the program"] = readFileSync(process.env.TORVEX_PROGRAM_WASM);

test("EveryInputUnpacksToItself", async () => {
  for (const [name, bytes] of Object.entries(inputs)) {
    const stream = await packed(bytes);
    const back = unpack(stream, bytes.length);
    assert.ok(back !== null && back.equals(bytes), name);
  }
});

test("AStreamCutShortCorruptedOrGivenTooLittleRoomFails", async () => {
  const bytes = inputs["text: matches across the whole window"];
  const stream = await packed(bytes);
  assert.equal(unpack(stream, bytes.length - 1), null, "too little room");
  for (let cut = 1; cut < stream.length; cut += 997) {
    const back = unpack(stream.subarray(0, cut), bytes.length);
    // A cut after a sequence's literals is a whole, shorter stream: it gives
    // the bytes so far, never others.
    if (back !== null) assert.ok(bytes.subarray(0, back.length).equals(back), `cut at ${cut}`);
  }
  // A match reaching before the start.
  assert.equal(unpack(Buffer.from([0x10, 0x41, 0x05, 0x00]), 100), null);
  // A distance of zero.
  assert.equal(unpack(Buffer.from([0x10, 0x41, 0x00, 0x00]), 100), null);
  // A length field of 15 with nothing after it.
  assert.equal(unpack(Buffer.from([0xf0]), 100), null);
});
