# cmake -DROOT=<server folder> -P IncludeNames.cmake (the server_include_names test)
#
# Every module of the server puts only its own folder on the include path, of
# itself and of the modules above it, so a header of a higher module is not
# found by its name. A path would get around that ("../vault/VaultRoutes.h",
# or "sqlite/SqliteStore.h" from the store interface, found next to the file),
# so every quoted include names a header by its bare name.
file(GLOB_RECURSE sources "${ROOT}/*.h" "${ROOT}/*.cpp")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
  foreach(line IN LISTS includes)
    file(RELATIVE_PATH shown "${ROOT}" "${source}")
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "server headers are included by their bare names; these name a path:${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} server sources, every include by its bare name")
