// Copies of a built site with parts of it changed, for the benchmarks that
// take the page apart.
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";

// A folder for the copies; remove() when done.
export async function variantFolder() {
  const work = await mkdtemp(path.join(tmpdir(), "zelmo-variants-"));
  return {
    // A copy of `from` as `name` with `edits` (file -> text -> text); a
    // changed file loses its precompressed forms, which the host would serve
    // instead.
    async variant(name, from, edits) {
      const dir = path.join(work, name);
      await cp(from, dir, { recursive: true });
      for (const [file, edit] of Object.entries(edits)) {
        const was = await readFile(path.join(dir, file), "utf8").catch(() => "");
        const now = await edit(was);
        if (now === was) throw new Error(`${name}: ${file} is not the page this script knows`);
        await writeFile(path.join(dir, file), now);
        await rm(path.join(dir, `${file}.gz`), { force: true });
        await rm(path.join(dir, `${file}.br`), { force: true });
      }
      return dir;
    },
    remove: () => rm(work, { recursive: true, force: true }),
  };
}

// index.html without the preloads of the files `pattern` matches.
export const withoutLinks = (pattern) => (html) =>
  html.replace(new RegExp(`<link rel="(?:module)?preload"[^>]*? href="${pattern}[^>]*>\\n?`, "g"), "");

// index.html as served with none of its scripts fetched or run but the inline
// one that keeps the window written in: the start-up window the page shows
// before any script.
export const withoutScripts = (html) =>
  withoutLinks("(?:[a-z-]+\\.js|zelmo\\.wasm)")(html.replace(/<script type="module"[^]*?<\/script>\n?/, ""));
