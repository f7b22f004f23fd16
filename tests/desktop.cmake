# The desktop program: its plain classes as text (GoogleTest), its windows with QtTest.
flexel_add_test_dir(desktop LIBS flexel_desktop)
if(FLEXEL_GUI)
  flexel_add_qt_tests(desktop_ui LIBS flexel_desktop_ui)
endif()
# The wizard's window is compared with `flexel wizard` on the same answers.
if(TARGET test_desktop_ui_language_extension_wizard_test AND TARGET flexel)
  find_package(nlohmann_json 3 REQUIRED)
  add_dependencies(test_desktop_ui_language_extension_wizard_test flexel)
  target_link_libraries(test_desktop_ui_language_extension_wizard_test PRIVATE
                        nlohmann_json::nlohmann_json)
  target_compile_definitions(test_desktop_ui_language_extension_wizard_test PRIVATE
                             FLEXEL_CLI="$<TARGET_FILE:flexel>")
endif()
