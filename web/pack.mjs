// pack(bytes): the bytes packed for web/unpacker/unpacker.cc, which describes
// the format: sequences of literal bytes and matches with earlier bytes up to
// 65,535 back, found through chains of the earlier places of each 4 bytes'
// hash, the longest of the first 256 taken, and where the next place would
// start a longer one, a literal first. The same bytes pack the same way at
// every build.
const kMinimumMatch = 4;
const kWindow = 65535;
const kChainSteps = 256;

export function pack(bytes) {
  const size = bytes.length;
  const out = [];
  const hashBits = 16;
  const head = new Int32Array(1 << hashBits).fill(-1);
  const previous = new Int32Array(size).fill(-1);
  const hash = (at) => Math.imul(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24,
                                 2654435761) >>> (32 - hashBits);
  let inserted = 0;
  // Enters every place before `end` into its chain.
  const insertUpTo = (end) => {
    for (; inserted < end && inserted + kMinimumMatch <= size; ++inserted) {
      const h = hash(inserted);
      previous[inserted] = head[h];
      head[h] = inserted;
    }
  };
  const longestMatch = (at) => {
    let best = { length: 0, distance: 0 };
    if (at + kMinimumMatch > size) return best;
    insertUpTo(at);
    for (let from = head[hash(at)], steps = kChainSteps; from >= 0 && at - from <= kWindow && steps > 0;
         from = previous[from], --steps) {
      let length = 0;
      while (at + length < size && bytes[from + length] === bytes[at + length]) ++length;
      if (length > best.length) best = { length, distance: at - from };
    }
    return best;
  };
  const putRest = (value) => {
    for (; value >= 255; value -= 255) out.push(255);
    out.push(value);
  };
  const putSequence = (literalsStart, literalsEnd, match) => {
    const literals = literalsEnd - literalsStart;
    const lengthField = match ? match.length - kMinimumMatch : 0;
    out.push(Math.min(literals, 15) << 4 | Math.min(lengthField, 15));
    if (literals >= 15) putRest(literals - 15);
    for (let i = literalsStart; i < literalsEnd; ++i) out.push(bytes[i]);
    if (!match) return;
    out.push(match.distance & 255, match.distance >> 8);
    if (lengthField >= 15) putRest(lengthField - 15);
  };

  let at = 0;
  let literalsStart = 0;
  while (at < size) {
    const match = longestMatch(at);
    if (match.length < kMinimumMatch || longestMatch(at + 1).length > match.length) {
      ++at;
      continue;
    }
    putSequence(literalsStart, at, match);
    at += match.length;
    literalsStart = at;
  }
  putSequence(literalsStart, size, null);
  return Buffer.from(out);
}
