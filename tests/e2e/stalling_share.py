# A network share that works until its server stalls: it serves an empty folder "lower", a
# folder "sub" to mount on, and the file "volume.img" with the bytes of a local image, until the
# file STALL exists; from then on no request is ever answered. Run as:
#   python3 stalling_share.py MOUNT_POINT IMAGE STALL
# and end it to unmount.
import errno
import os
import stat
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations

def answer_unless_stalled(method):
    def answering(self, *arguments):
        if os.path.exists(sys.argv[3]):
            threading.Event().wait()
        return method(self, *arguments)

    return answering


class StallingShare(Operations):
    def __init__(self, image):
        with open(image, "rb") as source:
            self.image = bytearray(source.read())
        self.now = time.time()

    def attributes(self, mode, size=0, links=1):
        return {"st_mode": mode, "st_nlink": links, "st_size": size,
                "st_atime": self.now, "st_mtime": self.now, "st_ctime": self.now}

    @answer_unless_stalled
    def getattr(self, path, fh=None):
        if path in ("/", "/lower", "/sub"):
            return self.attributes(stat.S_IFDIR | 0o755, links=2)
        if path == "/volume.img":
            return self.attributes(stat.S_IFREG | 0o644, size=len(self.image))
        raise FuseOSError(errno.ENOENT)

    @answer_unless_stalled
    def readdir(self, path, fh):
        names = ["lower", "sub", "volume.img"] if path == "/" else []
        return [".", ".."] + names

    @answer_unless_stalled
    def open(self, path, flags):
        return 0

    @answer_unless_stalled
    def read(self, path, size, offset, fh):
        return bytes(self.image[offset:offset + size])

    @answer_unless_stalled
    def write(self, path, data, offset, fh):
        self.image[offset:offset + len(data)] = data
        return len(data)

    @answer_unless_stalled
    def statfs(self, path):
        return {"f_bsize": 4096, "f_frsize": 4096, "f_blocks": 1000, "f_bfree": 500,
                "f_bavail": 500, "f_namemax": 255}


FUSE(StallingShare(sys.argv[2]), sys.argv[1], foreground=True, fsname="keyloom@gone:/share",
     subtype="sshfs", entry_timeout=0, attr_timeout=0, negative_timeout=0)
