#!/usr/bin/env python3
"""Writes NAME.gz (gzip -9) and NAME.br (brotli, quality 11) beside every
text and WebAssembly file of the web folder, as a static host that serves
precompressed files (gzip_static, brotli_static) expects them.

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
    for path in sorted(pathlib.Path(argv[1]).rglob("*")):
        if not path.is_file() or path.suffix not in KINDS:
            continue
        body = path.read_bytes()
        gz = gzip.compress(body, compresslevel=9, mtime=0)
        br = brotli.compress(body, quality=11)
        # A host serves the smaller of the original and its compressed form.
        for suffix, packed in ((".gz", gz), (".br", br)):
            target = path.with_name(path.name + suffix)
            if len(packed) < len(body):
                target.write_bytes(packed)
            else:
                target.unlink(missing_ok=True)


if __name__ == "__main__":
    main(sys.argv)
