# Writes OUTPUT, a header naming a hash of everything the sprite painters' pictures come from: their
# sources (FILES, a list separated by "|"), and the compiler and flags that turned them into code, since
# another compiler may round a colour otherwise. Rewritten only when the hash changes.
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(inputs "${COMPILER}|${FLAGS}")
foreach(file ${files})
  file(SHA256 ${file} digest)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
  string(APPEND inputs "|${name}=${digest}")
endforeach()
string(SHA256 hash "${inputs}")
set(text "#pragma once\n// Made by the build (cmake/PainterHash.cmake): a hash of the painters' sources and their compiler.\ninline constexpr const char* PAINTER_SOURCE_HASH = \"${hash}\";\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
