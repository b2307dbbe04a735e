#!/usr/bin/env python3
"""ogg-serial.py FILE...: gives each Ogg file's stream a serial number taken from its
contents instead of the encoder's random one, so the same sound packs to the same bytes.
Rewrites every page's serial and checksum in place; a file that is not one Ogg stream is
left as it is, with a message, and the status is 1."""
import hashlib
import struct
import sys


def crc_table():
    table = []
    for byte in range(256):
        crc = byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
        table.append(crc & 0xFFFFFFFF)
    return table


TABLE = crc_table()


def page_crc(page):
    crc = 0
    for byte in page:
        crc = ((crc << 8) ^ TABLE[((crc >> 24) ^ byte) & 0xFF]) & 0xFFFFFFFF
    return crc


def pages(data):
    """(start, length) of each page; raises ValueError when the data is not all pages."""
    at = 0
    while at < len(data):
        if data[at:at + 4] != b'OggS' or at + 27 > len(data):
            raise ValueError(f'no Ogg page at byte {at}')
        count = data[at + 26]
        length = 27 + count + sum(data[at + 27:at + 27 + count])
        if at + length > len(data):
            raise ValueError(f'the page at byte {at} runs past the end')
        yield at, length
        at += length


def restamp(data):
    found = list(pages(data))
    if not found:
        raise ValueError('empty')
    serials = {data[at + 14:at + 18] for at, _ in found}
    if len(serials) != 1:
        raise ValueError('more than one stream')
    out = bytearray(data)
    for at, _ in found:  # (the checksums cover the serial: they go too)
        out[at + 14:at + 18] = b'\0\0\0\0'
        out[at + 22:at + 26] = b'\0\0\0\0'
    serial = hashlib.sha256(bytes(out)).digest()[:4]
    for at, length in found:
        out[at + 14:at + 18] = serial
        out[at + 22:at + 26] = struct.pack('<I', page_crc(out[at:at + length]))
    return bytes(out)


def main(files):
    status = 0
    for name in files:
        with open(name, 'rb') as f:
            data = f.read()
        try:
            fixed = restamp(data)
        except ValueError as error:
            print(f'ogg-serial.py: {name} left as it is: {error}', file=sys.stderr)
            status = 1
            continue
        if fixed != data:
            with open(name, 'wb') as f:
                f.write(fixed)
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
