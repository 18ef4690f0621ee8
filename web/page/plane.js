// The complex plane beside the dialogue: an SVG drawing of what PlaneReader
// read, with the axes at a scale that fits it, the unit circle, each number
// as a point labelled as the dialogue writes it, the current number with an
// arrow from 0, and the roots on their circle joined into their polygon. Its
// title and description say in words all that it shows. It is drawn at most
// once a frame, however fast a list goes.
"use strict";

const kSvg = "http://www.w3.org/2000/svg";
// The drawing's own units: a square of this side, the origin at its centre,
// and the largest number drawn at kReach from it.
const kSide = 400;
const kReach = 170;
// Roots are labelled while there are this few, and dotted while there are
// this many.
const kLabelledRoots = 12;
const kDottedRoots = 1000;
// The description lists this many roots, and counts the rest.
const kDescribedRoots = 10;

// A step of 1, 2 or 5 times a power of ten that gives two to five ticks
// between the origin and `extent`.
function tickStep(extent) {
  const power = 10 ** Math.floor(Math.log10(extent));
  for (const step of [0.2, 0.5, 1, 2, 5]) {
    if (extent / (step * power) <= 5) return step * power;
  }
  return 10 * power;
}

const kSuperscripts = { "-": "\u207b", 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3",
  4: "\u2074", 5: "\u2075", 6: "\u2076", 7: "\u2077", 8: "\u2078", 9: "\u2079" };

// A value as a reader writes it: "2.5", "-40", or "5\u00b710\u00b2\u2079" beyond
// four digits either way, with at most `digits` significant digits.
function readable(value, digits = 3) {
  if (value === 0) return "0";
  const exponent = Math.floor(Math.log10(Math.abs(value)));
  if (exponent >= -3 && exponent < 5) return String(Number(value.toPrecision(digits)));
  const mantissa = Number((value / 10 ** exponent).toPrecision(Math.min(digits, 2)));
  const power = [...String(exponent)].map((character) => kSuperscripts[character]).join("");
  return `${mantissa}\u00b710${power}`;
}

// The label of a number in the drawing: as the dialogue writes it, or, beyond
// kLongestLabel characters, shortened ("\u22481\u00b710\u00b3\u2070+1\u00b710\u00b3\u2070i").
const kLongestLabel = 16;
function labelText(number) {
  if (number.text.length <= kLongestLabel) return number.text;
  const imag = readable(Math.abs(number.imag));
  return `\u2248${readable(number.real)}${number.imag < 0 ? "-" : "+"}${imag}i`;
}

// Boxes in the drawing's units: { left, top, right, bottom }.
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

