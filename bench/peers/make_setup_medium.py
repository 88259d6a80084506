#!/usr/bin/env python3
"""Turns a laid-out sample medium into the Setup side of the comparison: one item that
copies the payload folder (with every file recorded for the uninstall) and runs the demo
application installer, the copy of Setup for the uninstall and the entry in the list of
installed programs; no manuals and no shortcuts.
    make_setup_medium.py MEDIUM_DIR [--nothing]   (--nothing: no item is marked for a silent install)"""
import re
import sys

medium = sys.argv[1]
nothing = "--nothing" in sys.argv[2:]


def replace_section(text, name, body):
    pattern = re.compile(r"^\[" + re.escape(name) + r"\]\r?\n(?:(?!\[).*\r?\n?)*", re.M)
    new = f"[{name}]\n{body}\n"
    if pattern.search(text):
        return pattern.sub(lambda _: new, text, count=1)
    return text + "\n" + new


def edit(path, changes):
    with open(path, encoding="latin-1", newline="") as handle:
        text = handle.read()
    for name, body in changes:
        text = replace_section(text, name, body)
    with open(path, "w", encoding="latin-1", newline="") as handle:
        handle.write(text)


# Without a silent-install word the item falls back to its default check state.
silent = "DEFAULT_INST_TYPE = UNCHK\n" if nothing else "DEFAULT_INST_TYPE = CHK\nSILENT_INST       = ALL\n"
edit(f"{medium}/Setup.dat", [
    ("ITEM_INFO", "PAYLOAD\n"),
    ("SHORTCUT_INFO", ""),
    ("PAYLOAD", "DISPLAY_NAME      = Payload\n"
                "INST_CMD          = $SRC_DIR$\\data\\DemoAppSetup.exe\n"
                "UNINST_CMD        = $SRC_DIR$\\data\\DemoAppSetup.exe\n"
                "INST_PARAM        = /S /APP Payload /DIR \"$DEST_DIR$\\App\"\n"
                "UNINST_PARAM      = /S /U /APP Payload /DIR \"$DEST_DIR$\\App\"\n"
                "COPY_FILE         = PAYLOAD_FILES\n" + silent),
])
edit(f"{medium}/data/kxinst.cmd", [
    ("COPY_FILE_INFO", "SETUP_PROGRAM\nSETUP_DATAFILE\nSETUP_RESOURCE\nSETUP_DATA\n"),
    ("PAYLOAD_FILES", "DESCRIPTION = Payload\n"
                      "SOURCE      = $SRC_DIR$\\payload\n"
                      "DESTINATION = $DEST_DIR$\\payload\n"
                      "COPY_SUBDIR = 1\n"),
])
