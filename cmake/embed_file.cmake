# Writes a C++ source whose function FUNCTION gives the bytes of INPUT: the build runs
# cmake -DINPUT=file -DOUTPUT=source.cpp -DFUNCTION=name -DHEADER=header.h -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
  "// The bytes of ${source_name}, written by the build (cmake/embed_file.cmake).\n"
  "#include \"${HEADER}\"\n\n"
  "namespace {\nconstexpr std::uint8_t kBytes[] = {${bytes}};\n}  // namespace\n\n"
  "std::span<const std::uint8_t> ${FUNCTION}() { return kBytes; }\n")
# Only a changed source is rebuilt.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
