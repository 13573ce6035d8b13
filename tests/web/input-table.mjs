// The table of learner input (tests/input-table.txt) that the core and the
// desktop view run too; read as the C++ tests read it.
import { readFileSync } from "node:fs";

export function readInputTable() {
  const text = readFileSync(new URL("../input-table.txt", import.meta.url), "utf8");
  return text.split("\n").filter((l) => l && !l.startsWith("#")).map((line) => {
    const f = line.split(" | ");
    if (f.length !== 5) throw new Error(`bad row: ${line}`);
    return { name: f[0], typed: f[1] === "typed", input: f[2], box: f[3], right: f[4] === "right" };
  });
}

// {answer}, {x*N}, \u{XXXX} and \n, as in tests/support/InputTable.hpp.
export function expand(t, answer) {
  return t.replace(/\{answer\}|\{([^{}*]*)\*(\d+)\}|\\u\{([0-9A-Fa-f]+)\}|\\n/g, (m, part, n, hex) => {
    if (m === "{answer}") return answer;
    if (n !== undefined) return part.repeat(Number(n));
    if (hex !== undefined) return String.fromCodePoint(parseInt(hex, 16));
    return "\n";
  });
}

export function expectedBox(row, answer) {
  if (row.box === "{first 1000}") return [...expand(row.input, answer)].slice(0, 1000).join("");
  return expand(row.box, answer);
}
