# The desktop program: its plain classes as text (GoogleTest), its windows with QtTest.
flexel_add_test_dir(desktop LIBS flexel_desktop)
if(FLEXEL_GUI)
  flexel_add_qt_tests(desktop_ui LIBS flexel_desktop_ui)
  # The window tests open the sample VLX files the build compiles.
  file(GLOB desktop_ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/desktop_ui/*_test.cpp)
  foreach(test ${desktop_ui_tests})
    get_filename_component(stem ${test} NAME_WE)
    add_dependencies(test_desktop_ui_${stem} flexel_sample_vlx flexel_program_data)
  endforeach()
  # The wizard's window is compared with `flexel wizard` on the same answers.
  find_package(nlohmann_json 3 REQUIRED)
  add_dependencies(test_desktop_ui_language_extension_wizard_test flexel)
  target_link_libraries(test_desktop_ui_language_extension_wizard_test PRIVATE
                        nlohmann_json::nlohmann_json)
  target_compile_definitions(test_desktop_ui_language_extension_wizard_test PRIVATE
                             FLEXEL_CLI="$<TARGET_FILE:flexel>")
endif()
