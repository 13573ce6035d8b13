#!/usr/bin/env python3
"""Writes NAME.gz (gzip -9) and NAME.br (brotli, quality 11) beside every
text and WebAssembly file of the web folder, as a static host that serves
precompressed files (gzip_static, brotli_static) expects them. It runs after
everything else that writes into the folder, on every build: a compressed
form that still unpacks to its file is kept, any other is written again, and
one whose file is gone is removed.

    web-compress.py SITE-FOLDER
"""
import gzip
import pathlib
import sys

import brotli

KINDS = {".html", ".js", ".mjs", ".css", ".wasm", ".svg", ".json", ".webmanifest", ".txt"}


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    forms = ((".gz", lambda b: gzip.compress(b, compresslevel=9, mtime=0), gzip.decompress),
             (".br", lambda b: brotli.compress(b, quality=11), brotli.decompress))
    for path in sorted(pathlib.Path(argv[1]).rglob("*")):
        if not path.is_file():
            continue
        if path.suffix in (".gz", ".br"):
            if not path.with_suffix("").is_file():
                path.unlink()
            continue
        if path.suffix not in KINDS:
            continue
        body = path.read_bytes()
        for suffix, pack, unpack in forms:
            target = path.with_name(path.name + suffix)
            if target.is_file():
                try:
                    if unpack(target.read_bytes()) == body:
                        continue
                except Exception:  # not a stream of its kind: written again
                    pass
            packed = pack(body)
            # A host serves the smaller of the original and its compressed form.
            if len(packed) < len(body):
                target.write_bytes(packed)
            else:
                target.unlink(missing_ok=True)


if __name__ == "__main__":
    main(sys.argv)
