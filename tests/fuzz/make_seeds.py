#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/) into tests/fuzz/corpus/<target>/.

The seeds are a handful of real-looking inputs per target: names and telephone numbers, byte
counts, the sample files of the Linux parsers' tests, and for the report a few machines as the
fuzz platform (fuzz/fuzz_platform.cpp) reads them from FuzzedDataProvider's bytes, among them
the faults the report target found, spelled out (crash-*). Run it again after changing what a
target reads. The fuzzer's own inputs of those faults are kept beside them as it wrote them
(crash-found-*), and this script leaves them alone; every fuzz run tries them all again.
"""

import pathlib
import shutil
import struct

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests" / "fuzz" / "corpus"
SAMPLES = ROOT / "tests" / "platform" / "posix" / "samples"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


# --- derivation: flags, time of day, seed, name length, name, number (UTF-16LE) -----------------


def derivation(flags, seconds, seed, name, number):
    name_units = name.encode("utf-16-le", "surrogatepass")
    return (bytes([flags]) + struct.pack("<fIH", seconds, seed, len(name_units) // 2) + name_units
            + number.encode("utf-16-le", "surrogatepass"))


def derivation_seeds():
    write("derivation", "anna", derivation(0, 43200.5, 0, "Anna Smith", "0123 456789"))
    write("derivation", "spaces", derivation(0, 1.25, 0, "  Ada Lovelace ", " +44 20 7946 0018 "))
    write("derivation", "umlauts", derivation(0, 86399.9, 0, "Jürgen Groß", "089/1234567"))
    write("derivation", "emoji", derivation(2, 3600.0, 0, "Zoë \U0001F600", "555-0100"))
    write("derivation", "lone-surrogate", derivation(0, 60.0, 0, "X\ud800Y\udc00", "1\x002"))
    write("derivation", "no-number", derivation(0, 60.0, 0, "Bob", "   "))
    write("derivation", "no-name", derivation(0, 60.0, 0, "", "0800 1111"))
    write("derivation", "double-byte", derivation(1 | 16 << 3, 7.0, 0xC0FFEE, "山田太郎", "03-1234-5678"))
    write("derivation", "wild-codes", derivation(3 | 4, float("nan"), 0xDEADBEEF, "Ω", "-"))


# --- wide_integer and put_points: little-endian numbers -------------------------------------------


def number_seeds():
    values = [(0, 0, 0, 0), (0, 1234567, 10, 3), (1, 0, 2**64 - 1, 7),
              (2**64 - 1, 2**64 - 1, 2**63, 2**32 + 1), (12345, 10**19 - 1, 10**19, 10**18)]
    for i, (high, low, a, b) in enumerate(values):
        write("wide_integer", f"limbs-{i}", struct.pack("<QQQQ", high, low, a, b))
    for number in [0, 999, 1000, 500107862016, -1, -1000, 2**63 - 1, -2**63, 10**18]:
        write("put_points", f"n{number}", struct.pack("<q", number))


# --- mountinfo and the other Linux texts: the parsers' sample files ------------------------------


def text_seeds():
    for sample in sorted(SAMPLES.glob("mountinfo_*.txt")):
        shutil.copy(sample, CORPUS / "mountinfo" / sample.name)
    for prefix in ["meminfo_", "os_release_", "keyboard_", "xorg_keyboard_", "vconsole_", "udev_properties_"]:
        for sample in sorted(SAMPLES.glob(prefix + "*.txt")):
            shutil.copy(sample, CORPUS / "posix_texts" / sample.name)
    write("posix_texts", "cpu_online.txt", "0-3,5,7-8\n")
    write("posix_texts", "kernel_release.txt", "6.1.0-18-amd64")
    write("posix_texts", "machine.txt", "x86_64")
    write("posix_texts", "uuid.txt", "1A2B-3C4D")
    write("posix_texts", "link_name.txt", "My\\x20Disk\\x5cA")


# --- report: the fuzz platform's answers -----------------------------------------------------------


class Provider:
    """Writes bytes that FuzzedDataProvider reads back as the values given, in the same order:
    strings and byte runs from the front, integers from the back."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()

    def integer(self, low, high, value, bits):
        span, offset = high - low, 0
        result = (value - low) % (1 << bits)
        count = 0
        while offset < bits and (span >> offset) > 0:
            count += 1
            offset += 8
        # The first byte read from the back is the most significant.
        self.back += result.to_bytes(count, "big")

    def u8(self, value): self.integer(0, 2**8 - 1, value, 8)
    def u32(self, value): self.integer(0, 2**32 - 1, value, 32)
    def u64(self, value): self.integer(0, 2**64 - 1, value, 64)
    def i32(self, value): self.integer(-2**31, 2**31 - 1, value, 32)
    def boolean(self, value): self.u8(1 if value else 0)
    def choice(self, index, count): self.integer(0, count - 1, index, 64)

    def text(self, value):
        self.front += value.encode().replace(b"\\", b"\\\\") + b"\\e"

    def data(self):
        return bytes(self.front) + bytes(reversed(self.back))


