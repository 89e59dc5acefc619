# The version as the program shows it, and as the four numbers of Windows' version resource.
# The program's own text is in app/product.h; the package tests check the two agree.
set(KEYLOOM_VERSION_TEXT 1.00.0001)
set(KEYLOOM_VERSION_NUMBERS 1.0.0.1)
