# The Windows-only part of the non-visual class library: the registry, the
# resource module, threads and their synchronised calls.
if(SUITE_WINDOWS)
  add_library(classlib STATIC
    Registry.cpp
    StartTrace.cpp
    ResourceModule.cpp
    Threads.cpp
  )
  target_link_libraries(classlib PUBLIC classlib_core advapi32 user32 kernel32)

  # A resource-only language module for the resource-module test, beside it.
  add_library(classlib_test_lang SHARED tests/lang_module_stub.c tests/lang_module.rc)
  set_target_properties(classlib_test_lang PROPERTIES PREFIX "" SUFFIX ".DEU")

  suite_test(classlib_win_test
    SOURCES
      tests/Registry_test.cpp
      tests/ResourceModule_test.cpp
      tests/Threads_test.cpp
      tests/TestComponents.cpp
      tests/resource_module_test.rc
    LIBS classlib suite_testing
    FRESH_PREFIX)
  add_dependencies(classlib_win_test classlib_test_lang)
endif()
