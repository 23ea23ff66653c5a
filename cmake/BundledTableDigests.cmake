# Writes the source that tells the program the digests of the scoring-table files built from the
# text tables under data/tables: those carry provisional values, and the program says so while
# one of them is in use.  A file the user built from the official values has another digest.
# The program digests the bytes its loader reads the tables from, which for a file the generator
# wrote are the whole file (it writes nothing after the last row).
#   cmake -DNV_TABLES_2006=Sinhyo2006.dat -DNV_TABLES_2003=Sinhyo.dat -DNV_OUT=file.cpp -P BundledTableDigests.cmake
cmake_minimum_required(VERSION 3.25)
file(SHA256 "${NV_TABLES_2006}" digest2006)
file(SHA256 "${NV_TABLES_2003}" digest2003)
set(text "// Written by the build from the scoring-table files it built; not edited by hand.
#include \"model/bundled_tables.h\"

namespace nv {

const char* BundledTableDigest(int useTables2006) {
    return useTables2006 != 0 ? \"${digest2006}\" : \"${digest2003}\";
}

} // namespace nv
")
# Written only when it changed, so that a rebuild of equal tables compiles nothing again.
if(EXISTS "${NV_OUT}")
    file(READ "${NV_OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${NV_OUT}" "${text}")
endif()
