#!/usr/bin/env python3
"""Writes the seed media of setup_check_fuzz into fuzz/corpus/setup_check_fuzz/, and the seed
resource modules of pe_resources_fuzz into fuzz/corpus/pe_resources_fuzz/.

Each seed is a medium in one piece: files after "@@ <path>" lines, options after
"@@ :options" (see fuzz/setup_check_fuzz.cpp). The seeds come from the sample medium's
text files, with a small resource module built here (the real one is a build product).
    python3 fuzz/setup_check_corpus.py
"""
import pathlib
import struct

TOP = pathlib.Path(__file__).resolve().parent.parent
SAMPLE = TOP / "sample-medium"
OUT = TOP / "fuzz" / "corpus" / "setup_check_fuzz"
MODULES = TOP / "fuzz" / "corpus" / "pe_resources_fuzz"

# The programs the build puts beside the medium's own files.
BUILT = ["data/Kxrun.dll", "data/Kxutil.dll", "data/Kxrmtint.dll", "data/Kxdiag.dll", "data/KxNetMan.dll",
         "data/KXpre.dll", "data/Setip.dll", "data/ROZirOvo.exe", "data/PrnDrvInst.exe",
         "data/DemoAppSetup.exe", "Setup.exe"]
PICTURES = ["BACKGROUND_BMP", "LOGO_BMP", "SIDE_BMP", "INIT_BMP", "IDB_OFF_BUTTON", "IDB_ON_BUTTON",
            "IDB_CLICKED_BUTTON", "CHECK_BMP", "CHECK_BMP_R", "RADIO_BMP"]


def resource_module(names):
    """A PE32+ file with one section, .rsrc: a 1x1 bitmap for each name (language 0x409)."""
    bitmap = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, 4, 0, 0, 0, 0) + b"\xff\xff\xff\x00"
    names = sorted(n.upper() for n in names)
    rva = 0x1000
    root = 16 + 8
    type_dir = 16 + 8 * len(names)
    lang_dirs = (16 + 8) * len(names)
    data_entries = 16 * len(names)
    strings_at = root + type_dir + lang_dirs + data_entries
    texts = b"".join(struct.pack("<H", len(n)) + n.encode("utf-16-le") for n in names)
    data_at = strings_at + len(texts)
    out = bytearray()
    out += struct.pack("<IIHHHH", 0, 0, 0, 0, 0, 1) + struct.pack("<II", 2, 0x80000000 | root)
    out += struct.pack("<IIHHHH", 0, 0, 0, 0, len(names), 0)
    text_at = strings_at
    for i, name in enumerate(names):
        out += struct.pack("<II", 0x80000000 | text_at, 0x80000000 | (root + type_dir + 24 * i))
        text_at += 2 + 2 * len(name)
    for i in range(len(names)):
        out += struct.pack("<IIHHHH", 0, 0, 0, 0, 0, 1)
        out += struct.pack("<II", 0x409, root + type_dir + lang_dirs + 16 * i)
    for i in range(len(names)):
        out += struct.pack("<IIII", rva + data_at + len(bitmap) * i, len(bitmap), 0, 0)
    out += texts
    out += bitmap * len(names)
    rsrc = bytes(out)

    header = bytearray(0x200)
    header[0:2] = b"MZ"
    struct.pack_into("<I", header, 0x3C, 0x40)
    header[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", header, 0x44, 0x8664, 1, 0, 0, 0, 240, 0x2022)
    optional = 0x58
    struct.pack_into("<H", header, optional, 0x20B)
    struct.pack_into("<I", header, optional + 108, 16)
    struct.pack_into("<II", header, optional + 112 + 16, rva, len(rsrc))
    section = optional + 240
    header[section:section + 8] = b".rsrc\0\0\0"
    struct.pack_into("<IIII", header, section + 8, len(rsrc), rva, len(rsrc), 0x200)
    return bytes(header) + rsrc


def sample(path):
    return (SAMPLE / path).read_bytes()


def medium(files, options=()):
    """One seed: the files in order, then the options part when there is one."""
    out = bytearray()
    for path, data in files:
        out += b"@@ " + path.encode() + b"\n" + data
        if not data.endswith(b"\n"):
            out += b"\n"
    if options:
        out += b"@@ :options\n" + "".join(line + "\n" for line in options).encode()
    return bytes(out)


def first_sections(data, count):
    """The start of a profile file: everything before its section number `count`."""
    lines, seen = [], 0
    for line in data.splitlines(keepends=True):
        if line.startswith(b"["):
            seen += 1
            if seen > count:
                break
        lines.append(line)
    return b"".join(lines)


def write_seeds(folder, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
        print(f"{folder.relative_to(TOP)}/{name}: {len(data)} bytes")


def main():
    texts = [("Setup.dat", sample("Setup.dat")), ("data/kxinst.kxi", sample("data/kxinst.kxi")),
             ("data/kxinst.cmd", sample("data/kxinst.cmd"))]
    drivers = [("Driver/KX/OrvKX.inf", sample("Driver/KX/OrvKX.inf")),
               ("Driver/PS/OrvPS.inf", sample("Driver/PS/OrvPS.inf"))]
    module = [("KXres.dll", resource_module(PICTURES))]
    presumed = ["presume " + p for p in BUILT]
    seeds = {
        # The whole page walk with pictures and drivers. (One system and language a seed: the
        # checker walks every pair, and fuzzing wants many short runs.)
        "sample_en": medium(texts + drivers + module + [
            ("data/String/Lang_EN.str", sample("data/String/Lang_EN.str")),
            ("data/String/License_EN.txt", sample("data/String/License_EN.txt"))], presumed + ["os W10_64", "lang 0x0409"]),
        # Double-byte and right-to-left string files on two systems.
        "sample_jp_hb": medium(texts + module + [
            ("data/String/Lang_JP.str", sample("data/String/Lang_JP.str")),
            ("data/String/Lang_HB.str", sample("data/String/Lang_HB.str"))],
            presumed + ["os W10", "lang 0x0411", "lang 0x040D"]),
        # The start file alone, every file it names missing, for every system and language.
        "start_only": medium([("Setup.dat", sample("Setup.dat"))]),
        # The first pages only, with a resource module that is cut short.
        "pages_broken_module": medium([
            ("Setup.dat", sample("Setup.dat")),
            ("data/kxinst.kxi", first_sections(sample("data/kxinst.kxi"), 60)),
            ("data/kxinst.cmd", sample("data/kxinst.cmd")),
            ("data/String/Lang_GR.str", sample("data/String/Lang_GR.str")),
            ("KXres.dll", resource_module(PICTURES[:4])[:0x230])], ["os W7", "lang 0x0407"]),
        # A resource module that lacks some pictures.
        "missing_pictures": medium(texts + [
            ("KXres.dll", resource_module(PICTURES[2:7])),
            ("data/String/Lang_FN.str", sample("data/String/Lang_FN.str"))], presumed + ["os XP", "lang 0x040C"]),
    }
    write_seeds(OUT, seeds)
    write_seeds(MODULES, {"pictures.dll": resource_module(PICTURES), "one_picture.dll": resource_module(["Logo_Bmp"])})


if __name__ == "__main__":
    main()
