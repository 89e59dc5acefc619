# Writes OUTPUT, a header that defines KEYLOOM_MODULE_TAG: the version and a digest of HEADERS,
# the toolkit's headers through which the program calls its window toolkit module. A program and
# a module are made for each other when their tags agree. Run as a build step
# (cmake -DOUTPUT=... -DVERSION=... -DHEADERS=a.h;b.h -P keyloom_module_tag.cmake), so that a change
# to a header changes the tag without configuring again; the file is rewritten only when the tag
# changes.
set(contents "")
foreach(header IN LISTS HEADERS)
    file(READ "${header}" text)
    string(APPEND contents "${text}")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING "${digest}" 0 16 digest)
set(definition "#pragma once\n\n// Written by the build: the version and a digest of the toolkit's headers.\n#define KEYLOOM_MODULE_TAG \"${VERSION} ${digest}\"\n")
file(WRITE "${OUTPUT}.new" "${definition}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
