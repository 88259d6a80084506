#!/usr/bin/env python3
"""Printers that answer SNMP badly, for the discovery's bad-input tests (loopback only).

    rogue_printers.py PORT

Each listens on its own loopback address and answers every request in its own wrong way:
  127.0.0.30  a good answer, but sent from 127.0.0.31 (an address nobody asked)
  127.0.0.32  a good answer cut in half
  127.0.0.33  bytes that are no SNMP message
  127.0.0.34  a good answer whose name is 60000 bytes long
  127.0.0.35  a good answer with another request id
  127.0.0.36  a good answer, sent twice
  127.0.0.37  a good answer to the first request, then silence (a printer switched off in the
              middle of a search)
"""
import select
import socket
import sys

PRINTER = "1.3.6.1.4.1.59999.1"
SYS_DESCR, SYS_NAME = "1.3.6.1.2.1.1.1.0", "1.3.6.1.2.1.1.5.0"


def tlv(tag, body):
    n = len(body)
    if n < 0x80:
        head = bytes([n])
    else:
        raw = n.to_bytes((n.bit_length() + 7) // 8, "big")
        head = bytes([0x80 | len(raw)]) + raw
    return bytes([tag]) + head + body


def integer(value):
    return tlv(0x02, value.to_bytes(max(1, (value.bit_length() + 8) // 8), "big", signed=True))


def oid(text):
    arcs = [int(a) for a in text.split(".")]
    body = bytes([40 * arcs[0] + arcs[1]])
    for arc in arcs[2:]:
        chunk = [arc & 0x7F]
        arc >>= 7
        while arc:
            chunk.insert(0, 0x80 | (arc & 0x7F))
            arc >>= 7
        body += bytes(chunk)
    return tlv(0x06, body)


def read_tlv(data, at):
    tag, first = data[at], data[at + 1]
    at += 2
    if first & 0x80:
        count = first & 0x7F
        length = int.from_bytes(data[at:at + count], "big")
        at += count
    else:
        length = first
    return tag, data[at:at + length], at + length


def request_id(data):
    _, message, _ = read_tlv(data, 0)
    at = 0
    for _ in range(2):  # version, community
        _, _, at = read_tlv(message, at)
    _, pdu, _ = read_tlv(message, at)
    _, rid, _ = read_tlv(pdu, 0)
    return int.from_bytes(rid, "big", signed=True)


def answer(rid, address, name):
    values = {
        SYS_NAME: name, SYS_DESCR: b"Orvane FS-1 KX", PRINTER + ".1.0": address.encode(),
        PRINTER + ".2.0": b"255.0.0.0", PRINTER + ".3.0": b"127.0.0.1", PRINTER + ".4.0": b"0012AB34CE" + address[-2:].encode(),
        PRINTER + ".5.0": b"MFG:Orvane;MDL:FS-1;",
    }
    binds = b"".join(tlv(0x30, oid(k) + tlv(0x04, v)) for k, v in values.items())
    pdu = tlv(0xA2, integer(rid) + integer(0) + integer(0) + tlv(0x30, binds))
    return tlv(0x30, integer(1) + tlv(0x04, b"public") + pdu)


def main():
    port = int(sys.argv[1])
    listeners = {}
    for last in (30, 32, 33, 34, 35, 36, 37):
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.bind(("127.0.0.%d" % last, port))
        listeners[sock] = last
    elsewhere = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    elsewhere.bind(("127.0.0.31", port))
    answered_once = set()
    while True:
        ready, _, _ = select.select(list(listeners), [], [])
        for sock in ready:
            data, sender = sock.recvfrom(65535)
            last = listeners[sock]
            address = "127.0.0.%d" % last
            try:
                rid = request_id(data)
            except (IndexError, ValueError):
                continue
            good = answer(rid, address, b"Rogue %d" % last)
            if last == 30:
                elsewhere.sendto(good, sender)
            elif last == 32:
                sock.sendto(good[: len(good) // 2], sender)
            elif last == 33:
                sock.sendto(b"\x30\x03\x02\x01\x01 no SNMP here", sender)
            elif last == 34:
                sock.sendto(answer(rid, address, b"N" * 60000), sender)
            elif last == 35:
                sock.sendto(answer(rid + 1, address, b"Rogue 35"), sender)
            elif last == 36:
                sock.sendto(good, sender)
                sock.sendto(good, sender)
            elif last == 37 and last not in answered_once:
                answered_once.add(last)
                sock.sendto(good, sender)


if __name__ == "__main__":
    main()
