# Whether a process holds any of the texts in its memory, as UTF-8 or as UTF-16, as a program
# holds what was typed into its windows. Reads the memory through a thread that still has it,
# so a process whose main thread has ended while another waits in the kernel is read too.
# Needs root. Prints what it found and exits 0 when it found one, 1 when none, 2 when it could
# not read the process at all.
#   python3 process_holds.py PID TEXT...
import os
import re
import sys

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
                try:
                    mem.seek(start)
                    data = mem.read(end - start)
                except (OSError, OverflowError, ValueError):
                    continue
                read_any = True
                for needle in needles:
                    if re.search(re.escape(needle), data):
                        print(f"process {pid} holds {needle!r} in {line.strip()}")
                        sys.exit(0)
    except OSError:
        continue
    if read_any:
        break
sys.exit(1 if read_any else 2)
