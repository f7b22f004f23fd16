# The desktop program: its plain classes as text (GoogleTest), its windows with QtTest.
flexel_add_test_dir(desktop LIBS flexel_desktop)
if(FLEXEL_GUI)
  flexel_add_qt_tests(desktop_ui LIBS flexel_desktop_ui)
endif()
# The window tests open the sample VLX files the build compiles.
if(FLEXEL_GUI AND TARGET flexel_sample_vlx)
  file(GLOB desktop_ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/desktop_ui/*_test.cpp)
  foreach(test ${desktop_ui_tests})
    get_filename_component(stem ${test} NAME_WE)
    add_dependencies(test_desktop_ui_${stem} flexel_sample_vlx flexel_program_data)
  endforeach()
endif()
