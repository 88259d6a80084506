#!/usr/bin/env python3
"""Grows a medium to many languages and pages, for the medium checker's benchmark.

    bench/grow_medium.py SOURCE OUT [--languages 50] [--pages 500]

SOURCE is the sample medium (laid out or not); OUT is replaced. Languages are added with
their string file, licence and manual folder (copies of the English ones) and every string
file names every language; the pages are copies of an ordinary page, chained between the
licence page and the destination page, so the whole walk reaches them.
"""
import argparse
import pathlib
import re
import shutil

STRING_FORMAT = "data/String/Lang_{}.str"
LICENSE_FORMAT = "data/String/License_{}.txt"


def section_span(text, name):
    """(start of the line after the header, end of the section) of [name] in text."""
    header = re.search(rb"(?m)^\[" + re.escape(name.encode()) + rb"\][ \t]*\r?\n", text)
    if not header:
        raise SystemExit(f"grow_medium: no section [{name}]")
    following = re.search(rb"(?m)^\[", text[header.end():])
    end = header.end() + following.start() if following else len(text)
    return header.end(), end


def eol(text):
    """The file's own line end."""
    return b"\r\n" if b"\r\n" in text else b"\n"


def joined(text, lines):
    return b"".join(line.encode() + eol(text) for line in lines)


def add_lines(text, section, lines):
    """The lines added right after the section's header."""
    start, _ = section_span(text, section)
    return text[:start] + joined(text, lines) + text[start:]


def add_lines_after(text, section, anchor, lines):
    """The lines added after the section's line `anchor`."""
    start, end = section_span(text, section)
    found = re.search(rb"(?m)^" + re.escape(anchor.encode()) + rb"[ \t]*\r?\n", text[start:end])
    if not found:
        raise SystemExit(f"grow_medium: [{section}] has no line {anchor}")
    at = start + found.end()
    return text[:at] + joined(text, lines) + text[at:]


def replace_in_section(text, section, old, new):
    start, end = section_span(text, section)
    body = text[start:end]
    if old.encode() not in body:
        raise SystemExit(f"grow_medium: [{section}] has no {old}")
    return text[:start] + body.replace(old.encode(), new.encode(), 1) + text[end:]


def new_languages(count, taken):
    """(id, abbreviation, folder) of `count` primary languages the medium lacks."""
    added = []
    candidate = 0x01
    while len(added) < count:
        if candidate not in taken:
            added.append((candidate, f"X{candidate:02X}", f"Language{candidate:02X}"))
        candidate += 1
    return added


def existing_languages(setup):
    start, end = section_span(setup, "LANGUAGE_ABBR")
    pairs = re.findall(rb"(?m)^\s*0[Xx]([0-9A-Fa-f]+)\s*=\s*(\S+)", setup[start:end])
    return {int(lang, 16): abbr.decode() for lang, abbr in pairs}


def grow_languages(out, total):
    setup_path = out / "Setup.dat"
    setup = setup_path.read_bytes()
    have = existing_languages(setup)
    added = new_languages(max(0, total - len(have)), set(have))
    for section, value in (("PROGRAM_LANG_INFO", lambda i, a, d: f"Language {a}"),
                           ("LANG_LIST", lambda i, a, d: f"STR_LANG_{a}"),
                           ("LANGUAGE_ABBR", lambda i, a, d: a),
                           ("LANGUAGE_DIR", lambda i, a, d: d)):
        setup = add_lines(setup, section, [f"0X{i:04X} = {value(i, a, d)}" for i, a, d in added])
    setup_path.write_bytes(setup)

    english = out / STRING_FORMAT.format("EN")
    for _, abbr, folder in added:
        shutil.copyfile(english, out / STRING_FORMAT.format(abbr))
        shutil.copyfile(out / LICENSE_FORMAT.format("EN"), out / LICENSE_FORMAT.format(abbr))
        manual = out / "Manual" / folder
        if not manual.exists():
            shutil.copytree(out / "Manual" / "English", manual)
    # Every string file names every language in the welcome page's list.
    names = [f"STR_LANG_{abbr} = Language {abbr}" for _, abbr, _ in added]
    for abbr in list(have.values()) + [a for _, a, _ in added]:
        path = out / STRING_FORMAT.format(abbr)
        path.write_bytes(add_lines(path.read_bytes(), "MESSAGES", names))
    return len(have) + len(added)


def page(n, following):
    name = f"GROW_{n:03d}"
    return f"""
[NORMAL.{name}]
BASE_ON     = PAGE.COMMON
FIXED_NEXT  = FIXED.NEXT_{name}
NUM_OF_OBJ  = 7
OBJ_3  = STATIC.{name}_TITLE
OBJ_4  = STATIC.{name}_TEXT
OBJ_5  = BUTTON.BACK
OBJ_6  = BUTTON.CANCEL

[FIXED.NEXT_{name}]
POSITION   = 410, 380
SIZE       = 85, 26
NAME       = @BUTTON.NEXT@
ENABLE     = 1
CMD_TYPE   = CT_OPEN_DLG
CMD_PARAM1 = {following}

[STATIC.{name}_TITLE]
BASE_ON = STATIC.HEADER_COMMON
NAME    = @STR_READY_TITLE@

[STATIC.{name}_TEXT]
BASE_ON  = STATIC.COMMON
POSITION = 20, 84
SIZE     = 560, 36
NAME     = @MSG_READY@
"""


def grow_pages(out, count):
    if count <= 0:
        return
    path = out / "data" / "kxinst.kxi"
    kxi = path.read_bytes()
    names = [f"NORMAL.GROW_{n:03d}" for n in range(count)]
    kxi = replace_in_section(kxi, "FIXED.NEXT_LICENSE", "NORMAL.DEST", names[0])
    kxi = add_lines_after(kxi, "DIALOGS", "NORMAL.LICENSE", names)
    pages = "".join(page(n, names[n + 1] if n + 1 < count else "NORMAL.DEST") for n in range(count))
    kxi += pages.encode().replace(b"\n", eol(kxi))
    path.write_bytes(kxi)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--languages", type=int, default=50)
    parser.add_argument("--pages", type=int, default=500)
    args = parser.parse_args()
    if args.out.exists():
        for p in [args.out, *args.out.rglob("*")]:
            p.chmod(p.stat().st_mode | 0o200)
        shutil.rmtree(args.out)
    shutil.copytree(args.source, args.out)
    languages = grow_languages(args.out, args.languages)
    grow_pages(args.out, args.pages)
    print(f"{args.out}: {languages} languages, {args.pages} pages added")


if __name__ == "__main__":
    main()
