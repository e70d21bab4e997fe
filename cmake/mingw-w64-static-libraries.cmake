# Loaded after CMake's own MinGW settings: libraries are looked up as static archives only, never as DLL
# import libraries, so that nothing the program links asks for a DLL beside it.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