function svgElement(name, attributes, text) {
  const element = document.createElementNS(kSvg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}

const rounded = (value) => Math.round(value * 100) / 100;

class Plane {
  constructor(svg, title, description, note) {
    this.svg = svg;
    this.title = title;
    this.description = description;
    this.note = note;
    this.picture = null;
    this.frameRequested = false;
    this.drawnRoots = -1;
    this.describedAt = -Infinity;
    svg.setAttribute("viewBox", `0 0 ${kSide} ${kSide}`);
    this.layer = svgElement("g", {});
    svg.append(this.layer);
    // The drawing's texts keep their size in CSS pixels, and its labels
    // their room, whatever size the panel gives it.
    this.scale = 1;
    if (typeof ResizeObserver === "function") {
      new ResizeObserver(() => {
        const scale = this.measureScale();
        if (scale !== this.scale && this.picture) {
          this.drawnPicture = null;
          this.show(this.picture);
        }
      }).observe(svg);
    }
  }

  // CSS pixels to one unit of the drawing, as the browser fits its square.
  measureScale() {
    const { width, height } = this.svg.getBoundingClientRect();
    const side = Math.min(width, height);
    return side > 0 ? side / kSide : this.scale;
  }

  show(picture) {
    this.picture = picture;
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => {
      this.frameRequested = false;
      this.draw(this.picture);
    });
  }

  // Everything drawn, as [role, number] pairs in the order of the description.
  static items(picture) {
    const items = [];
    if (picture.current) items.push(["current", picture.current]);
    if (picture.second) items.push(["second", picture.second]);
    if (picture.result) items.push(["result", picture.result]);
    for (const solution of picture.solutions) if (solution) items.push(["solution", solution]);
    return items;
  }

  draw(picture) {
    const roots = picture.roots;
    // While a long list only grows beyond what is drawn, only its words
    // change, and at most once a second: changing the drawing's text makes
    // the browser paint all of it again.
    if (roots && this.drawnRoots === roots.points.length && this.drawnPicture === picture) {
      const now = performance.now();
      if (now - this.describedAt >= 1000) this.describe(picture);
      else this.show(picture);
      return;
    }
    this.drawnPicture = picture;
    this.drawnRoots = roots ? roots.points.length : -1;
    // The most roots drawn as one point.
    this.together = 1;
    const items = Plane.items(picture);
    const points = roots ? roots.points.filter((root) => root && root.finite) : [];
    const finite = items.filter(([, number]) => number.finite).map(([, number]) => number);
    let extent = 1;
    for (const number of [...finite, ...points]) {
      extent = Math.max(extent, Math.abs(number.real), Math.abs(number.imag));
    }
    const unit = kReach / extent;
    const centre = kSide / 2;
    this.scale = this.measureScale();
    // 13 CSS pixels, in the drawing's units.
    const text = 13 / this.scale;
    this.svg.style.setProperty("--text", rounded(text));
    this.svg.dataset.centre = String(centre);
    this.svg.dataset.unit = String(unit);
    const x = (number) => rounded(centre + number.real * unit);
    const y = (number) => rounded(centre - number.imag * unit);
    // Labels go where no other text is: each point's on the first place
    // around it that is free and inside the drawing, then the ticks'.
    const taken = [];
    const inside = (box) => box.left >= 1 && box.top >= 1 && box.right <= kSide - 1 && box.bottom <= kSide - 1;
    // A text's box as the browser draws it, a little wider: a monospaced
    // character is 0.6 of the font's size, and the line from ascent to
    // descent some 1.2 of it.
    const charWidth = 0.64 * text;
    const boxOf = (atX, atY, length, anchor) => {
      const width = length * charWidth;
      const left = anchor === "end" ? atX - width : anchor === "middle" ? atX - width / 2 : atX;
      return { left: left - 1, right: left + width + 1, top: atY - 0.95 * text, bottom: atY + 0.3 * text };
    };

    const layer = svgElement("g", {});
    // Axes, their ticks and the unit circle. The ticks' labels go where the
    // numbers' labels leave room, under them.
    const step = tickStep(extent);
    const tickLabels = [];
    const scale = svgElement("g", {});
    layer.append(svgElement("path", {
      class: "axis", d: `M 0 ${centre} H ${kSide} M ${centre} 0 V ${kSide}`,
    }));
    for (let tick = step; tick <= extent * 1.15; tick += step) {
      for (const sign of [-1, 1]) {
        const at = rounded(centre + sign * tick * unit);
        const label = readable(sign * tick);
        layer.append(svgElement("path", { class: "tick", d: `M ${at} ${centre - 4} V ${centre + 4}` }));
        layer.append(svgElement("path", { class: "tick", d: `M ${centre - 4} ${at} H ${centre + 4}` }));
        tickLabels.push([at, centre + 4 + text, label, "middle"],
                        [centre - 8, rounded(centre - sign * tick * unit) + 0.35 * text, `${label}i`, "end"]);
      }
    }
    layer.append(svgElement("circle", { class: "unit", cx: centre, cy: centre, r: rounded(unit) }));
    layer.append(scale);
    const label = (number, atX, atY, role) => {
      const words = labelText(number);
      const own = pixel(number);
      const coversAPoint = (box) => dots.some((dot) => dot.key !== own && overlaps(box, dot));
      const length = [...words].length;
      const gap = 7;
      const below = gap + 0.8 * text;
      // The four corners first, then the four sides.
      for (const [dx, dy, anchor] of [[gap, -gap, "start"], [gap, below, "start"], [-gap, -gap, "end"],
                                      [-gap, below, "end"], [0, -gap - 2, "middle"], [0, below + 2, "middle"],
                                      [gap + 2, 0.3 * text, "start"], [-gap - 2, 0.3 * text, "end"]]) {
        const box = boxOf(atX + dx, atY + dy, length, anchor);
        if (!inside(box) || taken.some((other) => overlaps(box, other)) || coversAPoint(box)) continue;
        taken.push(box);
        layer.append(svgElement("text", { class: `label ${role}`, x: rounded(atX + dx), y: rounded(atY + dy),
                                          "text-anchor": anchor }, words));
        return;
      }
    };
    // Numbers that fall on one pixel of the screen are drawn once.
    const pixel = (number) => `${Math.round(x(number) * this.scale)},${Math.round(y(number) * this.scale)}`;
    const drawnAt = new Set();
    // No label covers another number's point, so that none reads as that
    // one's: the points are known before any label is placed.
    const dots = [];
    const dotAt = (number) => {
      const reach = 6;
      dots.push({ key: pixel(number), left: x(number) - reach, right: x(number) + reach,
                  top: y(number) - reach, bottom: y(number) + reach });
    };
    for (const [, number] of items) if (number.finite) dotAt(number);

    if (roots && points.length > 0) {
      const radius = Math.hypot(points[0].real, points[0].imag);
      layer.append(svgElement("circle", { class: "roots-circle", cx: centre, cy: centre,
                                          r: rounded(radius * unit) }));
      layer.append(svgElement("path", {
        class: "polygon", d: `M ${points.map((root) => `${x(root)} ${y(root)}`).join(" L ")} Z`,
      }));
      const apart = [];
      const seen = new Map();
      for (const root of points) {
        const key = pixel(root);
        if (!seen.has(key)) apart.push(root);
        seen.set(key, (seen.get(key) ?? 0) + 1);
      }
      this.together = Math.max(...seen.values());
      // A dot for each root while they are few enough to tell apart: ten
      // thousand round dots take a browser a quarter of a second to paint.
      if (apart.length <= kDottedRoots) {
        layer.append(svgElement("path", {
          class: "roots", d: apart.map((root) => `M ${x(root)} ${y(root)} h 0`).join(" "),
        }));
      }
      if (apart.length <= kDottedRoots) for (const root of apart) dotAt(root);
      if (roots.points.length <= kLabelledRoots) {
        for (const root of apart) {
          label(root, x(root), y(root), "root");
          drawnAt.add(pixel(root));
        }
      }
    }

    for (const [role, number] of items) {
      if (!number.finite) continue;
      const isZero = number.real === 0 && number.imag === 0;
      if (role === "current" && !isZero) {
        layer.append(svgElement("path", { class: "arrow", d: `M ${centre} ${centre} L ${x(number)} ${y(number)}`,
                                          "marker-end": "url(#plane-arrowhead)" }));
      }
      layer.append(svgElement("circle", { class: `point ${role}`, cx: x(number), cy: y(number), r: 4,
                                          "data-real": number.real, "data-imag": number.imag }));
      const key = pixel(number);
      if (!drawnAt.has(key)) label(number, x(number), y(number), role);
      drawnAt.add(key);
    }
    for (const [atX, atY, words, anchor] of tickLabels) {
      const box = boxOf(atX, atY, [...words].length, anchor);
      if (!inside(box) || taken.some((other) => overlaps(box, other))) continue;
      taken.push(box);
      scale.append(svgElement("text", { class: "scale", x: rounded(atX), y: rounded(atY), "text-anchor": anchor },
                              words));
    }
    this.layer.replaceWith(layer);
    this.layer = layer;
    this.describe(picture);
  }

  // The words for all that is drawn, and the notes on what is not.
  describe(picture) {
    this.describedAt = performance.now();
    const parts = [];
    const notes = [];
    const names = { current: "Twoja liczba", second: "druga liczba", result: "wynik",
                    solution: "rozwiązanie" };
    for (const [role, number] of Plane.items(picture)) {
      if (number.undefined) {
        parts.push(`${names[role]} nieokreślony`);
        notes.push("Wynik nie jest określony: nie można dzielić przez 0.");
        continue;
      }
      parts.push(`${names[role]} ${number.text}`);
      if (!number.finite) notes.push(`${number.text} ma część nieskończoną lub nieokreśloną i nie jest narysowana.`);
    }
    const roots = picture.roots;
    if (roots) {
      const listed = roots.points.slice(0, kDescribedRoots).map((root) => root.text);
      const more = roots.count - listed.length;
      parts.push(`pierwiastki ${roots.degree}. stopnia: ${listed.join(", ")}${more > 0 ? ` i ${more} dalszych` : ""}`);
      if (this.together > 1) {
        parts.push(`${this.together} z nich w jednym punkcie rysunku`);
      }
      if (roots.count > roots.points.length) {
        notes.push(`Narysowano pierwsze ${roots.points.length} z ${roots.count} pierwiastków.`);
      }
      if (roots.points.some((root) => !root || !root.finite)) {
        notes.push("Pierwiastki z częścią nieskończoną lub nieokreśloną nie są narysowane.");
      }
    }
    this.title.textContent = "Płaszczyzna zespolona";
    this.description.textContent = parts.length > 0 ? `${parts.join("; ")}.` : "Na razie pusta.";
    this.note.textContent = notes.join(" ");
    this.note.hidden = notes.length === 0;
  }
}
