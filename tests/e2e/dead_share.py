# A network share whose server has gone: it mounts, its root can be looked at, and asking it for
# its sizes never returns. Run as: python3 dead_share.py MOUNT_POINT; end it to unmount.
import errno
import stat
import sys
import threading

from fusepy import FUSE, Operations


class DeadShare(Operations):
    def getattr(self, path, fh=None):
        if path == "/":
            return {"st_mode": stat.S_IFDIR | 0o755, "st_nlink": 2}
        raise OSError(errno.ENOENT, "")

    def statfs(self, path):
        threading.Event().wait()


FUSE(DeadShare(), sys.argv[1], foreground=True, fsname="keyloom@gone:/share", subtype="sshfs")
