# The Windows-only part of the non-visual class library: the registry, the
# resource module, threads and their synchronised calls.
if(SUITE_WINDOWS)
  add_library(classlib STATIC
    Registry.cpp
  )
  target_link_libraries(classlib PUBLIC classlib_core advapi32 user32 kernel32)

  suite_test(classlib_win_test
    SOURCES
      tests/Registry_test.cpp
    LIBS classlib
    FRESH_PREFIX)
endif()
