#pragma once

namespace keyloom::toolkit::qt {

// While it lives, XDG_RUNTIME_DIR names a directory that is there already, when the session set
// none: the user's own runtime directory under /run/user, or else the home directory, when it
// is the user's alone as the XDG rules ask of a runtime directory. Made around the start of
// Qt 6.4, which looks in the runtime directory only for the file that would say the program runs
// in a Flatpak sandbox; without the variable it makes $TMPDIR/runtime-<user> to look in, and
// says so on standard error, in a program that writes nothing. A sandbox always sets the
// variable, so without it the file is in neither of them. Where neither would do, Qt is left to
// its own fallback.
class RuntimeDirectoryForStart {
  public:
    RuntimeDirectoryForStart();
    // The session's environment again: unset.
    ~RuntimeDirectoryForStart();
    RuntimeDirectoryForStart(const RuntimeDirectoryForStart&) = delete;
    RuntimeDirectoryForStart& operator=(const RuntimeDirectoryForStart&) = delete;

  private:
    bool lent_ = false;
};

}  // namespace keyloom::toolkit::qt
