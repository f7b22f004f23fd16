# The constructor's windows, with QtTest (offscreen). The end-to-end test reads the compiled page
# back through the VLX engine with the `flexel` program.
if(FLEXEL_GUI)
  flexel_add_qt_tests(constructor_ui LIBS flexel_constructor_ui)
  add_dependencies(test_constructor_ui_mainform_test flexel)
  target_compile_definitions(test_constructor_ui_mainform_test PRIVATE
    FLEXEL_CLI="$<TARGET_FILE:flexel>")
endif()