TRUTHFUL = 0
ANSWERS = 6


def machine(roots, directories, names, version, memory, processors, keyboard, drives,
            growth=(0, 0), block_list=None):
    """A machine whose platform tells the truth: its starting facts, then the answers of the
    first report's calls in the order it makes them. growth is how many roots the drive list,
    and how many bytes each directory and name, gain on every call; block_list, when given,
    writes the answers to the drive list's questions for the drive blocks."""
    p = Provider()
    p.integer(0, 6, len(roots), 64)
    for root, drive in zip(roots, drives):
        p.text(root)
        p.integer(0, 8, drive["type"], 32)
        p.u8(0)  # once, not repeated
    p.integer(0, 2, growth[0], 32)  # roots the drive list gains on every call
    p.integer(0, 2, growth[1], 32)  # bytes each directory and name gains on every call
    temp, system, windows = directories
    computer, user = names
    for text in [temp, system, windows, computer, user]:
        p.text(text)

    load, total, available = memory
    p.u32(load), p.u64(total), p.u64(available)
    mask, count, processor_index = processors
    p.u64(mask), p.u32(count), p.boolean(False), p.choice(processor_index, 6)
    listed = sum(len(root) + 1 for root in roots) + 1
    p.choice(TRUTHFUL, ANSWERS)
    if listed > 10:
        p.choice(TRUTHFUL, ANSWERS)
    for drive in drives:
        p.choice(TRUTHFUL, ANSWERS)  # the drive's type
    major, minor, platform_index, system_name = version
    p.boolean(True), p.u32(major), p.u32(minor), p.u32(0), p.choice(platform_index, 5)
    p.text(system_name)
    for _ in range(4):  # user name, Windows, system and temporary directory
        p.choice(TRUTHFUL, ANSWERS)
    keyboard_type, function_keys = keyboard
    p.i32(keyboard_type), p.i32(function_keys)
    p.choice(TRUTHFUL, ANSWERS)  # computer name
    if block_list:
        block_list(p)
        return p.data()
    p.choice(TRUTHFUL, ANSWERS)
    if listed > 10:
        p.choice(TRUTHFUL, ANSWERS)
    for drive in drives:
        total_bytes = drive.get("total", 0)
        p.boolean(total_bytes != 0)
        if total_bytes:
            p.u64(drive["free"]), p.u64(total_bytes), p.u64(drive["free"])
        p.choice(TRUTHFUL, ANSWERS)  # the drive's type
        if total_bytes:
            p.boolean(True), p.text(drive.get("label", ""))
            p.boolean(True), p.u32(drive.get("serial", 0)), p.u32(255), p.u32(0)
    return p.data()


