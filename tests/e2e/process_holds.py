# Whether a process holds any of the texts in its memory, as UTF-8 or as UTF-16, as a program
# holds what was typed into its windows. Reads the memory through a thread that still has it,
# so a process whose main thread has ended while another waits in the kernel is read too.
# Needs root. Prints what it found and exits 0 when it found one, 1 when none, 2 when it could
# not read the process at all, or failed while reading it.
#   python3 process_holds.py PID TEXT...
import os
import sys

# Memory is read a piece at a time, so that a large mapping costs no large buffer.
PIECE = 1 << 20
# Mappings larger than this are reservations, not data: the shadow memory of a sanitizer build
# spans terabytes of pages that were never written.
LARGEST = 1 << 30


def holds(mem, start, end, needles):
    """The needle found in [start, end), None when none; raises OSError where it cannot read."""
    overlap = max(len(needle) for needle in needles) - 1
    tail = b""
    position = start
    while position < end:
        mem.seek(position)
        data = mem.read(min(PIECE, end - position))
        if not data:
            break
        window = tail + data
        for needle in needles:
            if needle in window:
                return needle
        tail = window[-overlap:] if overlap > 0 else b""
        position += len(data)
    return None


def main():
    pid = sys.argv[1]
    needles = [form for text in sys.argv[2:]
               for form in (text.encode("utf-8"), text.encode("utf-16-le"))]
    read_any = False
    for task in sorted(os.listdir(f"/proc/{pid}/task")):
        try:
            with open(f"/proc/{pid}/task/{task}/maps") as maps, \
                    open(f"/proc/{pid}/task/{task}/mem", "rb", buffering=0) as mem:
                for line in maps:
                    fields = line.split()
                    if "r" not in fields[1]:
                        continue
                    start, end = (int(address, 16) for address in fields[0].split("-"))
                    if end - start > LARGEST:
                        continue
                    try:
                        found = holds(mem, start, end, needles)
                    except (OSError, OverflowError, ValueError):
                        continue
                    read_any = True
                    if found is not None:
                        print(f"process {pid} holds {found!r} in {line.strip()}")
                        return 0
        except OSError:
            continue
        if read_any:
            break
    return 1 if read_any else 2


try:
    sys.exit(main())
except Exception as error:  # an unexpected failure must never read as "holds nothing"
    print(f"process_holds: {error!r}", file=sys.stderr)
    sys.exit(2)
