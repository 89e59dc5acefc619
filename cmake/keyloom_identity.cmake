# The version as the program shows it, and as the four numbers of Windows' version resource.
# The program's own text is in app/product.h; the package tests check the two agree.
set(KEYLOOM_VERSION_TEXT 1.00.0001)
set(KEYLOOM_VERSION_NUMBERS 1.0.0.1)
# The name of the desktop entry, icons and metainfo of a Linux installation, which the program
# also tells its desktop.
set(KEYLOOM_APP_ID org.keyloom.Keyloom)
