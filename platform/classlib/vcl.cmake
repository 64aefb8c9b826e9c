# The visual part of the class library (Windows only): controls, graphics,
# forms, the application object, menus, actions and dialogs.
if(SUITE_WINDOWS)
  add_library(classlib_vcl STATIC
    ActnList.cpp
    Buttons.cpp
    Clipbrd.cpp
    ComCtrls.cpp
    Controls.cpp
    Dialogs.cpp
    ExtCtrls.cpp
    FileCtrl.cpp
    Forms.cpp
    Graphics.cpp
    Grids.cpp
    ImgList.cpp
    Menus.cpp
    Printers.cpp
    Spin.cpp
    StdCtrls.cpp
  )
  target_link_libraries(classlib_vcl PUBLIC classlib user32 gdi32 comctl32 comdlg32 shell32 winspool
                                             msimg32 advapi32 ole32 version)

  suite_test(classlib_vcl_test
    SOURCES
      tests/Graphics_test.cpp
      tests/Controls_test.cpp
      tests/Menus_test.cpp
      tests/Forms_test.cpp
      tests/FormScaling_test.cpp
      tests/ComCtrls_test.cpp
      tests/Grids_test.cpp
      tests/FileCtrl_test.cpp
      tests/Keyboard_test.cpp
      tests/vcl_test.rc
    LIBS classlib_vcl suite_testing)
  # A resource-only language module beside the test, with an incomplete form.
  add_library(classlib_vcl_test_lang SHARED tests/lang_module_stub.c tests/vcl_lang_module.rc)
  set_target_properties(classlib_vcl_test_lang PROPERTIES PREFIX "" SUFFIX ".DEU")
  add_dependencies(classlib_vcl_test classlib_vcl_test_lang)
  # The common controls, image lists and clipboard in a process of their own.
  suite_test(classlib_comctl_test
    SOURCES tests/CommonControls_test.cpp tests/ImgList_test.cpp tests/Clipbrd_test.cpp tests/comctl_test.rc
    LIBS classlib_vcl suite_testing)
  # Both put things on the one clipboard of the Wine server.
  set_tests_properties(classlib_vcl_test classlib_comctl_test PROPERTIES RESOURCE_LOCK clipboard)
  # The same forms on a screen of 120 pixels per inch.
  suite_test(classlib_dpi_test SOURCES tests/FormScaling_test.cpp LIBS classlib_vcl)
  set_tests_properties(classlib_dpi_test PROPERTIES ENVIRONMENT
    "SUITE_WINE_SETUP=${CMAKE_CURRENT_SOURCE_DIR}/tests/dpi120-prefix;SUITE_EXPECTED_DPI=120")
  # Installs a printer: a prefix of its own.
  suite_test(classlib_printers_test SOURCES tests/Printers_test.cpp LIBS classlib_vcl suite_testing FRESH_PREFIX)
  suite_test(classlib_vcl_terminate_test SOURCES tests/Terminate_test.cpp LIBS classlib_vcl suite_testing)
endif()
