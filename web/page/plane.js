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
    const items = Plane.items(picture);
    const points = roots ? roots.points.filter((root) => root && root.finite) : [];
    const finite = items.filter(([, number]) => number.finite).map(([, number]) => number);
    let extent = 1;
    for (const number of [...finite, ...points]) {
      extent = Math.max(extent, Math.abs(number.real), Math.abs(number.imag));
    }
    const unit = kReach / extent;
    const centre = kSide / 2;
    this.svg.dataset.centre = String(centre);
    this.svg.dataset.unit = String(unit);
    const x = (number) => rounded(centre + number.real * unit);
    const y = (number) => rounded(centre - number.imag * unit);

    const layer = svgElement("g", {});
    // Axes, their ticks and the unit circle.
    const step = tickStep(extent);
    layer.append(svgElement("path", {
      class: "axis", d: `M 0 ${centre} H ${kSide} M ${centre} 0 V ${kSide}`,
    }));
    for (let tick = step; tick <= extent * 1.15; tick += step) {
      for (const sign of [-1, 1]) {
        const at = rounded(centre + sign * tick * unit);
        const label = rounded(sign * tick).toString();
        layer.append(svgElement("path", { class: "tick", d: `M ${at} ${centre - 4} V ${centre + 4}` }));
        layer.append(svgElement("path", { class: "tick", d: `M ${centre - 4} ${at} H ${centre + 4}` }));
        layer.append(svgElement("text", { class: "scale", x: at, y: centre + 16, "text-anchor": "middle" },
                                label));
        layer.append(svgElement("text", { class: "scale", x: centre - 8, y: rounded(centre - sign * tick * unit) + 4,
                                          "text-anchor": "end" }, `${label}i`));
      }
    }
    layer.append(svgElement("circle", { class: "unit", cx: centre, cy: centre, r: rounded(unit) }));

    if (roots && points.length > 0) {
      const radius = Math.hypot(points[0].real, points[0].imag);
      layer.append(svgElement("circle", { class: "roots-circle", cx: centre, cy: centre,
                                          r: rounded(radius * unit) }));
      layer.append(svgElement("path", {
        class: "polygon", d: `M ${points.map((root) => `${x(root)} ${y(root)}`).join(" L ")} Z`,
      }));
      // A dot for each root while they are few enough to tell apart: ten
      // thousand round dots take a browser a quarter of a second to paint.
      if (points.length <= kDottedRoots) {
        layer.append(svgElement("path", {
          class: "roots", d: points.map((root) => `M ${x(root)} ${y(root)} h 0`).join(" "),
        }));
      }
      if (roots.points.length <= kLabelledRoots) {
        points.forEach((root) => layer.append(this.label(root, x(root), y(root))));
      }
    }

    for (const [role, number] of items) {
      if (!number.finite) continue;
      if (role === "current") {
        layer.append(svgElement("path", { class: "arrow", d: `M ${centre} ${centre} L ${x(number)} ${y(number)}`,
                                          "marker-end": "url(#plane-arrowhead)" }));
      }
      layer.append(svgElement("circle", { class: `point ${role}`, cx: x(number), cy: y(number), r: 4,
                                          "data-real": number.real, "data-imag": number.imag }));
      layer.append(this.label(number, x(number), y(number), role));
    }
    this.layer.replaceWith(layer);
    this.layer = layer;
    this.describe(picture);
  }

  // A label above and to the right of its point, moved left as far as it
  // must to stay inside the drawing (13px monospace: about 8 units a
  // character).
  label(number, atX, atY, role = "root") {
    const width = number.text.length * 8;
    return svgElement("text", {
      class: `label ${role}`, x: rounded(Math.max(2, Math.min(atX + 7, kSide - 2 - width))),
      y: rounded(atY < 16 ? atY + 18 : atY - 7),
    }, number.text);
  }

  // The words for all that is drawn, and the notes on what is not.
  describe(picture) {
    this.describedAt = performance.now();
    const parts = [];
    const notes = [];
    const names = { current: "Twoja liczba", second: "druga liczba", result: "wynik",
                    solution: "rozwiązanie" };
    for (const [role, number] of Plane.items(picture)) {
      parts.push(`${names[role]} ${number.text}`);
      if (!number.finite) notes.push(`${number.text} ma część nieskończoną lub nieokreśloną i nie jest narysowana.`);
    }
    const roots = picture.roots;
    if (roots) {
      const listed = roots.points.slice(0, kDescribedRoots).map((root) => root.text);
      const more = roots.count - listed.length;
      parts.push(`pierwiastki ${roots.degree}. stopnia: ${listed.join(", ")}${more > 0 ? ` i ${more} dalszych` : ""}`);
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
