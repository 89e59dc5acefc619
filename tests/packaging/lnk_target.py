#!/usr/bin/env python3
"""Prints the local path a Windows shortcut (.lnk) points at, from its link information.

    lnk_target.py SHORTCUT

Exits 1 with a message when the file is no shortcut or holds no local path.
"""
import struct
import sys

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST = 0x1
HAS_LINK_INFO = 0x2
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x1


def local_target(data):
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data)[0] != HEADER_SIZE:
        raise ValueError("no shortcut header")
    if data[4:20] != LINK_CLSID:
        raise ValueError("not a shell link")
    (flags,) = struct.unpack_from("<I", data, 0x14)
    offset = HEADER_SIZE
    if flags & HAS_ID_LIST:
        (id_list_size,) = struct.unpack_from("<H", data, offset)
        offset += 2 + id_list_size
    if not flags & HAS_LINK_INFO:
        raise ValueError("no link information")
    info = data[offset:]
    size, _, info_flags, _, base_offset = struct.unpack_from("<5I", info)
    if not info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH or base_offset >= size:
        raise ValueError("no local path")
    end = info.index(b"\0", base_offset)
    return info[base_offset:end].decode("cp1252")


def main():
    with open(sys.argv[1], "rb") as shortcut:
        data = shortcut.read()
    try:
        print(local_target(data))
    except (ValueError, struct.error) as error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