def report_seeds():
    write("report", "windows-xp", machine(
        ["A:\\", "C:\\", "D:\\"],
        ["C:\\DOCUME~1\\ada\\LOCALS~1\\Temp\\", "C:\\WINDOWS\\system32", "C:\\WINDOWS"],
        ["WORKSTATION", "ada"], (5, 1, 2, ""), (37, 2**34, 2**33), (255, 8, 3), (4, 12),
        [{"type": 2}, {"type": 3, "total": 500107862016, "free": 123456789012, "label": "SYSTEM",
                       "serial": 0x1234}, {"type": 5}]))
    write("report", "linux-desktop", machine(
        ["/", "/boot/efi", "/home", "/media/ada/USB STICK", "/run/user/1000"],
        ["/tmp/", "", ""], ["debian", "ada"], (6, 1, 3, "Debian GNU/Linux 12 (bookworm)"),
        (12, 16 * 2**30, 12 * 2**30), (2**16 - 1, 16, 5), (4, 12),
        [{"type": 3, "total": 2**39, "free": 2**38, "label": "", "serial": 0x9C2D4A1B},
         {"type": 3, "total": 512 * 2**20, "free": 500 * 2**20, "label": "EFI", "serial": 0x1A2B3C4D},
         {"type": 3, "total": 2**40, "free": 2**39, "label": "home", "serial": 0xDEADBEEF},
         {"type": 2, "total": 16 * 10**9, "free": 10**9, "label": "USB STICK", "serial": 0x0000FFFF},
         {"type": 6, "total": 2**30, "free": 2**30}]))
    write("report", "windows-95", machine(
        ["C:\\"], ["C:\\WINDOWS\\TEMP\\", "C:\\WINDOWS\\SYSTEM", "C:\\WINDOWS"], ["PC1", "user"],
        (4, 0, 1, ""), (50, 16 * 2**20, 8 * 2**20), (1, 1, 3), (4, 12),
        [{"type": 3, "total": 2 * 10**9, "free": 10**9, "label": "", "serial": 0x11223344}]))
    write("report", "nothing-answers", b"")

    # Inputs of faults the report target found, spelled out so that they stay faults of the
    # code as it was, whatever else the fuzzer keeps: each made the report crash, hang or go
    # wrong before its fix, and has a unit test in tests/sysinfo/.
    linux = (["/"], ["/tmp/", "", ""], ["debian", "ada"], (6, 1, 3, "Debian GNU/Linux 12"),
             (12, 2**34, 2**33), (3, 2, 5), (4, 12), [{"type": 3}])
    # A drive list one root longer on every call was asked for until memory ran out.
    write("report", "crash-drive-list-grows", machine(*linux, growth=(1, 0)))
    # Directories and names one byte longer on every call were asked for forever.
    long_temp = list(linux)
    long_temp[1] = ["/var/tmp/" + "session-" * 8, "", ""]
    write("report", "crash-texts-grow", machine(*long_temp, growth=(0, 1)))
    # The system's name went into the report with its NUL.
    nul_name = list(linux)
    nul_name[3] = (6, 1, 3, "Debian\0\x7f junk")
    write("report", "crash-nul-in-system-name", machine(*nul_name))

    # 33,000 RAM disks were counted as -32,536: only the starting facts, every answer after
    # them the truth.
    many = Provider()
    many.integer(0, 6, 1, 64)
    many.text("/run/user")
    many.integer(0, 8, 6, 32)  # a RAM disk
    many.u8(0xD5), many.integer(1, 33_000, 33_000, 32)  # repeated 33,000 times
    many.integer(0, 2, 0, 32), many.integer(0, 2, 0, 32)
    for text in ["/tmp/", "", "", "debian", "ada"]:
        many.text(text)
    write("report", "crash-drive-count-wraps", many.data())

    # A drive list whose answer overstates what was written: the blanks of the untouched room
    # were a drive of 199,995 spaces.
    def overstated(p):
        p.choice(2, ANSWERS), p.u32(200_000)  # claims room for 200,000 bytes
        p.choice(4, ANSWERS), p.integer(0, 200_000, 5, 32)  # writes five bytes ...
        p.front += b"/\0\0\0\0"
        p.u32(200_000)  # ... and answers 200,000
    write("report", "crash-unwritten-room-is-a-root", machine(*linux, block_list=overstated))
    # Every query fails or claims more than it was given, over and over.
    write("report", "claims", bytes([0x03, 0xFF, 0xFF, 0xFF, 0xFF] * 40))


# --- text_round_trip: bytes read as UTF-8 and as UTF-16LE ------------------------------------------


def round_trip_seeds():
    write("text_round_trip", "ascii", "Keyloom 0123")
    write("text_round_trip", "every-length", "Zo\u00eb \u20ac \u96fb\u8a71 \U0001F511")
    write("text_round_trip", "edges", "\u0080\u07ff\u0800\ud7ff\ue000\uffff\U00010000\U0010ffff")
    write("text_round_trip", "malformed-utf8",
          b"\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80\xf5\x80\xff\x80\xe2\x82A\xf0\x9f\x94")
    write("text_round_trip", "lone-surrogates",
          "a\ud800b\udc00\ud83d\ud83d\ude00".encode("utf-16-le", "surrogatepass"))


def main():
    if CORPUS.exists():
        for folder in CORPUS.iterdir():
            for seed in folder.iterdir():
                if not seed.name.startswith("crash-found-"):
                    seed.unlink()
    for target in ["derivation", "wide_integer", "put_points", "mountinfo", "posix_texts", "report",
                   "text_round_trip"]:
        (CORPUS / target).mkdir(parents=True, exist_ok=True)
    derivation_seeds()
    number_seeds()
    text_seeds()
    report_seeds()
    round_trip_seeds()


if __name__ == "__main__":
    main()
