#!/usr/bin/env python3
"""Writes the Windows Installer side of the comparison as wixl source: every file of the
payload folder under ProgramFiles64Folder\\PeerBench, one component per folder, and the
entry in the list of installed programs that msiexec makes itself.
    make_wxs.py PAYLOAD_DIR OUT.wxs [--nothing]   (--nothing: the only feature is disabled)"""
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

payload, out = sys.argv[1], sys.argv[2]
nothing = "--nothing" in sys.argv[3:]
ids = {"n": 0}


def next_id(kind):
    ids["n"] += 1
    return f"{kind}{ids['n']}"


components = []


def directory(path, name, indent):
    lines = []
    did = next_id("D")
    lines.append(f"{indent}<Directory Id='{did}' Name={quoteattr(name)}>")
    files = sorted(f for f in os.listdir(path) if os.path.isfile(os.path.join(path, f)))
    if files:
        cid = next_id("C")
        components.append(cid)
        guid = uuid.uuid5(uuid.NAMESPACE_URL, "peerbench/" + os.path.relpath(path, payload))
        lines.append(f"{indent}  <Component Id='{cid}' Guid='{str(guid).upper()}' Win64='yes'>")
        for f in files:
            lines.append(f"{indent}    <File Id='{next_id('F')}' Name={quoteattr(f)} "
                         f"Source={quoteattr(os.path.relpath(os.path.join(path, f), os.path.dirname(os.path.abspath(out))))} />")
        lines.append(f"{indent}  </Component>")
    for d in sorted(d for d in os.listdir(path) if os.path.isdir(os.path.join(path, d))):
        lines.extend(directory(os.path.join(path, d), d, indent + "  "))
    lines.append(f"{indent}</Directory>")
    return lines


body = directory(payload, "PeerBench", "        ")
body[0] = body[0].replace("Id='D1'", "Id='INSTALLDIR'")
level = "0" if nothing else "1"
text = f"""<?xml version='1.0' encoding='utf-8'?>
<Wix xmlns='http://schemas.microsoft.com/wix/2006/wi'>
  <Product Id='*' Name='Peer Bench' Language='1033' Version='1.0.0'
           Manufacturer='Peer Bench' UpgradeCode='5F3A1C62-8D7B-4E59-9B0C-2A41D7E6C903'>
    <Package InstallerVersion='200' Compressed='yes' InstallScope='perMachine' />
    <Media Id='1' Cabinet='payload.cab' EmbedCab='yes' />
    <Directory Id='TARGETDIR' Name='SourceDir'>
      <Directory Id='ProgramFiles64Folder'>
{chr(10).join(body)}
      </Directory>
    </Directory>
    <Feature Id='Payload' Level='{level}'>
{chr(10).join(f"      <ComponentRef Id='{c}' />" for c in components)}
    </Feature>
  </Product>
</Wix>
"""
with open(out, "w", encoding="utf-8") as handle:
    handle.write(text)
