#!/usr/bin/env python3
"""The browser view's fonts, in WOFF2, each in two parts: the characters the
program shows (what a first visit loads) and the rest of the face (loaded only
if a page shows a character outside the first part, such as one a learner
types). style.css names the same two ranges in its @font-face rules.

    web-fonts.py OUTPUT-FOLDER STYLE.css TEXT-FOLDER... -- FONT.ttf...

STYLE.css (the web folder's copy) gets the @font-face rules, between its
"fonts: begin" and "fonts: end" comments: each part with the exact
characters it has, so that a character no face has loads no part.

The first part holds printable ASCII (what a keyboard types), every Hungarian
letter with the two that old code pages showed in place of ő and ű, and every
character of the text folders' files (the program's texts and pages).
"""
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = range(0x20, 0x7F)
HUNGARIAN = "áéíóöőúüűÁÉÍÓÖŐÚÜŰõûÕÛ"


# The families the layouts name, and the faces that stand in for them.
FAMILIES = {"LiberationSans": ["MS Sans Serif", "Arial"],
            "LiberationSerif": ["MS Serif", "Times New Roman"]}
STYLES = {"Regular": "", "Bold": " font-weight: bold;", "Italic": " font-style: italic;",
          "BoldItalic": " font-weight: bold; font-style: italic;"}


def unicode_range(codepoints):
    spans, cps = [], sorted(codepoints)
    for cp in cps:
        if spans and cp == spans[-1][1] + 1:
            spans[-1][1] = cp
        else:
            spans.append([cp, cp])
    return ", ".join(f"U+{lo:X}" if lo == hi else f"U+{lo:X}-{hi:X}" for lo, hi in spans)


def text_characters(folders):
    chars = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.is_file() and path.suffix in {".cpp", ".hpp", ".js", ".html", ".css", ".json", ".toml"}:
                chars |= {ord(c) for c in path.read_text("utf-8")}
    return chars


def cut(source, target, unicodes):
    options = subset.Options()
    # Everything that decides how a glyph is drawn and placed stays as it is.
    # The hinting is two thirds of each part, but under full hinting FreeType
    # spaces the letters of faces without it unevenly, and the lines come out
    # wider than the windows were designed to.
    options.layout_features = ["*"]
    options.hinting = True
    options.legacy_kern = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.flavor = "woff2"
    font = subset.load_font(str(source), options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=unicodes)
    cutter.subset(font)
    subset.save_font(font, str(target), options)


def main(argv):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops: no news
    if "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    out, css, folders = pathlib.Path(argv[1]), pathlib.Path(argv[2]), argv[3:split]
    fonts = argv[split + 1:]
    out.mkdir(parents=True, exist_ok=True)
    first = set(ASCII) | {ord(c) for c in HUNGARIAN} | {cp for cp in text_characters(folders) if cp >= 0x20}
    rules = []
    for source in map(pathlib.Path, fonts):
        cmap = TTFont(str(source)).getBestCmap()
        shown = [cp for cp in cmap if cp in first]
        rest = [cp for cp in cmap if cp not in first]
        cut(source, out / f"{source.stem}.woff2", shown)
        cut(source, out / f"{source.stem}-more.woff2", rest)
        for family in FAMILIES[source.stem.split("-")[0]]:
            style = STYLES[source.stem.split("-")[1]]
            for name, part in ((source.stem, shown), (f"{source.stem}-more", rest)):
                rules.append(f'@font-face {{ font-family: "{family}"; src: url(fonts/{name}.woff2) '
                             f'format("woff2");{style} unicode-range: {unicode_range(part)}; }}')
    text = css.read_text("utf-8")
    begin, end = text.index("/* fonts: begin */"), text.index("/* fonts: end */")
    css.write_text(text[:begin] + "/* fonts: begin */\n" + "\n".join(sorted(rules)) + "\n" + text[end:],
                   "utf-8")


if __name__ == "__main__":
    main(sys.argv)
